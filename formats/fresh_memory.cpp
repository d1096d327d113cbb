/*
 * Advises huge pages for the part of a large buffer that lies on whole 2 MB boundaries.
 */
#include "fresh_memory.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace kletko {

void AdviseLargeBuffer(void* data, size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr uintptr_t kHugePage = uintptr_t{2} * 1024 * 1024;
  if (bytes < 2 * kHugePage)
    return;
  const auto begin = reinterpret_cast<uintptr_t>(data);
  // Rounds the start up and the end down to 2 MB, so only whole huge pages inside the buffer are
  // advised. Buffers under 4 MB are skipped.
  const uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
  if (last > first)
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace kletko
