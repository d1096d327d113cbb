#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kletko {

// Low-level file work on the recovery folder, which holds unsaved work of this user only and
// may contain anything another program put there. Nothing here follows a symbolic link or
// blocks on a FIFO, and everything the editor creates there is readable by this user alone.

// The folder exists (made with mode 0700, or tightened to it when it is ours). Returns 0 or the
// error number of what failed.
int MakePrivateFolder(const QString& folder);

// Writes `head` and then `body` to a new file beside `path` (mode 0600), flushes it to disk and
// renames it over `path`, so the copy is either the old one or the new one, whole; a link at
// `path` is replaced, never followed. Returns 0 or the error number of what failed.
int WritePrivateFile(const QString& path, const QByteArray& head, const QByteArray& body);

// Reads `path` when it is a regular file of at most `limit` bytes; a link, a FIFO, a device or
// a folder is not opened at all, or not read when it was swapped in meanwhile.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 limit);

// Opens `path` for a lock without blocking and without following a link; -1 unless it is a
// regular file (created with mode 0600 when `create`). errno tells why on failure.
int OpenLockFile(const QString& path, bool create);

}  // namespace kletko
