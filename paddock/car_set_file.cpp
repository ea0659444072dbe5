#include "paddock/car_set_file.h"

#include <algorithm>
#include <array>

#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/replace_file.h"

namespace paddock {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// The text up to its first NUL byte, which ends it.
std::string_view beforeNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

platform::File openSetFile(const std::string& path) {
  try {
    return platform::File::open("", path, platform::File::Access::Read);
  } catch (const platform::FileError&) {
    throw platform::streamCannotOpen(path);
  }
}

}  // namespace

std::vector<std::string> ParseSetLines(std::string_view text) {
  text = beforeNul(text);
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && !isLineEnd(text[end])) {
      ++end;
    }
    lines.emplace_back(text.substr(pos, end - pos));
    pos = end;
    if (pos < text.size() && text[pos] == '\r') {
      ++pos;
    }
    if (pos < text.size() && text[pos] == '\n') {
      ++pos;
    }
  }
  return lines;
}

std::string FormatSet(const std::vector<std::string>& names) {
  std::size_t size = 0;
  for (const std::string& name : names) {
    size += name.size() + kLineEnd.size();
  }
  std::string text;
  text.reserve(size);
  for (const std::string& name : names) {
    text += name;
    text += kLineEnd;
  }
  return text;
}

std::vector<std::string> ReadSetFile(const std::string& path) {
  platform::File file = openSetFile(path);
  std::string text;
  std::array<char, 65536> chunk;
  // The whole file: the rules of its text, the first NUL ending it among them, are the parser's.
  while (std::size_t got = file.readSome(chunk.data(), chunk.size())) {
    text.append(chunk.data(), got);
    if (got < chunk.size()) {
      break;
    }
  }
  file.close();
  return ParseSetLines(text);
}

bool IsSetFileName(std::string_view name) {
  if (name.size() < kSetExtension.size()) {
    return false;
  }
  std::string_view extension = name.substr(name.size() - kSetExtension.size());
  return std::equal(extension.begin(), extension.end(), kSetExtension.begin(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

void WriteSetFile(const std::string& path, const std::vector<std::string>& names) {
  platform::replaceFileContents(path, FormatSet(names), IsSetFileName);
}

}  // namespace paddock
