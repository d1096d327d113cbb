#pragma once

#include <QString>

namespace kletko {

// The ending of a copy's name, of its lock's, and of a copy that could not be read.
inline constexpr char kCopySuffix[] = ".recovery";
inline constexpr char kLockSuffix[] = ".lock";
inline constexpr char kBrokenSuffix[] = ".broken";

// The lock file that goes with a copy: "<owner>.recovery" -> "<owner>.lock".
QString LockPathOf(const QString& copy_path);

// This editor's place in the recovery folder: "<pid>-<random token>.recovery", so two editors
// never share one, and "<pid>-<token>.lock", which the editor keeps locked (flock) while it
// runs. The system drops the lock when the process ends in any way, so a copy whose lock can be
// taken belongs to an editor that no longer runs, also when its PID has been reused.
class RecoverySlot {
 public:
  explicit RecoverySlot(const QString& folder);
  ~RecoverySlot();
  RecoverySlot(const RecoverySlot&) = delete;
  RecoverySlot& operator=(const RecoverySlot&) = delete;

  const QString& Folder() const { return folder_; }
  const QString& CopyPath() const { return copy_path_; }

  // Creates the folder (mode 0700) and the lock file and takes the lock, once; nothing is
  // created before the first copy is needed. Returns whether the lock is held.
  bool Claim();
  bool Claimed() const { return lock_fd_ >= 0; }
  // Why the last Claim failed: an error number (ENOTDIR for a folder that is a file).
  int LastError() const { return last_error_; }
  // Lets go of the lock and removes the lock file (at a normal end, after the copy is gone).
  void Release();

 private:
  QString folder_;
  QString copy_path_;
  int lock_fd_ = -1;
  int last_error_ = 0;
};

}  // namespace kletko
