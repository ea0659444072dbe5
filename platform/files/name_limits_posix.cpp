#include <unistd.h>

#include "platform/files/name_limits.h"

namespace platform {
namespace {

// What nearly every file system of our day takes, for a folder that cannot be asked.
constexpr long kCommonNameMax = 255;

}  // namespace

bool nameLengthFits(const std::string& folder, std::string_view name) {
  long longest = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  if (longest <= 0) {
    longest = kCommonNameMax;
  }
  return name.size() <= static_cast<std::size_t>(longest);
}

}  // namespace platform
