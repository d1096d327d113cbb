#include "file_io.h"

#include <QSaveFile>

namespace kletko {

bool WriteFileSafely(const QString& path, const WriteBody& body) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  if (!body(file)) {
    file.cancelWriting();
    return false;
  }
  // commit() flushes, syncs the temporary file to disk and renames it over the target.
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
