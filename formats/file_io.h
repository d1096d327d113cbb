#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <functional>

#include "read_result.h"

namespace kletko {

// Why writing a file failed.
enum class WriteError {
  None,
  NotRegularFile,  // the target exists and is a folder, FIFO, device or socket: left alone
  Failed,          // it could not be created, written or put in place
};

// What a writer gives back; true when the file was written.
struct WriteResult {
  WriteError error = WriteError::None;

  explicit operator bool() const { return error == WriteError::None; }
};

// Writes a file through QSaveFile: the new content goes to a temporary file that is flushed to
// disk and only then replaces the target, so a failure at any point leaves the old file as it
// was and no temporary file behind. `body` returns false when a write failed.
// - A target that is not a regular file (symlinks followed), or that is reached through the
//   process file system (/dev/stdout, /dev/fd/N), is refused and left as it was.
// - A replaced file keeps its permission bits (set-id and sticky bits included) and, where
//   the system allows, its owner and group.
// - A writable file in a folder that cannot be written is written in place, the one case
//   where the save is not atomic: the new content is made in memory first, so a failing body
//   leaves the old file whole, and it is written over the old bytes before the file is cut to
//   its length, so the file is never emptied on the way.
// - After the rename the folder is synced, so the new name survives a power cut.
using WriteBody = std::function<bool(QIODevice& out)>;
WriteResult WriteFileSafely(const QString& path, const WriteBody& body);

// The same with the folder sync given by the caller, which is told the folder that received
// the new file once the file is in place.
using FolderSync = std::function<void(const QString& folder)>;
WriteResult WriteFileSafely(const QString& path, const WriteBody& body,
                            const FolderSync& sync_folder);

// Called once a file to be written has been created, before its first byte: the moment a save
// shows its progress window, so a target that cannot be created shows none.
using TargetOpened = std::function<void()>;

// `body`, told first through `opened` (when given) that the target has been created.
WriteBody AfterOpened(const TargetOpened& opened, WriteBody body);

// Flushes a folder's entries to disk. Returns whether it worked.
bool SyncFolder(const QString& folder);

// Opens `file` (named already) for reading, but only when it is a regular file: anything else
// is refused before it is opened, since opening a FIFO blocks until a writer comes.
ReadError OpenRegularFileForReading(QFile& file);

// Writes all bytes or reports failure.
bool WriteAll(QIODevice& out, const char* data, qint64 size);
bool WriteAll(QIODevice& out, const QByteArray& bytes);

// Reads exactly `size` bytes into `out`; false when the file ends first or a read fails.
bool ReadExactly(QFile& file, qint64 size, QByteArray& out);

}  // namespace kletko
