// Feeds any bytes to the set reader: a set file is shared between players and can hold
// anything. Checks that no line keeps a line end or a NUL, that the lines put back together
// give the text up to its first NUL with every line end as one, and that a saved set reads back
// as the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "paddock/car_set_file.h"

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// The text before its first NUL, with CR LF, a lone CR and a lone LF each made one LF, and a
// last line without a line end given one.
std::string withOneLineEnd(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      result += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;
      }
    } else {
      result += text[i];
    }
  }
  if (!result.empty() && result.back() != '\n') {
    result += '\n';
  }
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines = paddock::parseSetLines(text);

  std::string joined;
  for (const std::string& line : lines) {
    check(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    joined += line;
    joined += '\n';
  }
  check(joined == withOneLineEnd(text));
  check(paddock::parseSetLines(paddock::formatSet(lines)) == lines);
  return 0;
}
