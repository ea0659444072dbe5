// A slow car reader that follows the car file layout step by step: one read of up to 4 bytes
// per offset, the file opened once for the search for "FRAC" and again for the count of
// "!IGM" blocks. The tests and the fuzzer hold the real reader to it.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "paddock/car_spec/car_spec_reader.h"
#include "platform/errors/program_error.h"
#include "platform/files/file.h"

namespace testing_support {

// What one reading gave: the five figures' bits in field order, or the error number.
struct CarReadOutcome {
  int error = 0;
  std::array<std::uint32_t, 5> figures{};

  bool operator==(const CarReadOutcome&) const = default;
};

inline std::string describe(const CarReadOutcome& outcome) {
  if (outcome.error != 0) {
    return "error " + std::to_string(outcome.error);
  }
  std::string text = "figures";
  for (std::uint32_t bits : outcome.figures) {
    text += " " + std::to_string(bits);
  }
  return text;
}

inline CarReadOutcome outcomeOf(const std::function<paddock::CarSpec()>& read) {
  CarReadOutcome outcome;
  try {
    const paddock::CarSpec carSpec = read();
    outcome.figures = {carSpec.Weight, carSpec.Power, carSpec.PowerRpm, carSpec.Torque,
                       carSpec.TorqueRpm};
  } catch (const platform::ProgramError& error) {
    outcome.error = error.number();
  }
  return outcome;
}

// One opening of a car file: reads up to count bytes at an offset.
class ReferenceFile {
 public:
  virtual ~ReferenceFile() = default;
  virtual std::size_t readAt(std::int64_t offset, unsigned char* buffer, std::size_t count) = 0;
};

using ReferenceOpener = std::function<std::unique_ptr<ReferenceFile>()>;

// Bytes in memory, of which only those below limit exist.
inline ReferenceOpener referenceMemory(std::span<const unsigned char> bytes,
                                       std::int64_t limit = paddock::kCarOffsetLimit) {
  class Memory final : public ReferenceFile {
   public:
    Memory(std::span<const unsigned char> bytes, std::int64_t limit)
        : bytes_(bytes), limit_(limit) {}
    std::size_t readAt(std::int64_t offset, unsigned char* buffer, std::size_t count) override {
      const std::int64_t end = std::min(limit_, static_cast<std::int64_t>(bytes_.size()));
      if (offset >= end) {
        return 0;
      }
      const auto got =
          static_cast<std::size_t>(std::min(static_cast<std::int64_t>(count), end - offset));
      std::memcpy(buffer, bytes_.data() + offset, got);
      return got;
    }

   private:
    std::span<const unsigned char> bytes_;
    std::int64_t limit_;
  };
  return [bytes, limit] { return std::make_unique<Memory>(bytes, limit); };
}

// A real file, opened for reading only with a seek before each read.
inline ReferenceOpener referenceFile(std::string folder, std::string name) {
  class OnDisk final : public ReferenceFile {
   public:
    explicit OnDisk(platform::File file) : file_(std::move(file)) {}
    std::size_t readAt(std::int64_t offset, unsigned char* buffer, std::size_t count) override {
      file_.seek(offset);
      return file_.readSome(buffer, count);
    }

   private:
    platform::File file_;
  };
  return [folder, name] {
    return std::make_unique<OnDisk>(
        platform::File::open(folder, name, platform::File::Access::Read));
  };
}

namespace reference_detail {

inline bool isTag(const unsigned char* bytes, std::size_t got, const char* tag) {
  return got == 4 && std::memcmp(bytes, tag, 4) == 0;
}

inline std::uint32_t littleEndian(const unsigned char* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

inline CarReadOutcome read(const ReferenceOpener& open) {
  unsigned char bytes[4];

  // Pass 1: the search for "FRAC" from offset 32 on.
  std::int64_t t = 32;
  {
    std::unique_ptr<ReferenceFile> file = open();
    for (;; t += 4) {
      const std::size_t got = file->readAt(t, bytes, 4);
      if (isTag(bytes, got, "FRAC") || got == 0) {
        break;
      }
    }
  }
  const std::int64_t n = (t - 32) / 36 + 1;

  // Pass 2: the count of "!IGM" blocks from offset 0 on, then the figures of block n.
  std::unique_ptr<ReferenceFile> file = open();
  std::int64_t count = 0;
  std::int64_t m = 0;
  for (std::int64_t s = 0;; s += 4) {
    const std::size_t got = file->readAt(s, bytes, 4);
    if (isTag(bytes, got, "!IGM") && ++count == n) {
      m = s;
      break;
    }
    if (got == 0) {
      return CarReadOutcome{platform::kReadPastEnd, {}};
    }
  }
  CarReadOutcome outcome;
  const std::int64_t distances[] = {4, 60, 64, 68, 72};
  for (std::size_t i = 0; i < 5; ++i) {
    if (file->readAt(m + distances[i], bytes, 4) != 4) {
      return CarReadOutcome{platform::kReadPastEnd, {}};
    }
    outcome.figures[i] = littleEndian(bytes);
  }
  return outcome;
}

}  // namespace reference_detail

// The outcome of reading the car file that open opens, each time afresh.
inline CarReadOutcome ReferenceReadCarSpec(const ReferenceOpener& open) {
  try {
    return reference_detail::read(open);
  } catch (const platform::ProgramError& error) {
    return CarReadOutcome{error.number(), {}};
  }
}

}  // namespace testing_support
