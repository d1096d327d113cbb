#include "file_io.h"

#include <QSaveFile>

namespace kletko {

bool WriteFileSafely(const QString& path, const WriteBody& body) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  // The last buffered bytes are written by an explicit flush: commit() flushes them too, but
  // ignores a failure there and would put a cut-short file in place of the old one.
  if (!body(file) || !file.flush()) {
    file.cancelWriting();
    return false;
  }
  // commit() syncs the temporary file to disk and renames it over the target.
  return file.commit();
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
