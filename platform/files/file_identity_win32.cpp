/*
 * Builds a file's identity from one query on a briefly opened handle, and gives nothing for a
 * folder.
 */
#include <windows.h>

#include "platform/files/file_identity.h"
#include "platform/text/wide_names_win32.h"

namespace platform {

// Opened for its attributes only, sharing everything, so that a file another program holds open
// is still recognised.
std::optional<FileIdentity> fileIdentity(const std::string& path) {
  HANDLE file = CreateFileW(toWide(path).c_str(), FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  bool known = GetFileInformationByHandle(file, &info) != 0;
  // Closed before the result is judged, so that neither return below leaks the handle.
  CloseHandle(file);
  if (!known || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  // The system gives each 64-bit value as two 32-bit halves; high is widened first, as shifting a
  // DWORD by 32 is undefined. High 1 and low 5 give 4294967301.
  auto join = [](DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; };
  return FileIdentity{info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
                      join(info.nFileSizeHigh, info.nFileSizeLow),
                      static_cast<std::int64_t>(join(info.ftLastWriteTime.dwHighDateTime,
                                                     info.ftLastWriteTime.dwLowDateTime))};
}

}  // namespace platform
