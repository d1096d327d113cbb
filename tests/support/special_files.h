#pragma once

#include <QByteArray>
#include <QString>

// Files that are not regular files, made in a test's temporary folder.
namespace kletko::testing {

// A FIFO that already holds `bytes` (up to the pipe's capacity of 64 KiB), because this guard
// keeps a descriptor open on both of its ends: a reader that opens it neither blocks in open()
// nor at the end of the bytes, so a reader that should have refused it reads them instead of
// hanging. Without bytes it is a plain FIFO that nobody opens.
class FilledFifo {
 public:
  explicit FilledFifo(const QString& path, const QByteArray& bytes = {});
  ~FilledFifo();
  FilledFifo(const FilledFifo&) = delete;
  FilledFifo& operator=(const FilledFifo&) = delete;

  // Whether the FIFO was made and filled.
  bool Ready() const { return ready_; }

 private:
  int fd_ = -1;
  bool ready_ = false;
};

// A Unix-domain socket bound at `path`; the socket file stays after the socket is closed.
bool MakeSocket(const QString& path);

// A character device with the numbers of /dev/null. Needs root; false otherwise.
bool MakeNullDevice(const QString& path);

// The kind and inode of what `path` names, symlinks not followed, as "fifo 1234"; empty when
// nothing is there. Shows whether a node was replaced.
QString NodeOf(const QString& path);

}  // namespace kletko::testing
