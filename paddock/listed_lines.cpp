/*
 * Puts a line break and indent before each shown line: 15 lines give twelve and "... and 3 more",
 * none gives empty text.
 */
#include "paddock/listed_lines.h"

namespace paddock {

std::string listedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < kLinesShown; ++i) {
    text += "\n    " + lines[i];
  }
  if (lines.size() > kLinesShown) {
    text += "\n    ... and " + std::to_string(lines.size() - kLinesShown) + " more";
  }
  return text;
}

}  // namespace paddock
