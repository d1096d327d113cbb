#pragma once

#include <sys/resource.h>

#include <QString>
#include <QStringList>

// Conditions that make file work fail, each undone when its guard goes out of scope.
namespace kletko::testing {

// Open file descriptors of this process.
int OpenFileCount();

// The names in a folder, hidden ones included, sorted; a temporary file left behind shows here.
QStringList FolderListing(const QString& folder);

// Lets other users into a folder (rwxr-xr-x), so a process without root's rights reaches the
// files inside.
bool OpenForOthers(const QString& folder);

// Caps the size of every file this process writes, so a write beyond `bytes` fails as on a
// full disk, also for root. SIGXFSZ, which would end the process, is ignored meanwhile.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_limit_{};
  void (*old_handler_)(int) = nullptr;
};

// Makes file permissions bind. Root ignores them, so for root the effective user becomes
// "nobody" until the guard ends; for anyone else nothing changes.
class PermissionsBind {
 public:
  PermissionsBind();
  ~PermissionsBind();
  PermissionsBind(const PermissionsBind&) = delete;
  PermissionsBind& operator=(const PermissionsBind&) = delete;

  // False when root could not give up its rights; the permissions then do not bind.
  bool Active() const { return active_; }
  // Whether the process can give up root's rights, or has none to give up.
  static bool Possible();

 private:
  bool active_ = true;
  bool dropped_ = false;
};

// A small tmpfs mounted on an existing folder, which can be filled up to the last byte. It is
// unmounted when the guard ends. Mounting needs root; Mounted() says whether it worked.
class SmallFileSystem {
 public:
  SmallFileSystem(const QString& mount_point, qint64 size);
  ~SmallFileSystem();
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool Mounted() const { return mounted_; }
  // Why mounting failed.
  QString Problem() const { return problem_; }
  // Writes a filler file until no byte more fits. Returns whether the space ran out.
  bool FillUp();
  // Removes the filler file: the space is back.
  void Drain();

 private:
  QString mount_point_;
  bool mounted_ = false;
  QString problem_;
};

}  // namespace kletko::testing
