/*
 * Gives this editor a copy path of its own and holds the matching lock file under flock. Claim
 * creates the folder and lock file on first use, retrying when the file vanishes under it. Release
 * removes the lock file while still holding the lock, then closes it.
 */
#include "recovery_slot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>

#include "copy_file.h"

namespace kletko {

namespace {

QString OwnerName() {
  // Random 64 bits mixed with the time, appended in hex to the PID.
  const quint64 token = QRandomGenerator::system()->generate64() ^
                        static_cast<quint64>(QDateTime::currentMSecsSinceEpoch());
  return QString::number(::getpid()) + u'-' + QString::number(token, 16);
}

// Whether `fd` is still the file that `path` names: a scan of another editor may have removed
// a lock file between its creation here and the lock.
bool StillNamed(int fd, const QByteArray& path) {
  struct stat by_fd {};
  struct stat by_path {};
  return ::fstat(fd, &by_fd) == 0 && ::stat(path.constData(), &by_path) == 0 &&
         by_fd.st_dev == by_path.st_dev && by_fd.st_ino == by_path.st_ino;
}

}  // namespace

QString LockPathOf(const QString& copy_path) {
  QString path = copy_path;
  // Without the copy suffix, ".lock" goes on the whole path: "a.txt" becomes "a.txt.lock".
  if (path.endsWith(QLatin1String(kCopySuffix)))
    path.chop(static_cast<qsizetype>(sizeof(kCopySuffix) - 1));
  return path + QLatin1String(kLockSuffix);
}

RecoverySlot::RecoverySlot(const QString& folder)
    : folder_(folder), copy_path_(folder + u'/' + OwnerName() + QLatin1String(kCopySuffix)) {}

RecoverySlot::~RecoverySlot() {
  if (lock_fd_ >= 0)
    ::close(lock_fd_);
}

bool RecoverySlot::Claim() {
  if (lock_fd_ >= 0)
    return true;
  last_error_ = MakePrivateFolder(folder_);
  if (last_error_ != 0)
    return false;
  const QString lock_path = LockPathOf(copy_path_);
  // A failed lock, or a locked file that no longer bears the name, costs one attempt; after three,
  // EAGAIN is reported.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = OpenLockFile(lock_path, true);
    if (fd < 0) {
      last_error_ = errno;
      return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, QFile::encodeName(lock_path))) {
      lock_fd_ = fd;
      return true;
    }
    ::close(fd);
  }
  last_error_ = EAGAIN;
  return false;
}

void RecoverySlot::Release() {
  if (lock_fd_ < 0)
    return;
  // Removed before the close, so the name is gone while this editor still holds the lock.
  QFile::remove(LockPathOf(copy_path_));
  ::close(lock_fd_);
  lock_fd_ = -1;
}

}  // namespace kletko
