/*
 * Builds a plain file's identity from one stat call, which follows links.
 */
#include <sys/stat.h>

#include "platform/files/file_identity.h"

namespace platform {

std::optional<FileIdentity> fileIdentity(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  // The time becomes one count of nanoseconds: 2 s and 5 ns give 2000000005.
  return FileIdentity{
      static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
      static_cast<std::uint64_t>(info.st_size),
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

}  // namespace platform
