// The car performance reader: the five figures read out of a car file, and the summary text
// that the car picture's click shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "paddock/car_spec/car_block_search.h"
#include "paddock/car_spec/car_bytes.h"

namespace paddock {

// Each figure is a 32-bit float stored little-endian in the car file. The fields hold its IEEE 754
// bits, never a float, from the file to the figure's text: on 32-bit x86 a float copied, passed
// or returned goes through an x87 register (unoptimised builds put every float there), which
// turns a signalling NaN quiet, and its floating-point error would be lost.
struct CarSpec {
  std::uint32_t Weight = 0;     // lb
  std::uint32_t Power = 0;      // hp
  std::uint32_t PowerRpm = 0;   // rpm
  std::uint32_t Torque = 0;     // lb-ft
  std::uint32_t TorqueRpm = 0;  // rpm
};

// Where the figures lie from the first byte of their block's "!IGM" tag, and the bytes a block
// must hold from there on.
inline constexpr std::int64_t kWeightDistance = 4;
inline constexpr std::int64_t kPowerDistance = 60;
inline constexpr std::int64_t kPowerRpmDistance = 64;
inline constexpr std::int64_t kTorqueDistance = 68;
inline constexpr std::int64_t kTorqueRpmDistance = 72;
inline constexpr std::int64_t kFigureBlockSize = 76;

// Reads the figures of the car file name (which may hold a folder part), resolved within folder
// without regard to case. The file is only read, and is closed on every path. A failure throws
// platform::ProgramError with its Windows number: 2 for a missing file, 5 for a folder or a file
// that may not be read, 100 when the file holds too few blocks or ends inside the figures.
CarSpec ReadCarSpec(std::string_view folder, std::string_view name);

// The same for a name spelt exactly as the folder's listing gives it, as a window that shows the
// listing reads its cars: the file is opened by that name without the lookup without regard to
// case, which is made only when the name has gone since the listing. The figures and the
// errors are those of ReadCarSpec.
CarSpec ReadListedCarSpec(std::string_view folder, std::string_view name);

// The same over bytes from any source; ReadCarSpec reads a file this way.
CarSpec readCarSpecFromBytes(CarBytes& bytes, const BlockSearchTuning& tuning = {});

// "Weight: 3300lb, Power: 450 hp at 6000 rpm, Torque: 480 lb-ft at 4500 rpm." Throws the
// floating-point error for a figure that is a signalling NaN.
std::string FormatCarSpec(const CarSpec& carSpec, char decimalSeparator);

// What a click on the car picture shows for the caption that names the last selected car:
// nothing when no file of that name exists in folder (no car selected, an empty caption, a
// conflict caption, a folder), else the summary of the car's figures. File errors and the
// floating-point error are thrown.
std::optional<std::string> carSummary(std::string_view folder, std::string_view caption,
                                      char decimalSeparator);

}  // namespace paddock
