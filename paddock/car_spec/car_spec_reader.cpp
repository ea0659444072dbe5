#include "paddock/car_spec/car_spec_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "paddock/car_spec/figure_format.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_system.h"

namespace paddock {
namespace {

// The float stored little-endian at offset in block, kept as its bits until it is a float.
float figureAt(const std::array<unsigned char, kFigureBlockSize>& block, std::int64_t offset) {
  const auto at = static_cast<std::size_t>(offset);
  const std::uint32_t bits = std::uint32_t{block[at]} | (std::uint32_t{block[at + 1]} << 8) |
                             (std::uint32_t{block[at + 2]} << 16) |
                             (std::uint32_t{block[at + 3]} << 24);
  return std::bit_cast<float>(bits);
}

// The figures are read as one piece; a block that ends early is the end-of-file read error,
// as it would be at the first figure that the file cuts short.
CarSpec readFigures(CarBytes& bytes, std::int64_t blockOffset, std::int64_t offsetLimit) {
  std::array<unsigned char, kFigureBlockSize> block{};
  const std::int64_t available = std::min(offsetLimit, kCarOffsetLimit) - blockOffset;
  if (available < kFigureBlockSize ||
      bytes.readAt(blockOffset, block.data(), block.size()) != block.size()) {
    throw platform::fileErrorFromNumber(platform::kReadPastEnd);
  }
  return CarSpec{figureAt(block, kWeightDistance), figureAt(block, kPowerDistance),
                 figureAt(block, kPowerRpmDistance), figureAt(block, kTorqueDistance),
                 figureAt(block, kTorqueRpmDistance)};
}

std::string figureText(float figure, char decimalSeparator) {
  return formatFigureBits(std::bit_cast<std::uint32_t>(figure), decimalSeparator);
}

}  // namespace

CarSpec readCarSpecFromBytes(CarBytes& bytes, const BlockSearchTuning& tuning) {
  const std::optional<std::int64_t> block = findFigureBlock(bytes, tuning);
  if (!block) {
    throw platform::fileErrorFromNumber(platform::kReadPastEnd);
  }
  return readFigures(bytes, *block, tuning.offsetLimit);
}

CarSpec ReadCarSpec(std::string_view folder, std::string_view name) {
  platform::File file = platform::File::open(folder, name, platform::File::Access::Read);
  FileCarBytes bytes(file);
  const CarSpec carSpec = readCarSpecFromBytes(bytes);
  file.close();
  return carSpec;
}

std::string FormatCarSpec(const CarSpec& carSpec, char decimalSeparator) {
  std::string text = "Weight: " + figureText(carSpec.Weight, decimalSeparator);
  text += "lb, Power: " + figureText(carSpec.Power, decimalSeparator);
  text += " hp at " + figureText(carSpec.PowerRpm, decimalSeparator);
  text += " rpm, Torque: " + figureText(carSpec.Torque, decimalSeparator);
  text += " lb-ft at " + figureText(carSpec.TorqueRpm, decimalSeparator);
  return text + " rpm.";
}

std::optional<std::string> carSummary(std::string_view folder, std::string_view caption,
                                      char decimalSeparator) {
  if (!platform::fileExists(folder, caption)) {
    return std::nullopt;
  }
  return FormatCarSpec(ReadCarSpec(folder, caption), decimalSeparator);
}

}  // namespace paddock
