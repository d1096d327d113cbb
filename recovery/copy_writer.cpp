/*
 * Runs one worker thread that waits on a single request slot. It carries each request out with the
 * lock released and then wakes the waiters. Callers only overwrite the slot, so a request not yet
 * taken is dropped when a newer one arrives.
 */
#include "copy_writer.h"

#include <QFile>

namespace kletko {

// The thread starts in the initializer list, so thread_ must stay the last member declared: Run
// uses the mutex and condition variables, which must already be constructed.
CopyWriter::CopyWriter() : thread_([this] { Run(); }) {}

CopyWriter::~CopyWriter() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the lock so the worker cannot miss it between checking its predicate and waiting.
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void CopyWriter::Write(const QString& path, RecoveryCopy copy) {
  Post({path, std::move(copy)});
}

void CopyWriter::Remove(const QString& path) {
  Post({path, std::nullopt});
}

void CopyWriter::Post(Request request) {
  {
    const std::lock_guard lock(mutex_);
    waiting_ = std::move(request);
  }
  wake_.notify_one();
}

void CopyWriter::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !waiting_ && !busy_; });
}

bool CopyWriter::Idle() {
  const std::lock_guard lock(mutex_);
  return !waiting_ && !busy_;
}

void CopyWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return waiting_ || stopping_; });
    // The worker returns only when nothing waits, so a request posted before stopping is still
    // carried out.
    if (!waiting_)
      return;
    Request request = std::move(*waiting_);
    waiting_.reset();
    busy_ = true;
    // The lock is released for the disk work so Post can replace the waiting request meanwhile;
    // busy_ keeps Idle false until the work ends.
    lock.unlock();
    Carry(request);
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}

void CopyWriter::Carry(const Request& request) {
  if (!request.copy) {
    // A removal changes none of the counters and leaves last_error_ as it was.
    QFile::remove(request.path);
    return;
  }
  const int error = WriteRecoveryCopy(request.path, *request.copy);
  last_error_ = error;
  if (error == 0)
    ++written_;
  else
    ++failed_;
}

}  // namespace kletko
