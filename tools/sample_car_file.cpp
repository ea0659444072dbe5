/*
 * Builds the bytes of a car file in memory and finds the 4-byte tags in such bytes. makeCarFile
 * covers the whole buffer with filler first, writes tags, figures and title over it, then runs
 * tagOffsets on the result to check that each tag stands only where it belongs. The figures'
 * offsets come from the reader's own header, so both sides share one layout.
 */
#include "tools/sample_car_file.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "paddock/car_spec/car_spec_reader.h"

namespace tools {
namespace {

constexpr std::size_t kTitleOffset = 80;

void putTag(std::vector<unsigned char>& bytes, std::size_t offset, std::string_view tag) {
  std::memcpy(&bytes[offset], tag.data(), 4);
}

// The lowest byte goes first whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
void putLittleEndian(std::vector<unsigned char>& bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
  }
}

void putFloat(std::vector<unsigned char>& bytes, std::size_t offset, float value) {
  putLittleEndian(bytes, offset, std::bit_cast<std::uint32_t>(value));
}

// Bytes above 0x7F, different for every title, standing for the rest of the car's data.
void fillWithHighBytes(std::vector<unsigned char>& bytes, std::string_view title) {
  std::uint32_t state = 2166136261u;
  for (char c : title) {
    state = (state ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  for (unsigned char& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    // The set top bit keeps filler from matching a tag, whose characters are all below 0x80.
    byte = static_cast<unsigned char>(0x80 | (state >> 24));
  }
}

}  // namespace

std::vector<unsigned char> makeCarFile(const CarFigures& figures, std::string_view title,
                                       std::size_t size) {
  // The title's length stands at 76 and its text at 80, with at least 4 bytes of filler behind:
  // "Viper GTS" needs 93 bytes.
  if (size < kTitleOffset + 4 + title.size()) {
    throw std::invalid_argument("car file too small for its title");
  }
  std::vector<unsigned char> bytes(size);
  fillWithHighBytes(bytes, title);
  putTag(bytes, 0, "!IGM");
  putFloat(bytes, paddock::kWeightDistance, figures.weight);
  putTag(bytes, 32, "FRAC");
  putFloat(bytes, paddock::kPowerDistance, figures.power);
  putFloat(bytes, paddock::kPowerRpmDistance, figures.powerRpm);
  putFloat(bytes, paddock::kTorqueDistance, figures.torque);
  putFloat(bytes, paddock::kTorqueRpmDistance, figures.torqueRpm);
  putLittleEndian(bytes, kTitleOffset - 4, static_cast<std::uint32_t>(title.size()));
  std::memcpy(&bytes[kTitleOffset], title.data(), title.size());
  for (std::string_view tag : {"!IGM", "FRAC"}) {
    // The figures, length or title can still form a tag: a title starting with "FRAC" is also
    // found at 80, so the lists differ.
    if (tagOffsets(bytes, tag) != std::vector<std::size_t>{tag == "!IGM" ? 0u : 32u}) {
      throw std::invalid_argument("figures or title form a tag: " + std::string(title));
    }
  }
  return bytes;
}

std::vector<std::size_t> tagOffsets(const std::vector<unsigned char>& bytes, std::string_view tag) {
  std::vector<std::size_t> offsets;
  // Adding to offset, not subtracting from the unsigned size, gives buffers under 4 bytes an empty
  // list.
  for (std::size_t offset = 0; offset + 4 <= bytes.size(); offset += 4) {
    if (std::memcmp(&bytes[offset], tag.data(), 4) == 0) {
      offsets.push_back(offset);
    }
  }
  return offsets;
}

}  // namespace tools
