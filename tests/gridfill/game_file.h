// Stand-ins for the game's executable in tests: files of a chosen size with varied contents,
// so that a byte the patch writes differs from the byte it replaces.
#pragma once

#include <gtest/gtest.h>
#include <cstddef>
#include <cstdint>

#include <algorithm>
#include <string>
#include <utility>

#include "gridfill/game_patch.h"

namespace testing_support {

inline std::string gameFileBytes(std::int64_t size = gridfill::ExpectedSize) {
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::uint32_t state = 12345;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 16);
  }
  return bytes;
}

// The seven bytes a patch leaves in the file, by offset, written out apart from PatchTable so
// that a wrong table or a wrong byte order shows.
struct PatchedByte {
  std::size_t offset;
  unsigned char value;
};
inline constexpr PatchedByte kPatchedBytes[] = {
    {528320, 0xFF}, {528321, 0x00}, {528325, 0x6F}, {528327, 0x7C},
    {528328, 0x00}, {528332, 0x86}, {528333, 0x01},
};

// bytes as a patch leaves them whose writes stopped at offset limit: every patch byte before
// the limit written, none from it on.
inline std::string patchedBelow(std::string bytes, std::size_t limit) {
  for (const PatchedByte& patched : kPatchedBytes) {
    if (patched.offset < limit) {
      bytes[patched.offset] = static_cast<char>(patched.value);
    }
  }
  return bytes;
}

// bytes as a complete patch leaves them.
inline std::string patchedBytes(std::string bytes) {
  return patchedBelow(std::move(bytes), std::string::npos);
}

// Equality of two file contents, told by the first offset where they differ rather than by
// a dump of a megabyte.
inline ::testing::AssertionResult sameBytes(const std::string& actual,
                                            const std::string& expected) {
  if (actual == expected) {
    return ::testing::AssertionSuccess();
  }
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure()
           << "size " << actual.size() << " instead of " << expected.size();
  }
  auto [at, unused] = std::mismatch(actual.begin(), actual.end(), expected.begin());
  return ::testing::AssertionFailure() << "first difference at offset " << (at - actual.begin());
}

}  // namespace testing_support
