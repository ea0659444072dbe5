#include <windows.h>

#include "platform/files/file_names.h"
#include "platform/files/trash_records.h"
#include "platform/text/wide_names_win32.h"

namespace platform {

// The Recycle Bin keeps "$R..." with its record "$I..." beside it; a Recycle Bin kept in the
// freedesktop layout (as Wine keeps it) holds files\NAME with info\NAME.trashinfo.
void dropTrashRecord(const std::string& trashedPath) {
  std::string name = bareName(trashedPath);
  std::string folder = trashedPath.substr(0, trashedPath.size() - name.size());
  if (name.size() > 2 && name.compare(0, 2, "$R") == 0) {
    DeleteFileW(toWide(folder + "$I" + name.substr(2)).c_str());
    return;
  }
  constexpr std::string_view kFiles = "files\\";
  if (folder.size() > kFiles.size() &&
      folder.compare(folder.size() - kFiles.size(), kFiles.size(), kFiles) == 0) {
    std::string trashFolder = folder.substr(0, folder.size() - kFiles.size());
    DeleteFileW(toWide(trashFolder + "info\\" + name + ".trashinfo").c_str());
  }
}

bool lastRenameCrossedDisks() {
  return GetLastError() == ERROR_NOT_SAME_DEVICE;
}

}  // namespace platform
