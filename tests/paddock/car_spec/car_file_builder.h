// Car files for the reader's tests: bytes with tags and little-endian figures put at offsets.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace testing_support {

class CarFileBuilder {
 public:
  explicit CarFileBuilder(std::size_t size = 0) : bytes_(size, '\0') {}

  // Writes text at offset, growing the file when it ends beyond it.
  CarFileBuilder& put(std::size_t offset, std::string_view text) {
    if (bytes_.size() < offset + text.size()) {
      bytes_.resize(offset + text.size(), '\0');
    }
    bytes_.replace(offset, text.size(), text);
    return *this;
  }

  CarFileBuilder& putBits(std::size_t offset, std::uint32_t bits) {
    const char little[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8),
                            static_cast<char>(bits >> 16), static_cast<char>(bits >> 24)};
    return put(offset, std::string_view(little, 4));
  }

  CarFileBuilder& putFigure(std::size_t offset, float value) {
    return putBits(offset, std::bit_cast<std::uint32_t>(value));
  }

  // A block: its tag at offset and the five figures at their distances from it.
  CarFileBuilder& putBlock(std::size_t offset, float weight, float power, float powerRpm,
                           float torque, float torqueRpm) {
    put(offset, "!IGM");
    putFigure(offset + 4, weight);
    putFigure(offset + 60, power);
    putFigure(offset + 64, powerRpm);
    putFigure(offset + 68, torque);
    return putFigure(offset + 72, torqueRpm);
  }

  CarFileBuilder& erase(std::size_t offset, std::size_t count) {
    bytes_.replace(offset, count, count, '\0');
    return *this;
  }

  CarFileBuilder& resize(std::size_t size) {
    bytes_.resize(size, '\0');
    return *this;
  }

  const std::string& bytes() const { return bytes_; }
  std::span<const unsigned char> span() const {
    return {reinterpret_cast<const unsigned char*>(bytes_.data()), bytes_.size()};
  }

 private:
  std::string bytes_;
};

}  // namespace testing_support
