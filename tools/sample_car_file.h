// Car files for the sample game folder: the bytes the car manager's performance reader looks
// for, padded to the size of a real car file.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tools {

struct CarFigures {
  float weight;  // lb
  float power;   // hp
  float powerRpm;
  float torque;  // lb-ft
  float torqueRpm;
};

// "!IGM" at offset 0 with the figures at 4, 60, 64, 68 and 72 from it, "FRAC" at 32, the title
// after the figures, and filler of bytes above 0x7F up to size, so that no other tag can ever
// stand at a multiple of 4.
std::vector<unsigned char> makeCarFile(const CarFigures& figures, std::string_view title,
                                       std::size_t size);

// The offsets, multiples of 4, at which a 4-byte tag ("!IGM" or "FRAC") stands.
std::vector<std::size_t> tagOffsets(const std::vector<unsigned char>& bytes, std::string_view tag);

}  // namespace tools
