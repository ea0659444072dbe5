#include "paddock/car_spec/car_block_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace paddock {
namespace {

constexpr std::size_t kWordSize = 4;

// A tag as the 32-bit word that loading its four bytes from memory gives on this machine.
constexpr std::uint32_t tagWord(char a, char b, char c, char d) {
  return std::bit_cast<std::uint32_t>(std::array<char, 4>{a, b, c, d});
}
constexpr std::uint32_t kBlockTag = tagWord('!', 'I', 'G', 'M');
constexpr std::uint32_t kSlotTag = tagWord('F', 'R', 'A', 'C');

std::uint32_t wordAt(const unsigned char* bytes, std::size_t index) {
  std::uint32_t word;
  std::memcpy(&word, bytes + index * kWordSize, kWordSize);
  return word;
}

// Which words of a group of 16 are either tag: bit k stands for the group's word k.
struct GroupMasks {
  std::uint32_t block = 0;
  std::uint32_t slot = 0;
};

constexpr std::size_t kGroupWords = 16;

GroupMasks masksOfWords(const unsigned char* bytes, std::size_t first, std::size_t end) {
  GroupMasks masks;
  for (std::size_t index = first; index < end; ++index) {
    const std::uint32_t word = wordAt(bytes, index);
    masks.block |= static_cast<std::uint32_t>(word == kBlockTag) << (index - first);
    masks.slot |= static_cast<std::uint32_t>(word == kSlotTag) << (index - first);
  }
  return masks;
}

// The masks of every group of words [0, count), the last one cut short where count ends
// inside it. Almost no word is a tag, or, in a file dense with tags, almost every one: either
// way the words of a group are tested together with the widest vectors the processor has, and
// the search then walks the masks, a group at a time. This test is most of the reader's work
// beside copying the file.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx2"))) void wholeGroupMasksAvx2(const unsigned char* bytes,
                                                         std::size_t groups, GroupMasks* masks) {
  const __m256i blockTag = _mm256_set1_epi32(static_cast<int>(kBlockTag));
  const __m256i slotTag = _mm256_set1_epi32(static_cast<int>(kSlotTag));
  for (std::size_t group = 0; group < groups; ++group) {
    const auto* words = reinterpret_cast<const __m256i*>(bytes + group * kGroupWords * kWordSize);
    const __m256i low = _mm256_loadu_si256(words);
    const __m256i high = _mm256_loadu_si256(words + 1);
    const __m256i lowBlock = _mm256_cmpeq_epi32(low, blockTag);
    const __m256i highBlock = _mm256_cmpeq_epi32(high, blockTag);
    const __m256i lowSlot = _mm256_cmpeq_epi32(low, slotTag);
    const __m256i highSlot = _mm256_cmpeq_epi32(high, slotTag);
    masks[group].block =
        static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(lowBlock))) |
        static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(highBlock))) << 8;
    masks[group].slot =
        static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(lowSlot))) |
        static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(highSlot))) << 8;
  }
}

void wholeGroupMasksSse2(const unsigned char* bytes, std::size_t groups, GroupMasks* masks) {
  const __m128i blockTag = _mm_set1_epi32(static_cast<int>(kBlockTag));
  const __m128i slotTag = _mm_set1_epi32(static_cast<int>(kSlotTag));
  for (std::size_t group = 0; group < groups; ++group) {
    const auto* words = reinterpret_cast<const __m128i*>(bytes + group * kGroupWords * kWordSize);
    GroupMasks found;
    for (int part = 0; part < 4; ++part) {
      const __m128i four = _mm_loadu_si128(words + part);
      auto maskOf = [](__m128i equal) {
        return static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(equal)));
      };
      found.block |= maskOf(_mm_cmpeq_epi32(four, blockTag)) << (4 * part);
      found.slot |= maskOf(_mm_cmpeq_epi32(four, slotTag)) << (4 * part);
    }
    masks[group] = found;
  }
}

void wholeGroupMasks(const unsigned char* bytes, std::size_t groups, GroupMasks* masks) {
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  if (hasAvx2) {
    wholeGroupMasksAvx2(bytes, groups, masks);
  } else {
    wholeGroupMasksSse2(bytes, groups, masks);
  }
}
#else
void wholeGroupMasks(const unsigned char* bytes, std::size_t groups, GroupMasks* masks) {
  for (std::size_t group = 0; group < groups; ++group) {
    masks[group] = masksOfWords(bytes, group * kGroupWords, (group + 1) * kGroupWords);
  }
}
#endif

