/*
 * Accepts three folder separators but always writes the backslash itself.
 */
#include "platform/file_names.h"

namespace platform {

bool isFolderSeparator(char c) {
  return c == '\\' || c == '/' || c == ':';
}

char folderSeparator() {
  return '\\';
}

}  // namespace platform
