// Long lists in a message box: a box of a thousand lines helps no one, so a list names its first
// entries, one a line, and counts the rest.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace paddock {

inline constexpr std::size_t kLinesShown = 12;

// "\n    first" ... "\n    twelfth" "\n    ... and N more".
std::string listedLines(const std::vector<std::string>& lines);

}  // namespace paddock
