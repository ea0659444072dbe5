#include "platform/pictures/large_buffer.h"

namespace platform {

// Large pages on Windows need a privilege that a desktop user does not hold; small pages serve.
void adviseLargeBuffer(void*, std::size_t) {}

}  // namespace platform
