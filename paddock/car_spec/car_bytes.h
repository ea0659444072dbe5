// Where the car reader takes a car file's bytes from: an open file, or bytes already in memory
// (how the tests and the fuzzer feed the reader without a file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/files/file.h"

namespace paddock {

class CarBytes {
 public:
  virtual ~CarBytes() = default;
  // Reads up to count bytes from offset on, fewer only at the end of the bytes.
  virtual std::size_t readAt(std::int64_t offset, unsigned char* buffer, std::size_t count) = 0;
};

// Reads an open file; consecutive reads go on without a seek.
class FileCarBytes final : public CarBytes {
 public:
  explicit FileCarBytes(platform::File& file) : file_(file) {}
  std::size_t readAt(std::int64_t offset, unsigned char* buffer, std::size_t count) override;

 private:
  platform::File& file_;
  std::int64_t position_ = 0;
};

class MemoryCarBytes final : public CarBytes {
 public:
  explicit MemoryCarBytes(std::span<const unsigned char> bytes) : bytes_(bytes) {}
  std::size_t readAt(std::int64_t offset, unsigned char* buffer, std::size_t count) override;

 private:
  std::span<const unsigned char> bytes_;
};

}  // namespace paddock
