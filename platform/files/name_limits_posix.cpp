#include <unistd.h>

#include "platform/files/name_limits.h"

namespace platform {
namespace {

// What nearly every file system of our day takes, for a folder that cannot be asked.
constexpr long kCommonNameMax = 255;

std::size_t longestNameIn(const std::string& folder) {
  long longest = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return static_cast<std::size_t>(longest > 0 ? longest : kCommonNameMax);
}

}  // namespace

NameLimit::NameLimit(const std::string& folder) : longest_(longestNameIn(folder)) {}

bool NameLimit::fits(std::string_view name) const {
  return name.size() <= longest_;
}

}  // namespace platform