void groupMasks(const unsigned char* bytes, std::size_t count, std::vector<GroupMasks>& masks) {
  const std::size_t wholeGroups = count / kGroupWords;
  masks.resize((count + kGroupWords - 1) / kGroupWords);
  wholeGroupMasks(bytes, wholeGroups, masks.data());
  if (wholeGroups < masks.size()) {
    masks.back() = masksOfWords(bytes, wholeGroups * kGroupWords, count);
  }
}

// The index of the set bit of mask that has rank set bits below it.
unsigned nthSetBit(std::uint32_t mask, std::int64_t rank) {
  for (; rank > 0; --rank) {
    mask &= mask - 1;
  }
  return static_cast<unsigned>(std::countr_zero(mask));
}

// Where a walk over the masks of a chunk stopped.
struct WalkEnd {
  enum Kind { Block, Slot, ChunkEnd } kind;
  std::size_t index;  // the word of the tag, for Block and Slot
  std::int64_t tags;  // the "!IGM" tags passed before it (the one found not counted)
};

// Walks the words [from, count) of a chunk by their masks: counts "!IGM" tags until the
// wanted-th one (counting from 1), and, when stopAtSlot, stops at the first "FRAC" before it.
WalkEnd walkMasks(const std::vector<GroupMasks>& masks, std::size_t from, std::size_t count,
                  std::int64_t wanted, bool stopAtSlot) {
  std::int64_t tags = 0;
  for (std::size_t group = from / kGroupWords; group < masks.size(); ++group) {
    const unsigned skipped = group == from / kGroupWords ? from % kGroupWords : 0;
    const std::uint32_t live = ~std::uint32_t{0} << skipped;
    std::uint32_t block = masks[group].block & live;
    const std::uint32_t slot = stopAtSlot ? masks[group].slot & live : 0;
    if ((block | slot) == 0) {
      continue;
    }
    if (slot != 0) {
      block &= (std::uint32_t{1} << std::countr_zero(slot)) - 1;
    }
    const int found = std::popcount(block);
    if (tags + found >= wanted) {
      const unsigned bit = nthSetBit(block, wanted - tags - 1);
      return {WalkEnd::Block, group * kGroupWords + bit, wanted - 1};
    }
    tags += found;
    if (slot != 0) {
      return {WalkEnd::Slot, group * kGroupWords + std::countr_zero(slot), tags};
    }
  }
  return {WalkEnd::ChunkEnd, count, tags};
}

std::size_t wholeWords(std::size_t bytes) {
  return std::max(kWordSize, bytes / kWordSize * kWordSize);
}

constexpr std::int64_t kNoBlockNumber = std::numeric_limits<std::int64_t>::max();

class BlockSearch {
 public:
  BlockSearch(CarBytes& bytes, const BlockSearchTuning& tuning)
      : bytes_(bytes),
        limit_(std::clamp<std::int64_t>(tuning.offsetLimit, 0, kCarOffsetLimit)),
        firstChunk_(wholeWords(tuning.firstChunk)),
        largestChunk_(std::max(firstChunk_, wholeWords(tuning.largestChunk))) {}

  std::optional<std::int64_t> run() {
    std::int64_t offset = 0;
    std::size_t chunk = firstChunk_;
    for (;;) {
      const std::size_t wanted = readableFrom(offset, chunk);
      const std::size_t got = readChunk(offset, wanted);
      chunks_.push_back({offset, got, tagCount_});
      if (std::optional<std::int64_t> block = searchChunk(offset, got / kWordSize)) {
        return block;
      }
      offset += static_cast<std::int64_t>(got);
      if (got < wanted || wanted == 0) {
        return afterEnd(offset);
      }
      chunk = std::min(chunk * 2, largestChunk_);
    }
  }

 private:
  // What the search remembers of each chunk it read: from the count of tags before each, the
  // chunk that holds any tag already passed is known, and is read once more to find it.
  struct ChunkMark {
    std::int64_t offset;
    std::size_t size;
    std::int64_t tagsBefore;
  };

