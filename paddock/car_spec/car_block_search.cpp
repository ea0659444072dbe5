#include "paddock/car_spec/car_block_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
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

// Skips groups of 16 words in which no word is either tag, from index on; gives the index of
// the first group that may hold one (or of the last words, fewer than 16). Almost no word is a
// tag, so the words of a group are tested together, without a branch each, and with the widest
// vectors the processor has: this test is most of the reader's work beside copying the file.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx2"))) std::size_t skipPlainWordsAvx2(const unsigned char* bytes,
                                                               std::size_t index,
                                                               std::size_t count) {
  const __m256i blockTag = _mm256_set1_epi32(static_cast<int>(kBlockTag));
  const __m256i slotTag = _mm256_set1_epi32(static_cast<int>(kSlotTag));
  for (; index + 16 <= count; index += 16) {
    const auto* group = reinterpret_cast<const __m256i*>(bytes + index * kWordSize);
    const __m256i low = _mm256_loadu_si256(group);
    const __m256i high = _mm256_loadu_si256(group + 1);
    const __m256i hits = _mm256_or_si256(
        _mm256_or_si256(_mm256_cmpeq_epi32(low, blockTag), _mm256_cmpeq_epi32(low, slotTag)),
        _mm256_or_si256(_mm256_cmpeq_epi32(high, blockTag), _mm256_cmpeq_epi32(high, slotTag)));
    if (!_mm256_testz_si256(hits, hits)) {
      break;
    }
  }
  return index;
}

std::size_t skipPlainWordsSse2(const unsigned char* bytes, std::size_t index, std::size_t count) {
  const __m128i blockTag = _mm_set1_epi32(static_cast<int>(kBlockTag));
  const __m128i slotTag = _mm_set1_epi32(static_cast<int>(kSlotTag));
  for (; index + 16 <= count; index += 16) {
    const auto* group = reinterpret_cast<const __m128i*>(bytes + index * kWordSize);
    __m128i hits = _mm_setzero_si128();
    for (int part = 0; part < 4; ++part) {
      const __m128i words = _mm_loadu_si128(group + part);
      hits = _mm_or_si128(
          hits, _mm_or_si128(_mm_cmpeq_epi32(words, blockTag), _mm_cmpeq_epi32(words, slotTag)));
    }
    if (_mm_movemask_epi8(hits) != 0) {
      break;
    }
  }
  return index;
}

std::size_t skipPlainWords(const unsigned char* bytes, std::size_t index, std::size_t count) {
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  return hasAvx2 ? skipPlainWordsAvx2(bytes, index, count)
                 : skipPlainWordsSse2(bytes, index, count);
}
#else
std::size_t skipPlainWords(const unsigned char* bytes, std::size_t index, std::size_t count) {
  for (; index + 16 <= count; index += 16) {
    unsigned hits = 0;
    for (std::size_t word = index; word < index + 16; ++word) {
      const std::uint32_t value = wordAt(bytes, word);
      hits |= static_cast<unsigned>(value == kBlockTag) | static_cast<unsigned>(value == kSlotTag);
    }
    if (hits != 0) {
      break;
    }
  }
  return index;
}
#endif

// The index of the first of the words [from, count) that is either tag, or count.
std::size_t findTagWord(const unsigned char* bytes, std::size_t from, std::size_t count) {
  for (std::size_t index = skipPlainWords(bytes, from, count); index < count; ++index) {
    const std::uint32_t word = wordAt(bytes, index);
    if (word == kBlockTag || word == kSlotTag) {
      return index;
    }
  }
  return count;
}

std::size_t wholeWords(std::size_t bytes) {
  return std::max(kWordSize, bytes / kWordSize * kWordSize);
}

class BlockSearch {
 public:
  BlockSearch(CarBytes& bytes, const BlockSearchTuning& tuning)
      : bytes_(bytes),
        limit_(std::clamp<std::int64_t>(tuning.offsetLimit, 0, kCarOffsetLimit)),
        firstChunk_(wholeWords(tuning.firstChunk)),
        largestChunk_(std::max(firstChunk_, wholeWords(tuning.largestChunk))),
        checkpointEvery_(std::max<std::size_t>(1, tuning.checkpointEvery)),
        recent_(std::max<std::size_t>(1, tuning.recentTags)) {}

