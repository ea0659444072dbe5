#include "platform/files/name_limits.h"
#include "platform/text/wide_names_win32.h"

namespace platform {
namespace {

// NTFS, FAT32's long names and exFAT all stop at 255 UTF-16 units.
constexpr std::size_t kLongestWideName = 255;

}  // namespace

bool nameLengthFits(const std::string&, std::string_view name) {
  return toWide(name).size() <= kLongestWideName;
}

}  // namespace platform
