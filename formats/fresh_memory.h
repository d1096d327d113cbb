#pragma once

#include <cstddef>

namespace kletko {

// Asks the system to back a large buffer that is about to be filled with huge pages (2 MB)
// where it can. On a virtual machine the first touch of every fresh 4 KB page may cost more
// than filling it: the tokens of a level of three million cells fill 24 MB. Small buffers, and
// systems without the advice, are left as they are.
void AdviseLargeBuffer(void* data, size_t bytes);

}  // namespace kletko
