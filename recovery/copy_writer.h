#pragma once

#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "recovery_copy.h"

namespace kletko {

// One worker thread that writes recovery copies and removes them, in the order asked. Only the
// newest request that waits matters: a newer one replaces it, so a slow disk never builds a
// queue of stale snapshots.
class CopyWriter {
 public:
  CopyWriter();
  // Carries out the waiting request, then ends the thread.
  ~CopyWriter();
  CopyWriter(const CopyWriter&) = delete;
  CopyWriter& operator=(const CopyWriter&) = delete;

  void Write(const QString& path, RecoveryCopy copy);
  void Remove(const QString& path);
  // Returns once nothing waits and nothing is being written.
  void WaitUntilIdle();
  // Whether nothing waits and nothing is being written. Taking the lock also makes everything
  // the worker did before visible here, so memory it has let go of may be reused.
  bool Idle();

  // Copies written to their end and failed writes.
  int WrittenCount() const { return written_.load(); }
  int FailedCount() const { return failed_.load(); }
  // 0 when the newest write carried out succeeded (or none was), else its error number.
  int LastError() const { return last_error_.load(); }

 private:
  struct Request {
    QString path;
    std::optional<RecoveryCopy> copy;  // none: remove the file
  };

  void Post(Request request);
  void Run();
  void Carry(const Request& request);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<Request> waiting_;
  bool busy_ = false;
  bool stopping_ = false;
  std::atomic<int> written_{0};
  std::atomic<int> failed_{0};
  std::atomic<int> last_error_{0};
  std::thread thread_;
};

}  // namespace kletko
