// Preparing a large buffer, such as a decoded picture's pixels, before it is first written.
#pragma once

#include <cstddef>

namespace platform {

// Asks the system to back the not yet touched memory of a large buffer with big pages where
// it can. Faulting in a 12-megapixel picture one small page at a time can cost more than
// decoding it; a buffer below a few megabytes is left alone, and so is a system without
// big pages.
void adviseLargeBuffer(void* data, std::size_t size);

}  // namespace platform
