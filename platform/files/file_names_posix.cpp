/*
 * POSIX naming rules: one separator, and names stored byte for byte.
 */
#include "platform/files/file_names.h"

namespace platform {

bool isFolderSeparator(char c) {
  return c == '/';
}

char folderSeparator() {
  return '/';
}

std::string_view nameAsStored(std::string_view name) {
  return name;
}

}  // namespace platform
