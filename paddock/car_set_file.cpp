#include "paddock/car_set_file.h"

#include <algorithm>
#include <array>

#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_names.h"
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

// Calls visit with each line of a text without NUL bytes, by the rules of parseSetLines.
template <typename Visit>
void forEachLine(std::string_view text, Visit visit) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && !isLineEnd(text[end])) {
      ++end;
    }
    visit(text.substr(pos, end - pos));
    pos = end;
    if (pos < text.size() && text[pos] == '\r') {
      ++pos;
    }
    if (pos < text.size() && text[pos] == '\n') {
      ++pos;
    }
  }
}

platform::FileError setFileRefused(const std::string& message) {
  return platform::FileError(kSetFileRefused, message);
}

// The text of an open set file up to its first NUL byte. A line is measured as the text arrives,
// so that one endless line is refused at its 256th byte rather than after the whole file.
std::string readSetText(platform::File& file, const std::string& path) {
  std::string text;
  std::array<char, 65536> chunk;
  std::size_t lineLength = 0;
  while (text.size() <= kLargestSetFile) {
    std::size_t wanted = std::min(chunk.size(), kLargestSetFile + 1 - text.size());
    std::size_t got = file.readSome(chunk.data(), wanted);
    std::string_view piece = beforeNul(std::string_view(chunk.data(), got));
    for (char c : piece) {
      lineLength = isLineEnd(c) ? 0 : lineLength + 1;
      if (lineLength > kLongestSetLine) {
        throw setFileRefused(SetLineTooLongMessage(path));
      }
    }
    text.append(piece);
    if (piece.size() < wanted) {
      return text;  // the end of the file, or its first NUL
    }
  }
  throw setFileRefused(SetFileTooLargeMessage(path));
}

std::size_t lineCount(std::string_view text) {
  std::size_t count = 0;
  forEachLine(text, [&count](std::string_view) { ++count; });
  return count;
}

}  // namespace

std::string SetFileTooLargeMessage(std::string_view path) {
  return "The car set " + std::string(path) + " is too large!";
}

std::string SetLineTooLongMessage(std::string_view path) {
  return "The car set " + std::string(path) + " holds a line too long for a car name!";
}

std::vector<std::string> parseSetLines(std::string_view text) {
  std::vector<std::string> lines;
  forEachLine(beforeNul(text), [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string formatSet(const std::vector<std::string>& names) {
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

std::vector<std::string> readSetFile(const std::string& path) {
  platform::File file = openSetFile(path);
  std::string text = readSetText(file, path);
  file.close();
  // Counted before any line is kept: a file of line ends alone would otherwise make millions of
  // empty names.
  if (lineCount(text) > kMostSetLines) {
    throw setFileRefused(SetFileTooLargeMessage(path));
  }
  return parseSetLines(text);
}

bool IsSetFileName(std::string_view name) {
  return platform::hasExtension(name, kSetExtension);
}

void writeSetFile(const std::string& path, const std::vector<std::string>& names) {
  if (!IsSetFileName(platform::bareName(path))) {
    throw platform::streamCannotCreate(path);
  }
  platform::replaceFileContents(path, formatSet(names), IsSetFileName);
}

}  // namespace paddock
