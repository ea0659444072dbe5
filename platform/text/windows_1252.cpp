/*
 * Reads bytes as Windows-1252 and writes them as UTF-8, either throughout or just where decodeUtf8
 * finds no valid sequence; both conversions take their characters from windows1252Character.
 */
#include "platform/text/windows_1252.h"

#include <array>

#include "platform/text/utf8.h"

namespace platform {
namespace {

// 0x80 to 0x9F; the rest of the upper half is Latin-1.
constexpr std::array<char32_t, 32> kUpperControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t windows1252Character(unsigned char byte) {
  // Byte 0x80 takes entry 0, U+20AC, while 0xE9 lies outside the table and is its own code,
  // U+00E9.
  return byte >= 0x80 && byte < 0xA0 ? kUpperControls[byte - 0x80] : char32_t{byte};
}

std::string windows1252ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (char byte : bytes) {
    appendUtf8(text, windows1252Character(static_cast<unsigned char>(byte)));
  }
  return text;
}

std::string utf8WithWindows1252Bytes(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (std::optional<char32_t> code = decodeUtf8(bytes, pos)) {
      appendUtf8(text, *code);
    } else {
      // A failed decode leaves pos where it was, so the increment here is what moves the loop on.
      // Just one byte is consumed: after a stray 0xE9 the next byte is tried as UTF-8 afresh.
      appendUtf8(text, windows1252Character(static_cast<unsigned char>(bytes[pos++])));
    }
  }
  return text;
}

}  // namespace platform
