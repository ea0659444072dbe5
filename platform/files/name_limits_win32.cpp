#include "platform/files/name_limits.h"
#include "platform/text/wide_names_win32.h"

namespace platform {
namespace {

// NTFS, FAT32's long names and exFAT all stop at 255 UTF-16 units.
constexpr std::size_t kLongestWideName = 255;

}  // namespace

NameLimit::NameLimit(const std::string&) : longest_(kLongestWideName) {}

bool NameLimit::fits(std::string_view name) const {
  return toWide(name).size() <= longest_;
}

}  // namespace platform
