#include "orphaned_copies.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "copy_file.h"
#include "recovery_slot.h"

namespace kletko {

namespace {

// Foreign: something that is not a regular file stands where the lock belongs (a FIFO, a
// link, a folder): neither it nor its copy is ours to touch.
enum class LockState { Missing, Held, Free, Foreign, Unknown };

// Tries the lock for a moment: a shared lock fails only while the owner holds its own.
LockState LockStateOf(const QString& lock_path) {
  const int fd = OpenLockFile(lock_path, false);
  if (fd < 0) {
    switch (errno) {
      case ENOENT:
        return LockState::Missing;
      case EINVAL:
      case ELOOP:
        return LockState::Foreign;
      default:
        return LockState::Unknown;
    }
  }
  const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
  const int error = errno;
  ::close(fd);
  if (free)
    return LockState::Free;
  return error == EWOULDBLOCK ? LockState::Held : LockState::Unknown;
}

// A regular file itself, not a link to one.
bool IsPlainFile(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// Lock files without a copy, and the temporary files of a write that a kill cut short
// ("<owner>.recovery.XXXXXX", where the system has no unnamed temporary files), of editors that
// no longer run. Copies moved aside stay.
void RemoveLeftOverFiles(const QDir& dir) {
  const QString copy_suffix = QLatin1String(kCopySuffix);
  const QFileInfoList entries =
      dir.entryInfoList({QStringLiteral("*") + QLatin1String(kLockSuffix),
                         QStringLiteral("*") + copy_suffix + QLatin1String(".*")},
                        QDir::Files | QDir::Hidden | QDir::NoSymLinks);
  for (const QFileInfo& entry : entries) {
    const QString name = entry.fileName();
    if (name.contains(copy_suffix + QLatin1String(kBrokenSuffix)))
      continue;
    const bool is_lock = name.endsWith(QLatin1String(kLockSuffix));
    const QString owner = is_lock ? name.chopped(static_cast<qsizetype>(sizeof(kLockSuffix) - 1))
                                  : name.section(copy_suffix + QLatin1String("."), 0, 0);
    const QString copy_path = dir.filePath(owner + copy_suffix);
    const LockState state = LockStateOf(dir.filePath(owner + QLatin1String(kLockSuffix)));
    if (is_lock ? (state == LockState::Free && !QFileInfo::exists(copy_path))
                : (state == LockState::Free || state == LockState::Missing))
      QFile::remove(entry.filePath());
  }
}

}  // namespace

bool OwnerRunning(const QString& copy_path) {
  const LockState state = LockStateOf(LockPathOf(copy_path));
  return state == LockState::Held || state == LockState::Foreign || state == LockState::Unknown;
}

QList<OrphanedCopy> FindOrphanedCopies(const QString& folder) {
  QList<OrphanedCopy> copies;
  const QDir dir(folder);
  const QFileInfoList entries = dir.entryInfoList(
      {QStringLiteral("*") + QLatin1String(kCopySuffix)}, QDir::Files | QDir::NoSymLinks);
  for (const QFileInfo& entry : entries) {
    if (IsPlainFile(entry.filePath()) && !OwnerRunning(entry.filePath()))
      copies.append({entry.filePath(), entry.lastModified()});
  }
  std::sort(copies.begin(), copies.end(),
            [](const OrphanedCopy& a, const OrphanedCopy& b) { return a.written > b.written; });
  RemoveLeftOverFiles(dir);
  return copies;
}

void RemoveOrphanedLock(const QString& copy_path) {
  const QString lock_path = LockPathOf(copy_path);
  if (LockStateOf(lock_path) == LockState::Free)
    QFile::remove(lock_path);
}

QString MoveAside(const QString& copy_path, const QString& name_base) {
  const QString broken = name_base + QLatin1String(kBrokenSuffix);
  QString target = broken;
  for (int n = 1; QFileInfo::exists(target) && n < 1000; ++n)
    target = broken + u'.' + QString::number(n);
  return QFile::rename(copy_path, target) ? target : QString();
}

}  // namespace kletko
