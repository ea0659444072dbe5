// The fold both systems share for plain ASCII names, which need no decoding: letters to lower
// case, everything else as it is.
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline void appendAsciiFolded(std::string& out, std::string_view name) {
  for (char c : name) {
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
  }
}

inline bool isAscii(std::string_view name) {
  for (char c : name) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      return false;
    }
  }
  return true;
}

}  // namespace platform
