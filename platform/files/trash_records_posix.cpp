#include <unistd.h>

#include <cerrno>

#include "platform/files/trash_records.h"

namespace platform {

// A trash directory holds files/NAME and, beside it, info/NAME.trashinfo.
void dropTrashRecord(const std::string& trashedPath) {
  constexpr std::string_view kFiles = "/files/";
  std::size_t slash = trashedPath.rfind('/');
  if (slash == std::string::npos || slash + 1 == trashedPath.size() || slash + 1 < kFiles.size() ||
      trashedPath.compare(slash + 1 - kFiles.size(), kFiles.size(), kFiles) != 0) {
    return;
  }
  std::string trashFolder = trashedPath.substr(0, slash + 1 - kFiles.size());
  ::unlink((trashFolder + "/info/" + trashedPath.substr(slash + 1) + ".trashinfo").c_str());
}

bool lastRenameCrossedDisks() {
  return errno == EXDEV;
}

}  // namespace platform