  // Chunks start at multiples of 4 and hold whole words, except the last one of the file.
  std::size_t readableFrom(std::int64_t offset, std::size_t chunk) const {
    return static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(chunk), limit_ - offset));
  }

  // The buffer grows with the chunks, so that a small file never costs a large buffer.
  std::size_t readChunk(std::int64_t offset, std::size_t count) {
    if (count == 0) {
      return 0;
    }
    if (bufferSize_ < count) {
      buffer_ = std::make_unique_for_overwrite<unsigned char[]>(count);
      bufferSize_ = count;
    }
    return bytes_.readAt(offset, buffer_.get(), count);
  }

  bool blockNumberKnown() const { return blockNumber_ != kNoBlockNumber; }

  // The words of the chunk in the buffer, in order: "!IGM" tags counted and "FRAC" looked for
  // until the block number is known, then the tags counted up to that number.
  std::optional<std::int64_t> searchChunk(std::int64_t offset, std::size_t words) {
    groupMasks(buffer_.get(), words, masks_);
    std::size_t from = 0;
    for (;;) {
      const WalkEnd end =
          walkMasks(masks_, from, words, blockNumber_ - tagCount_, !blockNumberKnown());
      tagCount_ += end.tags;
      const std::int64_t at = offset + static_cast<std::int64_t>(end.index * kWordSize);
      if (end.kind == WalkEnd::Block) {
        return at;
      }
      if (end.kind == WalkEnd::ChunkEnd) {
        return std::nullopt;
      }
      from = end.index + 1;
      // "FRAC" below the first slot is no slot tag.
      if (at >= kFirstSlotOffset) {
        blockNumber_ = blockNumberForOffset(at);
        if (tagCount_ >= blockNumber_) {
          return countAgain();
        }
      }
    }
  }

  // Without "FRAC" the search for it ends at the first slot offset not below the end.
  std::optional<std::int64_t> afterEnd(std::int64_t end) {
    if (blockNumberKnown()) {
      return std::nullopt;
    }
    const std::int64_t roundedEnd = (end + kTagAlignment - 1) / kTagAlignment * kTagAlignment;
    blockNumber_ = blockNumberForOffset(std::max(kFirstSlotOffset, roundedEnd));
    return tagCount_ >= blockNumber_ ? countAgain() : std::nullopt;
  }

  // The block lies among the tags already counted: in the chunk whose count of tags before it
  // is the last below the block number. That chunk is read again and its tags counted.
  std::optional<std::int64_t> countAgain() {
    const auto after = std::partition_point(
        chunks_.begin(), chunks_.end(),
        [this](const ChunkMark& mark) { return mark.tagsBefore < blockNumber_; });
    const ChunkMark& mark = *std::prev(after);
    const std::size_t words = mark.size / kWordSize;
    // The chunk read last is still in the buffer, its masks beside it: a small car file is
    // read once.
    if (after != chunks_.end()) {
      // The file shrank since it was counted first.
      if (readChunk(mark.offset, mark.size) != mark.size) {
        return std::nullopt;
      }
      groupMasks(buffer_.get(), words, masks_);
    }
    const WalkEnd end = walkMasks(masks_, 0, words, blockNumber_ - mark.tagsBefore, false);
    if (end.kind != WalkEnd::Block) {
      return std::nullopt;
    }
    return mark.offset + static_cast<std::int64_t>(end.index * kWordSize);
  }

  CarBytes& bytes_;
  const std::int64_t limit_;
  const std::size_t firstChunk_;
  const std::size_t largestChunk_;
  std::int64_t blockNumber_ = kNoBlockNumber;  // until the search for "FRAC" has ended
  std::int64_t tagCount_ = 0;
  std::vector<ChunkMark> chunks_;
  std::vector<GroupMasks> masks_;
  std::unique_ptr<unsigned char[]> buffer_;
  std::size_t bufferSize_ = 0;
};

}  // namespace

std::int64_t blockNumberForOffset(std::int64_t t) {
  return (t - kFirstSlotOffset) / kSlotSize + 1;
}

std::optional<std::int64_t> findFigureBlock(CarBytes& bytes, const BlockSearchTuning& tuning) {
  return BlockSearch(bytes, tuning).run();
}

}  // namespace paddock
