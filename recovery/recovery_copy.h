#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

#include "document.h"

namespace kletko {

// What a recovery copy holds: the matrix file exactly as Save writes it, plus what no matrix
// file stores: the labels, the document's path and the moment of the snapshot.
struct RecoveryCopy {
  QByteArray matrix;  // the bytes of WriteMatrixTo
  QByteArray labels;  // 256 x 10 label bytes, code 0 first
  QString file_path;  // the document's FilePath, "*" while untitled
  QDateTime time;     // when the snapshot was taken

  bool operator==(const RecoveryCopy&) const = default;
};

// Takes the snapshot on the calling thread: a copy of the bytes, so the document may change
// while the copy is written elsewhere.
RecoveryCopy SnapshotOf(const Document& document,
                        const QDateTime& time = QDateTime::currentDateTimeUtc());
// The same into `copy`, whose matrix memory is reused when no one else holds it: fresh memory
// costs a page fault per 4 KiB, far more than the copying itself.
void TakeSnapshot(const Document& document, RecoveryCopy& copy,
                  const QDateTime& time = QDateTime::currentDateTimeUtc());

// The file: a few text lines of our own, an empty line, then the matrix bytes to the end.
QByteArray EncodeRecoveryHead(const RecoveryCopy& copy);
// Checks everything, the matrix part as fully as Open does; nothing when anything is wrong.
std::optional<RecoveryCopy> DecodeRecoveryCopy(const QByteArray& bytes);

// Writes a private file (mode 0600) that is either the old copy or the new one, whole, without
// following a link at `path`. Returns 0 or the error number of what failed.
int WriteRecoveryCopy(const QString& path, const RecoveryCopy& copy);
// Reads a copy only from a regular file: a link, FIFO or device in its place is not opened.
std::optional<RecoveryCopy> ReadRecoveryCopy(const QString& path);

// Makes the copy the document: dimensions, cells, shapes, labels and path, and Modified, since
// the work it holds was never saved. The view size and the selected code stay.
void ApplyRecoveryCopy(Document& document, const RecoveryCopy& copy);

}  // namespace kletko
