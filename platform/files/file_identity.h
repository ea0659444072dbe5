// Which file a name stands for, and whether it is still as it was: so that taking back an
// install moves to the trash only the very files it wrote, unchanged since.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct FileIdentity {
  std::uint64_t volume = 0;  // the device (POSIX) or volume serial number (Windows)
  std::uint64_t file = 0;    // the inode or file index on it
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // the last write, in the system's own ticks

  bool operator==(const FileIdentity&) const = default;
};

// The identity of the plain file at path, links followed; nothing when there is none.
std::optional<FileIdentity> fileIdentity(const std::string& path);

}  // namespace platform
