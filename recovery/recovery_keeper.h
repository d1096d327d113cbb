#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

#include "copy_writer.h"
#include "document.h"
#include "recovery_slot.h"

namespace kletko {

// How often the keeper looks at the document and how long it lets changes settle.
struct RecoveryTiming {
  int poll_ms = 400;
  int quiet_ms = 2000;    // a copy follows this long after the last change...
  int longest_ms = 5000;  // ...or this long after the first unwritten one, while changes go on
  int retry_ms = 5000;    // after a failed copy, the next attempt waits at least this long
};

// Keeps this editor's recovery copy while the document is modified. A timer of its own reads
// the document's change counter, path and Modified flag; the snapshot is taken on the main
// thread and written by a worker thread. Once the document is no longer modified (saved,
// replaced by New or Open) the copy is removed. A copy that could not be written counts as not
// written: it is tried again, at most every retry_ms, and the termination signals write it.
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
  // is not up to date (or its last attempt failed). For the termination signals. Returns 0 or
  // the error number of a failed attempt.
  int WriteNow();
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
  // Attempts at a copy that failed so far, whether the folder or the writing failed.
  int FailedAttempts() const { return failed_attempts_; }

 signals:
  // The first copy of this run that could not be written: where and why (an error number).
  // Later failures are not signalled again.
  void CopiesFailing(const QString& folder, int error);

 private:
  struct State {
    quint64 change_count = 0;
    QString file_path;
    bool operator==(const State&) const = default;
  };
  State Current() const;
  bool UpToDate() const { return copy_present_ && written_ && *written_ == Current(); }
  void QueueWrite();
  // Takes in the outcome of the worker's newest write, once it is carried out.
  void CollectOutcome();
  void Failed(int error);

  const Document& document_;
  RecoveryTiming timing_;
  RecoverySlot slot_;
  CopyWriter writer_;
  QTimer timer_;
  // The last snapshot; its memory serves the next one once the writer has let go of it.
  RecoveryCopy snapshot_;
  bool copy_present_ = false;     // written, being written or adopted
  std::optional<State> written_;  // what the copy holds; none after a failed attempt
  bool unwritten_ = false;        // the document changed since the copy
  State seen_;
  QElapsedTimer since_last_change_;
  QElapsedTimer since_first_unwritten_;
  int outcomes_seen_ = 0;        // the worker's writes taken in so far
  QElapsedTimer since_failure_;  // valid while the last attempt failed
  int failed_attempts_ = 0;
  bool failure_signalled_ = false;
};

}  // namespace kletko
