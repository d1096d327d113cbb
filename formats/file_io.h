#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <functional>

namespace kletko {

// Writes a file through QSaveFile: the new content goes to a temporary file that is flushed to
// disk and only then replaces the target, so a failure at any point leaves the old file as it
// was and no temporary file behind. `body` returns false when a write failed.
using WriteBody = std::function<bool(QIODevice& out)>;
bool WriteFileSafely(const QString& path, const WriteBody& body);

// Writes all bytes or reports failure.
bool WriteAll(QIODevice& out, const char* data, qint64 size);
bool WriteAll(QIODevice& out, const QByteArray& bytes);

// Reads exactly `size` bytes into `out`; false when the file ends first or a read fails.
bool ReadExactly(QFile& file, qint64 size, QByteArray& out);

}  // namespace kletko
