/*
 * Windows naming rules: three accepted separators, and trailing blanks and dots dropped.
 */
#include "platform/files/file_names.h"

namespace platform {

bool isFolderSeparator(char c) {
  return c == '\\' || c == '/' || c == ':';
}

char folderSeparator() {
  return '\\';
}

std::string_view nameAsStored(std::string_view name) {
  std::size_t kept = name.find_last_not_of(" .");
  // "a.txt. " keeps 5 characters; only blanks and dots leave none.
  return name.substr(0, kept == std::string_view::npos ? 0 : kept + 1);
}

}  // namespace platform
