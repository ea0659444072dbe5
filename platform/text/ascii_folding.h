// The fold both systems share for plain ASCII names, which need no decoding: letters to lower
// case, everything else as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline char asciiFolded(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

inline void appendAsciiFolded(std::string& out, std::string_view name) {
  for (char c : name) {
    out += asciiFolded(c);
  }
}

// Appends name folded and returns true when it is plain ASCII; otherwise appends nothing and
// returns false. One pass that folds and checks at once, written in place: a folder scan folds
// every name, and most names are plain ASCII.
inline bool appendFoldedIfAscii(std::string& out, std::string_view name) {
  std::size_t at = out.size();
  out.resize(at + name.size());
  char* folded = out.data() + at;
  unsigned char seen = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    seen |= static_cast<unsigned char>(name[i]);
    folded[i] = asciiFolded(name[i]);
  }
  if (seen >= 0x80) {
    out.resize(at);
    return false;
  }
  return true;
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
