#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include "copy_writer.h"
#include "document.h"
#include "recovery_slot.h"

namespace kletko {

// How often the keeper looks at the document and how long it lets changes settle.
struct RecoveryTiming {
  int poll_ms = 400;
  int quiet_ms = 2000;    // a copy follows this long after the last change...
  int longest_ms = 5000;  // ...or this long after the first unwritten one, while changes go on
};

// Keeps this editor's recovery copy while the document is modified. A timer of its own reads
// the document's change counter, path and Modified flag; the snapshot is taken on the main
// thread and written by a worker thread. Once the document is no longer modified (saved,
// replaced by New or Open) the copy is removed.
class RecoveryKeeper : public QObject {
  Q_OBJECT

 public:
  RecoveryKeeper(const Document& document, const QString& folder, RecoveryTiming timing = {});
  // Finishes the writing under way and keeps the copy: an editor that ends without Discard
  // did not end normally.
  ~RecoveryKeeper() override;

  // Starts polling; the snapshot's memory is prepared here.
  void Start();
  void StopPolling() { timer_.stop(); }
  // One look at the document, as each tick of the timer takes.
  void Poll();
  // Writes the copy now, on the calling thread, when the document is modified and the copy
  // is not up to date. For the termination signals.
  void WriteNow();
  // The normal end: no more copies; this editor's copy and its lock file are removed.
  void Discard();
  // Takes over an orphaned copy as this editor's own, by renaming it, so no other editor can
  // offer it too. Returns the copy's new path, empty when another editor took it first.
  QString Adopt(const QString& orphan_path);
  // The adopted copy holds the document as it is now.
  void MarkUpToDate();
  // Removes this editor's copy now (an offered copy that the user declined).
  void RemoveCopy();

  const QString& CopyPath() const { return slot_.CopyPath(); }
  const QString& Folder() const { return slot_.Folder(); }
  CopyWriter& Writer() { return writer_; }

 private:
  struct State {
    quint64 change_count = 0;
    QString file_path;
    bool operator==(const State&) const = default;
  };
  State Current() const;
  void QueueWrite();

  const Document& document_;
  RecoveryTiming timing_;
  RecoverySlot slot_;
  CopyWriter writer_;
  QTimer timer_;
  // The last snapshot; its memory serves the next one once the writer has let go of it.
  RecoveryCopy snapshot_;
  bool copy_present_ = false;  // written, being written or adopted
  State written_;
  bool unwritten_ = false;  // the document changed since the copy
  State seen_;
  QElapsedTimer since_last_change_;
  QElapsedTimer since_first_unwritten_;
};

}  // namespace kletko
