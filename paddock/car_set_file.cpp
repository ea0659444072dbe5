#include "paddock/car_set_file.h"

#include <algorithm>
#include <array>

#include "platform/errors/program_error.h"
#include "platform/files/file.h"
#include "platform/files/file_names.h"
#include "platform/files/replace_file.h"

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
  } catch (const platform::ProgramError&) {
    throw platform::streamCannotOpen(path);
  }
}

platform::ProgramError setFileRefused(const std::string& message) {
  return platform::ProgramError(kSetFileRefused, message);
}

// Splits a text into lines as it arrives, piece by piece: a line ends at CR LF, a lone CR or a
// lone LF, also where a CR LF is cut between two pieces. Calls onLine with each finished line;
// onByte with the length of the line so far after each byte of it.
class LineSplitter {
 public:
  template <typename OnLine>
  void feed(std::string_view piece, OnLine onLine) {
    for (char c : piece) {
      bool lfOfCrLf = c == '\n' && afterCr_;
      afterCr_ = c == '\r';
      if (lfOfCrLf) {
        continue;
      }
      if (isLineEnd(c)) {
        onLine(std::move(line_));
        line_.clear();
        open_ = false;
      } else {
        line_ += c;
        open_ = true;
      }
    }
  }

  // The last line, when it has no line end.
  template <typename OnLine>
  void finish(OnLine onLine) {
    if (open_) {
      onLine(std::move(line_));
    }
    line_.clear();
    open_ = false;
  }

  std::size_t openLineLength() const { return line_.size(); }

 private:
  std::string line_;
  bool open_ = false;
  bool afterCr_ = false;
};

// Keeps the lines of a set file, refusing it as soon as it goes beyond a limit: an endless line
// at its 256th byte, a flood of lines at the first one too many, before either takes memory.
class SetLines {
 public:
  explicit SetLines(const std::string& path) : path_(path) {}

  void feed(std::string_view piece) {
    bytes_ += piece.size();
    if (bytes_ > kLargestSetFile) {
      throw setFileRefused(SetFileTooLargeMessage(path_));
    }
    splitter_.feed(piece, [this](std::string line) { keep(std::move(line)); });
    if (splitter_.openLineLength() > kLongestSetLine) {
      throw setFileRefused(SetLineTooLongMessage(path_));
    }
  }

  std::vector<std::string> finish() {
    splitter_.finish([this](std::string line) { keep(std::move(line)); });
    return std::move(lines_);
  }

 private:
  void keep(std::string line) {
    if (line.size() > kLongestSetLine) {
      throw setFileRefused(SetLineTooLongMessage(path_));
    }
    if (lines_.size() == kMostSetLines) {
      throw setFileRefused(SetFileTooLargeMessage(path_));
    }
    lines_.push_back(std::move(line));
  }

  const std::string& path_;
  LineSplitter splitter_;
  std::vector<std::string> lines_;
  std::size_t bytes_ = 0;
};

}  // namespace

std::string SetFileTooLargeMessage(std::string_view path) {
  return "The car set " + std::string(path) + " is too large!";
}

std::string SetLineTooLongMessage(std::string_view path) {
  return "The car set " + std::string(path) + " holds a line too long for a car name!";
}

std::vector<std::string> parseSetLines(std::string_view text) {
  std::vector<std::string> lines;
  LineSplitter splitter;
  auto keep = [&lines](std::string line) { lines.push_back(std::move(line)); };
  splitter.feed(beforeNul(text), keep);
  splitter.finish(keep);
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

std::optional<std::vector<std::string>> readSetFile(const std::string& path,
                                                    platform::Progress& progress) {
  platform::File file = openSetFile(path);
  const auto size = static_cast<std::uint64_t>(std::max<std::int64_t>(file.size(), 0));
  SetLines lines(path);
  std::array<char, 65536> chunk;
  std::uint64_t done = 0;
  for (;;) {
    std::size_t got = file.readSome(chunk.data(), chunk.size());
    std::string_view piece = beforeNul(std::string_view(chunk.data(), got));
    lines.feed(piece);
    done += got;
    if (piece.size() < chunk.size()) {
      break;  // the end of the file, or its first NUL
    }
    if (!progress.advance(done, std::max(size, done))) {
      return std::nullopt;
    }
  }
  file.close();
  progress.advance(done, done);
  return lines.finish();
}

std::vector<std::string> readSetFile(const std::string& path) {
  platform::NoProgress unwatched;
  return *readSetFile(path, unwatched);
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
