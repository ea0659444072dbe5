/*
 * Takes the path of the running executable and cuts it at the last separator; the package name
 * plays no part.
 */
#include "platform/files/installed_files.h"

#include <windows.h>

#include "platform/text/wide_names_win32.h"

namespace platform {

std::string installedFilesFolder(std::string_view) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (size == 0) {
      return {};
    }
    // A path cut short reports the full buffer size, so only a smaller result is complete; the
    // buffer grows 260, 520, 1040.
    if (size < path.size()) {
      path.resize(size);
      break;
    }
    path.resize(path.size() * 2);  // cut short: the path is longer than the buffer
  }
  std::size_t lastSeparator = path.find_last_of(L"\\/");
  return lastSeparator == std::wstring::npos ? std::string()
                                             : fromWide(path.substr(0, lastSeparator));
}

}  // namespace platform
