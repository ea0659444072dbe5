#include <sys/statvfs.h>

#include "platform/files/disk_space.h"

namespace platform {

// f_bavail, not f_bfree: the blocks kept for the administrator are not the user's to fill.
std::optional<std::uint64_t> freeDiskBytes(const std::string& folder) {
  struct statvfs info {};
  if (statvfs(folder.empty() ? "." : folder.c_str(), &info) != 0) {
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

}  // namespace platform
