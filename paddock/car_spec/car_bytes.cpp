/*
 * Serves bytes by absolute offset from an open file or from memory, returning the count delivered
 * so that callers can notice a short read.
 */
#include "paddock/car_spec/car_bytes.h"

#include <algorithm>
#include <cstring>

namespace paddock {

std::size_t FileCarBytes::readAt(std::int64_t offset, unsigned char* buffer, std::size_t count) {
  // position_ mirrors the file's own read position, so moving the file elsewhere between calls
  // would skip a needed seek.
  if (offset != position_) {
    file_.seek(offset);
    position_ = offset;
  }
  std::size_t got = file_.readSome(buffer, count);
  position_ += static_cast<std::int64_t>(got);
  return got;
}

std::size_t MemoryCarBytes::readAt(std::int64_t offset, unsigned char* buffer, std::size_t count) {
  if (offset < 0 || static_cast<std::uint64_t>(offset) >= bytes_.size()) {
    return 0;
  }
  const auto start = static_cast<std::size_t>(offset);
  const std::size_t got = std::min(count, bytes_.size() - start);
  std::memcpy(buffer, bytes_.data() + start, got);
  return got;
}

}  // namespace paddock