  std::optional<std::int64_t> run() {
    std::int64_t offset = 0;
    std::size_t chunk = firstChunk_;
    for (;;) {
      const std::size_t wanted = readableFrom(offset, chunk);
      const std::size_t got = readChunk(offset, wanted);
      const std::size_t words = got / kWordSize;
      for (std::size_t i = findTagWord(buffer_.get(), 0, words); i < words;
           i = findTagWord(buffer_.get(), i + 1, words)) {
        const std::int64_t at = offset + static_cast<std::int64_t>(i * kWordSize);
        if (std::optional<std::int64_t> block = visitTag(at, wordAt(buffer_.get(), i))) {
          return block;
        }
      }
      offset += static_cast<std::int64_t>(got);
      if (got < wanted || wanted == 0) {
        return afterEnd(offset);
      }
      chunk = std::min(chunk * 2, largestChunk_);
    }
  }

 private:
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

  bool blockNumberKnown() const { return blockNumber_ != 0; }

  std::optional<std::int64_t> visitTag(std::int64_t at, std::uint32_t word) {
    if (word == kBlockTag) {
      noteBlockTag(at);
      if (blockNumberKnown() && tagCount_ == blockNumber_) {
        return at;
      }
      return std::nullopt;
    }
    // "FRAC" below the first slot is no slot tag.
    if (!blockNumberKnown() && at >= kFirstSlotOffset) {
      return blockNumberFound(blockNumberForOffset(at));
    }
    return std::nullopt;
  }

  // Without "FRAC" the search for it ends at the first slot offset not below the end.
  std::optional<std::int64_t> afterEnd(std::int64_t end) {
    if (!blockNumberKnown()) {
      const std::int64_t roundedEnd = (end + kTagAlignment - 1) / kTagAlignment * kTagAlignment;
      return blockNumberFound(blockNumberForOffset(std::max(kFirstSlotOffset, roundedEnd)));
    }
    return std::nullopt;
  }

  // The block may lie among the tags already counted; otherwise the count goes on.
  std::optional<std::int64_t> blockNumberFound(std::int64_t number) {
    blockNumber_ = number;
    if (tagCount_ < blockNumber_) {
      return std::nullopt;
    }
    const auto recentCount = static_cast<std::int64_t>(recent_.size());
    if (blockNumber_ > tagCount_ - recentCount) {
      return recent_[static_cast<std::size_t>((blockNumber_ - 1) % recentCount)];
    }
    return countAgain();
  }

  void noteBlockTag(std::int64_t at) {
    ++tagCount_;
    const auto index = static_cast<std::uint64_t>(tagCount_ - 1);
    recent_[index % recent_.size()] = at;
    if (index % checkpointEvery_ == 0) {
      checkpoints_.push_back(at);
    }
  }

  // Counts "!IGM" tags again from the nearest recorded tag before the wanted one; only the tag
  // count matters now.
  std::optional<std::int64_t> countAgain() {
    const auto precedingTags = static_cast<std::uint64_t>(blockNumber_ - 1);
    const std::uint64_t checkpoint = precedingTags / checkpointEvery_;
    std::int64_t count = static_cast<std::int64_t>(checkpoint * checkpointEvery_);
    std::int64_t offset = checkpoints_[static_cast<std::size_t>(checkpoint)];
    for (std::size_t chunk = firstChunk_;; chunk = std::min(chunk * 2, largestChunk_)) {
      const std::size_t wanted = readableFrom(offset, chunk);
      const std::size_t got = readChunk(offset, wanted);
      const std::size_t words = got / kWordSize;
      for (std::size_t i = 0; i < words; ++i) {
        if (wordAt(buffer_.get(), i) == kBlockTag && ++count == blockNumber_) {
          return offset + static_cast<std::int64_t>(i * kWordSize);
        }
      }
      offset += static_cast<std::int64_t>(got);
      // The file shrank since it was counted first.
      if (got < wanted || wanted == 0) {
        return std::nullopt;
      }
    }
  }

  CarBytes& bytes_;
  const std::int64_t limit_;
  const std::size_t firstChunk_;
  const std::size_t largestChunk_;
  const std::uint64_t checkpointEvery_;
  std::int64_t blockNumber_ = 0;  // 0 until the search for "FRAC" has ended
  std::int64_t tagCount_ = 0;
  std::vector<std::int64_t> recent_;       // the latest tags' offsets, by count modulo its size
  std::vector<std::int64_t> checkpoints_;  // offsets of tags 1, 1 + k, 1 + 2k ...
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
