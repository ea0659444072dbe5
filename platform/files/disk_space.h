// How much more the disk that holds a folder can take, so that a large write can be refused
// before it starts instead of failing half-way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The bytes the user may still write on the disk that holds folder; nothing when the system
// cannot tell.
std::optional<std::uint64_t> freeDiskBytes(const std::string& folder);

}  // namespace platform
