// The longest name a folder's file system takes, so that a name from outside the program that
// no file could bear is refused before anything is written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Asked of the folder once, kept for every name checked against it.
class NameLimit {
 public:
  explicit NameLimit(const std::string& folder);

  // True when a file of this bare name could exist in the folder as far as its length goes: on
  // POSIX the folder's own limit in bytes, on Windows 255 UTF-16 units.
  bool fits(std::string_view name) const;

 private:
  std::size_t longest_;
};

}  // namespace platform
