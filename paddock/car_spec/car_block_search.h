// Finds the block of a car file that holds its figures. The search for the "FRAC" tag gives
// the block number; counting "!IGM" tags from the start of the file finds that block. Both
// searches share one sequential read of the file in large chunks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "paddock/car_spec/car_bytes.h"

namespace paddock {

// Offsets in a car file are 32-bit signed numbers, so only the first 2 GiB of a file can be
// addressed: the bytes at offsets 0 to 2^31 − 1. Whatever lies beyond counts as past the end
// of the file. The searches thus see a file of 2 GiB or more as a file of exactly 2 GiB: a
// search for "FRAC" that finds none ends at 2^31, and a block must lie wholly below 2^31.
inline constexpr std::int64_t kCarOffsetLimit = std::int64_t{1} << 31;

// Tags are only recognised at offsets that are multiples of this.
inline constexpr std::int64_t kTagAlignment = 4;
// The slots that turn the offset of "FRAC" into a block number: 36 bytes each from offset 32.
inline constexpr std::int64_t kFirstSlotOffset = 32;
inline constexpr std::int64_t kSlotSize = 36;

// The number of the slot that holds offset t (t at least 32), which is the block number.
std::int64_t blockNumberForOffset(std::int64_t t);

// How the search reads; the defaults are what the program uses. Tests and the fuzzer shrink
// them to reach chunk edges, the 2 GiB limit and the re-count with small inputs.
struct BlockSearchTuning {
  std::int64_t offsetLimit = kCarOffsetLimit;
  // Chunks grow from the first size to the largest, so a small file costs one small read.
  // The largest stays small enough to remain in the processor's cache from the copy out of the
  // page cache to the scan: chunks of 1 MiB and more read a large file markedly slower.
  // Both are rounded down to multiples of 4 (at least 4). The block is often found among tags
  // already passed when the block number becomes known: the count of tags before each chunk is
  // kept, and the one chunk that holds the block is read again to find it.
  std::size_t firstChunk = 16 * 1024;
  std::size_t largestChunk = 128 * 1024;
};

// The offset of the "!IGM" tag that opens the block holding the figures, or nothing when the
// file holds fewer blocks than the block number.
std::optional<std::int64_t> findFigureBlock(CarBytes& bytes, const BlockSearchTuning& tuning = {});

}  // namespace paddock
