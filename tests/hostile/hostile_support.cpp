/*
 * Implements helpers that make file work fail on Linux: a descriptor count read from
 * /proc/self/fd, a folder mode that lets other users in, a lowered RLIMIT_FSIZE, root's effective
 * user switched to "nobody", and a small tmpfs that can be filled. Each guard class takes its
 * condition in the constructor and undoes it in the destructor, so the condition holds only for
 * the guard's scope. Mounting and switching users need root, so the guards report whether they
 * took effect.
 */
#include "hostile_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace kletko::testing {

namespace {

// When the passwd database has no "nobody" entry, the fallback is uid 65534.
uid_t NobodyUid() {
  const passwd* entry = getpwnam("nobody");
  return entry != nullptr ? entry->pw_uid : 65534;
}

QString FillerOf(const QString& mount_point) {
  return mount_point + QStringLiteral("/.filler");
}

}  // namespace

// The names under /proc/self/fd are digits, so skipping names that start with '.' drops only "."
// and "..". opendir opens a descriptor of its own that shows in the listing, hence the minus one.
// Without /proc the result is -1 every time, so a before-and-after comparison still matches.
int OpenFileCount() {
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr)
    return -1;
  int count = 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.')
      ++count;
  }
  closedir(dir);
  return count - 1;  // the listing's own descriptor
}

QStringList FolderListing(const QString& folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// Sets the whole mode to 0755 rather than adding bits, so that "nobody" can reach the files inside
// after root drops its rights.
bool OpenForOthers(const QString& folder) {
  return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                           QFile::ExeOther);
}

// Only the soft limit changes and the hard limit stays, so the destructor can put the old limit
// back without privileges. With SIGXFSZ ignored, a write past the cap fails with an error instead
// of ending the process; with a cap of 0 the very first byte fails.
FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  getrlimit(RLIMIT_FSIZE, &old_limit_);
  old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old_limit_;
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &old_limit_);
  std::signal(SIGXFSZ, old_handler_);
}

// A caller that is not root keeps active_ true, because permissions already bind for it. For root
// the guard is active only if seteuid succeeded.
PermissionsBind::PermissionsBind() {
  if (geteuid() != 0)
    return;
  // Only the effective user changes; the saved one stays root, so the rights come back.
  dropped_ = seteuid(NobodyUid()) == 0;
  active_ = dropped_;
}

PermissionsBind::~PermissionsBind() {
  if (dropped_ && seteuid(0) != 0)
    std::abort();  // the rest of the run would go on without root's rights
}

// Builds a throwaway guard, so for root the rights are dropped and taken back once just to see
// whether the drop works.
bool PermissionsBind::Possible() {
  const PermissionsBind probe;
  return probe.Active();
}

SmallFileSystem::SmallFileSystem(const QString& mount_point, qint64 size)
    : mount_point_(mount_point) {
  // mode=0755 keeps the mount point reachable for other users, like OpenForOthers.
  const QByteArray options = "size=" + QByteArray::number(size) + ",mode=0755";
  if (mount("tmpfs", QFile::encodeName(mount_point).constData(), "tmpfs", 0, options.constData()) ==
      0) {
    mounted_ = true;
  } else {
    problem_ = QString::fromLocal8Bit(std::strerror(errno));
  }
}

SmallFileSystem::~SmallFileSystem() {
  if (!mounted_)
    return;
  const QByteArray path = QFile::encodeName(mount_point_);
  // A plain unmount fails while something on the mount is still busy; the lazy detach then removes
  // it from view anyway.
  if (umount2(path.constData(), 0) != 0)
    umount2(path.constData(), MNT_DETACH);
}

bool SmallFileSystem::FillUp() {
  const QByteArray path = QFile::encodeName(FillerOf(mount_point_));
  const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0)
    return false;
  static const char block[4096] = {};
  // Short writes go on with what is left; the loop ends at the first refused byte.
  while (write(fd, block, sizeof block) > 0) {
  }
  const bool full = errno == ENOSPC;
  // After the 4096-byte writes are refused, less than a block may still be free, and one-byte
  // writes use up that remainder. errno is read before this loop, so only a stop caused by ENOSPC
  // counts as full.
  while (full && write(fd, block, 1) > 0) {
  }
  close(fd);
  return full;
}

void SmallFileSystem::Drain() {
  QFile::remove(FillerOf(mount_point_));
}

}  // namespace kletko::testing
