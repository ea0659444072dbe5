#include "platform/name_limits.h"
#include "platform/wide_names.h"

namespace platform {
namespace {

// NTFS, FAT32's long names and exFAT all stop at 255 UTF-16 units.
constexpr std::size_t kLongestWideName = 255;

}  // namespace

bool nameLengthFits(const std::string&, std::string_view name) {
  return toWide(name).size() <= kLongestWideName;
}

}  // namespace platform
