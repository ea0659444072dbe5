// The longest name a folder's file system takes, so that a name from outside the program that
// no file could bear is refused before anything is written.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// True when a file of this bare name could exist in folder as far as its length goes: on POSIX
// the folder's own limit in bytes, on Windows 255 UTF-16 units.
bool nameLengthFits(const std::string& folder, std::string_view name);

}  // namespace platform
