/*
 * Turns a car file into five figures and those figures into one line of text. The block search
 * gives the offset of a tag, one read from there fetches the whole block, and the figures are
 * picked out of it at fixed distances. They stay raw bits until FormatFigure writes them. Both
 * ways of opening a file end in readOpenFile, so they differ only in how the name is looked up.
 */
#include "paddock/car_spec/car_spec_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "paddock/car_spec/figure_format.h"
#include "platform/errors/program_error.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"

namespace paddock {
namespace {

// The bits of the float stored little-endian at offset in block.
std::uint32_t figureAt(const std::array<unsigned char, kFigureBlockSize>& block,
                       std::int64_t offset) {
  const auto at = static_cast<std::size_t>(offset);
  // Each byte is widened to unsigned first, so a top byte of 0x80 or more never shifts into an
  // int's sign bit. The bytes 00 40 4E 45 give 0x454E4000, the float 3300.
  return std::uint32_t{block[at]} | (std::uint32_t{block[at + 1]} << 8) |
         (std::uint32_t{block[at + 2]} << 16) | (std::uint32_t{block[at + 3]} << 24);
}

// The figures are read as one piece; a block that ends early is the end-of-file read error,
// as it would be at the first figure that the file cuts short.
CarSpec readFigures(CarBytes& bytes, std::int64_t blockOffset, std::int64_t offsetLimit) {
  std::array<unsigned char, kFigureBlockSize> block{};
  // A block opening at 2^31 − 72 has 72 bytes left, fewer than 76, and is refused without a read.
  const std::int64_t available = std::min(offsetLimit, kCarOffsetLimit) - blockOffset;
  if (available < kFigureBlockSize ||
      bytes.readAt(blockOffset, block.data(), block.size()) != block.size()) {
    throw platform::fileErrorFromNumber(platform::kReadPastEnd);
  }
  return CarSpec{figureAt(block, kWeightDistance), figureAt(block, kPowerDistance),
                 figureAt(block, kPowerRpmDistance), figureAt(block, kTorqueDistance),
                 figureAt(block, kTorqueRpmDistance)};
}

}  // namespace

CarSpec readCarSpecFromBytes(CarBytes& bytes, const BlockSearchTuning& tuning) {
  const std::optional<std::int64_t> block = findFigureBlock(bytes, tuning);
  if (!block) {
    throw platform::fileErrorFromNumber(platform::kReadPastEnd);
  }
  return readFigures(bytes, *block, tuning.offsetLimit);
}

namespace {

CarSpec readOpenFile(platform::File file) {
  FileCarBytes bytes(file);
  const CarSpec carSpec = readCarSpecFromBytes(bytes);
  file.close();
  return carSpec;
}

}  // namespace

CarSpec ReadCarSpec(std::string_view folder, std::string_view name) {
  return readOpenFile(platform::File::open(folder, name, platform::File::Access::Read));
}

CarSpec ReadListedCarSpec(std::string_view folder, std::string_view name) {
  // The optional keeps only the opening inside the try: an error while reading is never taken for
  // a missing name.
  std::optional<platform::File> file;
  try {
    file.emplace(platform::File::openListed(folder, name, platform::File::Access::Read));
  } catch (const platform::ProgramError& error) {
    if (error.number() != platform::kFileNotFound) {
      throw;
    }
    return ReadCarSpec(folder, name);  // renamed behind the listing, perhaps only in case
  }
  return readOpenFile(std::move(*file));
}

std::string FormatCarSpec(const CarSpec& carSpec, char decimalSeparator) {
  std::string text = "Weight: " + FormatFigure(carSpec.Weight, decimalSeparator);
  text += "lb, Power: " + FormatFigure(carSpec.Power, decimalSeparator);
  text += " hp at " + FormatFigure(carSpec.PowerRpm, decimalSeparator);
  text += " rpm, Torque: " + FormatFigure(carSpec.Torque, decimalSeparator);
  text += " lb-ft at " + FormatFigure(carSpec.TorqueRpm, decimalSeparator);
  return text + " rpm.";
}

std::optional<std::string> carSummary(std::string_view folder, std::string_view caption,
                                      char decimalSeparator) {
  // Asked first so that a missing file gives nothing instead of an error; one that vanishes before
  // the read still throws.
  if (!platform::fileExists(folder, caption)) {
    return std::nullopt;
  }
  return FormatCarSpec(ReadCarSpec(folder, caption), decimalSeparator);
}

}  // namespace paddock
