#include "platform/pictures/large_buffer.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

void adviseLargeBuffer(void* data, std::size_t size) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kBigPage = std::uintptr_t{2} << 20;
  if (size < 2 * kBigPage) {
    return;
  }
  // Only whole big pages inside the buffer are advised, so memory beside it is never affected.
  auto begin = reinterpret_cast<std::uintptr_t>(data);
  std::uintptr_t first = (begin + kBigPage - 1) & ~(kBigPage - 1);
  std::uintptr_t last = (begin + size) & ~(kBigPage - 1);
  if (last > first) {
    // Advice only: where the system refuses it, small pages serve as before.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  }
#else
  (void)data;
  (void)size;
#endif
}

}  // namespace platform
