/*
 * Makes non-regular file system nodes for tests: a filled FIFO, a socket node and a character
 * device. NodeOf names the kind of node at a path together with its inode number.
 */
#include "special_files.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <cstring>

namespace kletko::testing {

FilledFifo::FilledFifo(const QString& path, const QByteArray& bytes) {
  const QByteArray name = QFile::encodeName(path);
  if (mkfifo(name.constData(), 0644) != 0)
    return;
  // A FIFO with nothing to hold counts as ready without ever being opened.
  if (bytes.isEmpty()) {
    ready_ = true;
    return;
  }
  // Read and write at once: opening never blocks, and a writer stays for as long as the guard.
  fd_ = open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0)
    return;
  // ready_ is set only when the whole buffer went in at once; a non-blocking write that does not
  // fit comes back short or fails.
  ready_ = write(fd_, bytes.constData(), bytes.size()) == bytes.size();
}

FilledFifo::~FilledFifo() {
  if (fd_ >= 0)
    close(fd_);
}

bool MakeSocket(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must leave room for the terminating zero that the zero-initialised address supplies.
  if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path))
    return false;
  std::memcpy(address.sun_path, name.constData(), name.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return false;
  const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  // Binding creates the socket node on disk, and closing the descriptor leaves the node in place.
  close(fd);
  return bound;
}

bool MakeNullDevice(const QString& path) {
  return mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

QString NodeOf(const QString& path) {
  struct stat info {};
  // lstat reports a symbolic link itself rather than its target; an empty string means the path
  // could not be read.
  if (lstat(QFile::encodeName(path).constData(), &info) != 0)
    return {};
  const char* kind = S_ISREG(info.st_mode)    ? "file"
                     : S_ISFIFO(info.st_mode) ? "fifo"
                     : S_ISCHR(info.st_mode)  ? "char"
                     : S_ISSOCK(info.st_mode) ? "socket"
                     : S_ISLNK(info.st_mode)  ? "link"
                     : S_ISDIR(info.st_mode)  ? "folder"
                                              : "other";
  return QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(info.st_ino);
}

}  // namespace kletko::testing
