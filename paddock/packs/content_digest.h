// The SHA-256 digest of an entry's bytes, read piece by piece: two cars of one drop whose
// digests and sizes agree hold the same bytes, without either being held whole to compare.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace paddock::packs {

using Digest = std::array<std::uint8_t, 32>;

class ContentDigest {
 public:
  ContentDigest();
  void add(std::span<const char> bytes);
  // The digest of everything added; the object is used up.
  Digest finish();

 private:
  void compress(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> block_{};
  std::size_t inBlock_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace paddock::packs
