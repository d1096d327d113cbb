#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>

#include "file_kind.h"

namespace kletko {
namespace {

// QSaveFile gives up on a symlink chain after this many links, and then writes to the path
// as given.
constexpr int kSaveFileMaxLinks = 127;

// The target of a save as it stands, symlinks followed.
struct Target {
  WriteError refusal = WriteError::None;
  bool exists = false;
  struct stat info {};
  QString final_path;  // the end of the symlink chain, where QSaveFile renames its file to
};

QString FinalPathOf(const QString& path) {
  QFileInfo info(path);
  for (int links = 0; links < kSaveFileMaxLinks && info.isSymLink(); ++links)
    info.setFile(info.symLinkTarget());
  return info.isSymLink() ? path : info.filePath();
}

Target InspectTarget(const QString& path) {
  Target target;
  const FileStatus status = StatusOf(path);
  if (status.kind == FileKind::Other || LeadsThroughProcFs(path)) {
    target.refusal = WriteError::NotRegularFile;
    return target;
  }
  target.exists = status.kind == FileKind::Regular;
  target.info = status.info;
  target.final_path = FinalPathOf(path);
  return target;
}

// With the effective user's rights, which are the ones that bind.
bool MayWrite(const QString& path) {
  return faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

// A writable file in a folder that cannot be written leaves QSaveFile no place for its
// temporary file; only then is the file written in place.
bool NeedsDirectWrite(const Target& target) {
  return target.exists && MayWrite(target.final_path) &&
         !MayWrite(QFileInfo(target.final_path).absolutePath());
}

// QSaveFile copies the old mode as this user sees it, so root turns 0444 into 0644, and it
// drops the set-id and sticky bits; this puts back the old owner and the exact mode. Both are
// best effort: a file system without owners (FAT) refuses them, and the content is what
// counts. chown clears the set-id bits, so the mode comes last.
void KeepOwnerAndMode(QSaveFile& file, const struct stat& old) {
  const int fd = file.handle();
  [[maybe_unused]] const bool owner_kept = fchown(fd, old.st_uid, old.st_gid) == 0;
  [[maybe_unused]] const bool mode_kept = fchmod(fd, old.st_mode & 07777) == 0;
}

WriteResult Failure(WriteError error) {
  return {error};
}

bool WriteAllAt(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t written =
        pwrite(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), done);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    done += written;
  }
  return true;
}

// Written in place only once the whole new content is in memory: a body that fails, or a
// process killed while it runs, leaves the old file whole. The new bytes go over the old ones
// from the first, and only then is the file cut to its new length, so it is never empty
// meanwhile. QSaveFile's own fallback would truncate the file first.
WriteResult WriteInPlace(const QString& path, const WriteBody& body) {
  QBuffer content;
  content.open(QIODevice::WriteOnly);
  if (!body(content))
    return Failure(WriteError::Failed);
  const QByteArray& bytes = content.data();
  const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return Failure(WriteError::Failed);
  struct stat info {};
  WriteError error = WriteError::None;
  if (fstat(fd, &info) != 0)
    error = WriteError::Failed;
  else if (!S_ISREG(info.st_mode))
    error = WriteError::NotRegularFile;
  else if (!WriteAllAt(fd, bytes) || ftruncate(fd, bytes.size()) != 0 || fsync(fd) != 0)
    error = WriteError::Failed;
  close(fd);
  return Failure(error);
}

}  // namespace

WriteResult WriteFileSafely(const QString& path, const WriteBody& body) {
  // A failed sync is not reported: the new file is already in place, and the save error
  // would tell the user that the old one still is.
  return WriteFileSafely(path, body, [](const QString& folder) { SyncFolder(folder); });
}

WriteResult WriteFileSafely(const QString& path, const WriteBody& body,
                            const FolderSync& sync_folder) {
  const Target before = InspectTarget(path);
  if (before.refusal != WriteError::None)
    return Failure(before.refusal);
  if (NeedsDirectWrite(before))
    return WriteInPlace(before.final_path, body);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return Failure(WriteError::Failed);
  // The last buffered bytes are written by an explicit flush: commit() flushes them too, but
  // ignores a failure there and would put a cut-short file in place of the old one.
  if (!body(file) || !file.flush()) {
    file.cancelWriting();
    return Failure(WriteError::Failed);
  }
  // Looked at again just before the rename: what was put there meanwhile counts.
  const Target now = InspectTarget(path);
  if (now.refusal != WriteError::None) {
    file.cancelWriting();
    return Failure(now.refusal);
  }
  if (now.exists)
    KeepOwnerAndMode(file, now.info);
  // commit() syncs the temporary file to disk and renames it over the target.
  if (!file.commit())
    return Failure(WriteError::Failed);
  sync_folder(QFileInfo(now.final_path).absolutePath());
  return {};
}

bool SyncFolder(const QString& folder) {
  const int fd = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

ReadError OpenRegularFileForReading(QFile& file) {
  const QByteArray name = QFile::encodeName(file.fileName());
  if (StatusOf(file.fileName()).kind == FileKind::Other)
    return ReadError::NotRegularFile;
  // Opened without blocking and looked at again, so that a FIFO put there since cannot hang.
  const int fd = open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return ReadError::Unreadable;
  struct stat info {};
  ReadError error = ReadError::None;
  if (fstat(fd, &info) != 0)
    error = ReadError::Unreadable;
  else if (!S_ISREG(info.st_mode))
    error = ReadError::NotRegularFile;
  else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
           !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    error = ReadError::Unreadable;
  if (error != ReadError::None)
    close(fd);
  return error;
}

WriteBody AfterOpened(const TargetOpened& opened, WriteBody body) {
  return [opened, body = std::move(body)](QIODevice& out) {
    if (opened)
      opened();
    return body(out);
  };
}

bool WriteAll(QIODevice& out, const char* data, qint64 size) {
  return size == 0 || out.write(data, size) == size;
}

bool WriteAll(QIODevice& out, const QByteArray& bytes) {
  return WriteAll(out, bytes.constData(), bytes.size());
}

bool ReadExactly(QFile& file, qint64 size, QByteArray& out) {
  out = file.read(size);
  return out.size() == size;
}

}  // namespace kletko
