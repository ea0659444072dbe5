/*
 * Splits and joins paths purely as text, never touching the disk; what counts as a separator comes
 * from the platform's isFolderSeparator.
 */
#include "platform/files/file_names.h"

#include <algorithm>

#include "platform/text/ascii_folding.h"

namespace platform {
namespace {

std::size_t afterLastSeparator(std::string_view path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (isFolderSeparator(path[i - 1])) {
      return i;
    }
  }
  return 0;
}

}  // namespace

std::string bareName(std::string_view path) {
  return std::string(path.substr(afterLastSeparator(path)));
}

std::string replaceExtension(std::string_view name, std::string_view newExtension) {
  std::size_t nameStart = afterLastSeparator(name);
  std::size_t dot = name.rfind('.');
  // A dot inside a folder name does not count: in "archive.d/notes" the dot is at 7 and the name
  // starts at 10, so ".txt" is appended to the whole.
  std::size_t keep = (dot != std::string_view::npos && dot >= nameStart) ? dot : name.size();
  std::string result(name.substr(0, keep));
  result += newExtension;
  return result;
}

bool hasExtension(std::string_view name, std::string_view extension) {
  // The size test comes first, as a shorter name would put the start of the comparison before its
  // beginning.
  return name.size() >= extension.size() &&
         std::equal(extension.begin(), extension.end(), name.end() - extension.size(),
                    [](char wanted, char c) { return asciiFolded(wanted) == asciiFolded(c); });
}

std::string joinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) {
    return std::string(name);
  }
  std::string result(folder);
  if (!isFolderSeparator(result.back())) {
    result += folderSeparator();
  }
  result += name;
  return result;
}

}  // namespace platform
