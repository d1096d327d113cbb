/*
 * Does the recovery folder's file work with raw POSIX calls so that links are never followed and
 * FIFOs never block an open. OpenRegular is the shared guard: it opens without following links or
 * blocking, then checks that the opened descriptor itself is a regular file. A write goes to a
 * uniquely named temporary file that is flushed and then renamed into place. Failures come back as
 * error numbers, with EIO standing in when a call left errno unset.
 */
#include "copy_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace kletko {

namespace {

constexpr mode_t kPrivateFile = 0600;
constexpr mode_t kPrivateFolder = 0700;

// The descriptor of `path` opened with `flags` unless it names something other than a regular
// file; -1 with errno set otherwise (EINVAL for a file that is not regular).
int OpenRegular(const QByteArray& path, int flags) {
  // O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK keeps a FIFO without a writer from
  // hanging the open. The mode is used only when the flags include O_CREAT.
  const int fd =
      ::open(path.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kPrivateFile);
  if (fd < 0)
    return -1;
  struct stat info {};
  // fstat on the descriptor checks the very object that was opened, so a file swapped in just
  // before the open is still refused.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

bool WriteFully(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  // A write may take fewer bytes than asked, so the loop moves past what was taken and retries
  // after an interrupt. A return of 0 counts as failure so the loop cannot spin forever.
  while (left > 0) {
    const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    data += written;
    left -= written;
  }
  return true;
}

// A failed call's error, or EIO when the call left none.
int LastError() {
  return errno != 0 ? errno : EIO;
}

}  // namespace

int MakePrivateFolder(const QString& folder) {
  const QByteArray name = QFile::encodeName(folder);
  struct stat info {};
  if (::lstat(name.constData(), &info) != 0) {
    const QString parent = QFileInfo(folder).absolutePath();
    // Cleared so that a mkpath failure that sets no errno reads as EIO.
    errno = 0;
    if (!QDir().mkpath(parent))
      return LastError();
    // EEXIST is tolerated when something appeared there meanwhile; the second lstat then checks
    // what actually stands there.
    if (::mkdir(name.constData(), kPrivateFolder) != 0 && errno != EEXIST)
      return LastError();
    if (::lstat(name.constData(), &info) != 0)
      return LastError();
  }
  if (!S_ISDIR(info.st_mode))
    return ENOTDIR;
  // Made by an earlier version with the usual mode: no one else is to read unsaved work.
  if ((info.st_mode & 077) != 0 && info.st_uid == ::geteuid())
    ::chmod(name.constData(), kPrivateFolder);
  return 0;
}

int WritePrivateFile(const QString& path, const QByteArray& head, const QByteArray& body) {
  // mkostemp replaces the six X's with a unique suffix in the same folder, so the rename stays
  // within one file system.
  QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
  errno = 0;
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // mode 0600, never an existing file
  if (fd < 0)
    return LastError();
  int error = 0;
  // fsync before the rename puts the new content on disk before it replaces the old copy. The
  // first error wins; a close error counts only when nothing failed before it.
  if (!WriteFully(fd, head) || !WriteFully(fd, body) || ::fsync(fd) != 0)
    error = LastError();
  if (::close(fd) != 0 && error == 0)
    error = LastError();
  if (error == 0 && ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0)
    error = LastError();
  if (error != 0) {
    ::unlink(temporary.constData());
    return error;
  }
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  // Syncing the folder makes the rename itself durable; its failure is ignored because the copy is
  // already in place.
  const int folder_fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    ::fsync(folder_fd);
    ::close(folder_fd);
  }
  return 0;
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 limit) {
  const int fd = OpenRegular(QFile::encodeName(path), O_RDONLY);
  if (fd < 0)
    return std::nullopt;
  QFile file;
  struct stat info {};
  // O_NONBLOCK was needed only for the open and is cleared so reads wait normally. The descriptor
  // is closed by hand here because QFile does not own it yet.
  if (::fstat(fd, &info) != 0 || info.st_size > limit ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return std::nullopt;
  }
  // Asking for one byte past the limit catches a file that grew after fstat: with a limit of 100,
  // a read of 101 bytes is refused.
  QByteArray bytes = file.read(limit + 1);
  if (bytes.size() > limit || file.error() != QFileDevice::NoError)
    return std::nullopt;
  return bytes;
}

int OpenLockFile(const QString& path, bool create) {
  return OpenRegular(QFile::encodeName(path), create ? O_RDWR | O_CREAT : O_RDONLY);
}

}  // namespace kletko
