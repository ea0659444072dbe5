/*
 * Folder separator rules for POSIX, where only the slash counts.
 */
#include "platform/file_names.h"

namespace platform {

bool isFolderSeparator(char c) {
  return c == '/';
}

char folderSeparator() {
  return '/';
}

}  // namespace platform
