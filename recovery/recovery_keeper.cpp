/*
 * Drives one editor's recovery copy. Poll runs on each timer tick and decides when a copy is due.
 * QueueWrite takes the snapshot on this thread and hands it to the CopyWriter worker, and
 * CollectOutcome later reads the worker's counters and last error. written_ holds the change count
 * and path the copy reflects, so UpToDate compares it with Current; a failure clears it. WriteNow,
 * Discard and Adopt each wait for the worker first, so they never overlap a write in progress.
 */
#include "recovery_keeper.h"

#include <QFile>

#include "capacity.h"
#include "file_header.h"

#include "orphaned_copies.h"

namespace kletko {

namespace {

// The largest possible matrix file. Start fills the snapshot to this size once, so every later
// snapshot fits in memory already touched.
constexpr qsizetype kLargestMatrixFile =
    kHeaderSize + qsizetype{kMaxColumns} * kMaxRows * kMaxLayers + kShapeBlockSize;

}  // namespace

RecoveryKeeper::RecoveryKeeper(const Document& document, const QString& folder,
                               RecoveryTiming timing)
    : document_(document), timing_(timing), slot_(folder) {
  timer_.setInterval(timing_.poll_ms);
  connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::Poll);
}

RecoveryKeeper::~RecoveryKeeper() {
  writer_.WaitUntilIdle();
}

void RecoveryKeeper::Start() {
  // The snapshot's memory is touched once here, at start-up: fresh pages met during the first
  // snapshot would cost the user a noticeable pause in the middle of the work.
  snapshot_.matrix.fill('\0', kLargestMatrixFile);
  timer_.start();
}

RecoveryKeeper::State RecoveryKeeper::Current() const {
  return {document_.ChangeCount(), document_.FilePath()};
}

void RecoveryKeeper::Poll() {
  CollectOutcome();
  if (!document_.Modified()) {
    if (copy_present_)
      RemoveCopy();
    unwritten_ = false;
    return;
  }
  if (UpToDate()) {
    unwritten_ = false;
    return;
  }
  const State now = Current();
  // The first unwritten change starts both clocks; later changes restart only the quiet one. With
  // the defaults, an edit every second never lets quiet_ms pass, but longest_ms forces a copy
  // after 5000 ms.
  if (!unwritten_) {
    unwritten_ = true;
    since_first_unwritten_.start();
    seen_ = now;
    since_last_change_.start();
  } else if (now != seen_) {
    seen_ = now;
    since_last_change_.start();
  }
  const bool due = since_last_change_.elapsed() >= timing_.quiet_ms ||
                   since_first_unwritten_.elapsed() >= timing_.longest_ms;
  const bool resting = since_failure_.isValid() && since_failure_.elapsed() < timing_.retry_ms;
  if (due && !resting)
    QueueWrite();
}

void RecoveryKeeper::QueueWrite() {
  // While the worker still writes the last snapshot, its memory is not to be touched, and fresh
  // memory for a second one would hold the user up: the copy waits for the next look instead.
  if (!writer_.Idle())
    return;
  if (!slot_.Claim()) {
    Failed(slot_.LastError());
    return;
  }
  TakeSnapshot(document_, snapshot_);
  writer_.Write(slot_.CopyPath(), snapshot_);
  // Set when the write is queued. A failure reported later through CollectOutcome clears it in
  // Failed, so the copy is tried again.
  written_ = Current();
  copy_present_ = true;
  unwritten_ = false;
}

void RecoveryKeeper::CollectOutcome() {
  const int outcomes = writer_.WrittenCount() + writer_.FailedCount();
  // The outcome is read only once the counts have moved and the worker is idle, so the error
  // belongs to the newest write.
  if (outcomes == outcomes_seen_ || !writer_.Idle())
    return;
  outcomes_seen_ = outcomes;
  if (const int error = writer_.LastError(); error != 0)
    Failed(error);
  else
    since_failure_.invalidate();
}

void RecoveryKeeper::Failed(int error) {
  written_.reset();
  since_failure_.start();
  ++failed_attempts_;
  if (failure_signalled_)
    return;
  failure_signalled_ = true;
  emit CopiesFailing(slot_.Folder(), error);
}

int RecoveryKeeper::WriteNow() {
  // The timer is stopped so Poll cannot queue a write while this one runs on the calling thread.
  timer_.stop();
  writer_.WaitUntilIdle();
  CollectOutcome();
  if (!document_.Modified() || UpToDate())
    return 0;
  if (!slot_.Claim())
    return slot_.LastError();
  // A fresh snapshot is used, leaving snapshot_ untouched.
  const int error = WriteRecoveryCopy(slot_.CopyPath(), SnapshotOf(document_));
  if (error != 0)
    return error;
  written_ = Current();
  copy_present_ = true;
  since_failure_.invalidate();
  return 0;
}

void RecoveryKeeper::Discard() {
  timer_.stop();
  RemoveCopy();
  // The removal runs on the worker; waiting before Release means the lock file goes only after the
  // copy.
  writer_.WaitUntilIdle();
  slot_.Release();
}

void RecoveryKeeper::RemoveCopy() {
  writer_.Remove(slot_.CopyPath());
  copy_present_ = false;
}

QString RecoveryKeeper::Adopt(const QString& orphan_path) {
  writer_.WaitUntilIdle();
  // An existing copy at this slot is never overwritten. The rename fails when another editor has
  // already renamed the orphan.
  if (!slot_.Claim() || QFile::exists(slot_.CopyPath()) ||
      !QFile::rename(orphan_path, slot_.CopyPath()))
    return {};
  RemoveOrphanedLock(orphan_path);
  copy_present_ = true;
  written_ = Current();
  return slot_.CopyPath();
}

void RecoveryKeeper::MarkUpToDate() {
  written_ = Current();
  unwritten_ = false;
}

}  // namespace kletko
