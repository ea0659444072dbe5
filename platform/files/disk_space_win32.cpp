#include <windows.h>

#include "platform/files/disk_space.h"
#include "platform/text/wide_names_win32.h"

namespace platform {

// The bytes available to the caller, which honours a disk quota.
std::optional<std::uint64_t> freeDiskBytes(const std::string& folder) {
  ULARGE_INTEGER available{};
  std::wstring path = toWide(folder.empty() ? "." : folder);
  if (!GetDiskFreeSpaceExW(path.c_str(), &available, nullptr, nullptr)) {
    return std::nullopt;
  }
  return available.QuadPart;
}

}  // namespace platform
