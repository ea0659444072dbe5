/*
 * Judges an entry by its name alone, without touching the disk. The path check runs whole-path
 * tests first, then splits the path and tests each part; the first test that fails gives the
 * reason. The refusing check and the splitting that drops empty parts share one splitter, so both
 * see the same parts. Nothing here keeps state.
 */
#include "paddock/packs/entry_names.h"

#include <algorithm>
#include <array>

#include "platform/text/ascii_folding.h"

namespace paddock::packs {
namespace {

// The length test comes first because the subtraction below would wrap around for a name shorter
// than the ending.
bool endsWithIgnoringCase(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size()) {
    return false;
  }
  std::string_view tail = name.substr(name.size() - ending.size());
  return std::equal(tail.begin(), tail.end(), ending.begin(), [](char a, char b) {
    return platform::asciiFolded(a) == platform::asciiFolded(b);
  });
}

bool isSeparator(char c) {
  return c == '/' || c == '\\';
}

// Windows gives these names to devices, with any extension, so that "nul.car" opens no file.
bool isReservedName(std::string_view part) {
  static constexpr std::array<std::string_view, 4> kPlain = {"con", "prn", "aux", "nul"};
  // Only what precedes the first dot counts, and blanks before that dot are dropped: "NUL
  // .tar.car" gives "NUL ", then "NUL", then "nul", which is reserved.
  std::string_view base = part.substr(0, part.find('.'));
  while (!base.empty() && base.back() == ' ') {
    base.remove_suffix(1);
  }
  std::string lower;
  for (char c : base) {
    lower += platform::asciiFolded(c);
  }
  if (std::find(kPlain.begin(), kPlain.end(), lower) != kPlain.end()) {
    return true;
  }
  // Exactly one digit may follow: "com1" is reserved, "com10" is an ordinary name.
  return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) &&
         lower[3] >= '0' && lower[3] <= '9';
}

bool hasControlCharacter(std::string_view path) {
  return std::any_of(path.begin(), path.end(), [](char c) {
    // Where char is signed, the bytes of non-ASCII UTF-8 text are negative and would pass for
    // control characters without this cast.
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// The characters besides the separators that Windows refuses in a name.
bool hasForbiddenCharacter(std::string_view part) {
  return part.find_first_of("<>:\"|?*") != std::string_view::npos;
}

bool hasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

std::vector<std::string_view> allParts(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // The loop runs one step past the last character to push the final part. Empty parts are kept:
  // "a//b/" gives "a", "", "b", "".
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || isSeparator(path[i])) {
      parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::optional<Reason> partRefusal(std::string_view part) {
  if (part == "..") {
    return Reason::Climbs;
  }
  // These parts name no file of their own and pathParts drops them; returning here also keeps
  // back() below off an empty part.
  if (part.empty() || part == ".") {
    return std::nullopt;
  }
  // Windows strips these endings, so the name written would differ from the one checked.
  if (part.back() == '.' || part.back() == ' ') {
    return Reason::TrailingDotOrBlank;
  }
  if (hasForbiddenCharacter(part)) {
    return Reason::ForbiddenCharacter;
  }
  if (isReservedName(part)) {
    return Reason::ReservedName;
  }
  return std::nullopt;
}

}  // namespace

EntryRole roleOfName(std::string_view bareName) {
  if (endsWithIgnoringCase(bareName, ".car") || endsWithIgnoringCase(bareName, ".cat")) {
    return EntryRole::Car;
  }
  return endsWithIgnoringCase(bareName, ".jpg") ? EntryRole::Picture : EntryRole::Other;
}

std::vector<std::string> pathParts(std::string_view path) {
  std::vector<std::string> parts;
  for (std::string_view part : allParts(path)) {
    if (!part.empty() && part != ".") {
      parts.emplace_back(part);
    }
  }
  return parts;
}

// The order matters only for the words the player reads: the most telling reason first.
std::optional<Reason> pathRefusal(std::string_view path) {
  if (hasControlCharacter(path)) {
    return Reason::ControlCharacter;
  }
  if (hasDriveLetter(path)) {
    return Reason::DriveLetter;
  }
  if (!path.empty() && isSeparator(path.front())) {
    return Reason::AbsolutePath;
  }
  std::vector<std::string_view> parts = allParts(path);
  // Looked for in all parts before any other test of a part, so "a?/../b" is refused for climbing,
  // not for its question mark.
  for (std::string_view part : parts) {
    if (part == "..") {
      return Reason::Climbs;
    }
  }
  for (std::string_view part : parts) {
    if (std::optional<Reason> refusal = partRefusal(part)) {
      return refusal;
    }
  }
  return std::nullopt;
}

std::string_view stemOf(std::string_view bareName) {
  // A name that starts with its only dot, such as ".car", has an empty stem.
  std::size_t dot = bareName.rfind('.');
  return dot == std::string_view::npos ? bareName : bareName.substr(0, dot);
}

}  // namespace paddock::packs
