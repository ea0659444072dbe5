#include <cstdint>
#include <random>

#include "platform/files/new_file.h"
#include "platform/files/new_file_names.h"

namespace platform {
namespace {

// The same pattern as the set files' temporary files, so that one rule hides and cleans both.
constexpr std::string_view kPrefix = ".paddock-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kDigits = 12;

}  // namespace

std::string newTemporaryName() {
  static std::mt19937_64 engine{std::random_device{}()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::uint64_t bits = engine();
  std::string name(kPrefix);
  for (std::size_t i = 0; i < kDigits; ++i, bits >>= 4) {
    name += kHex[bits & 0xF];
  }
  name += kSuffix;
  return name;
}

bool isNewFileTemporaryName(std::string_view name) {
  if (name.size() != kPrefix.size() + kDigits + kSuffix.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kSuffix)) {
    return false;
  }
  return name.substr(kPrefix.size(), kDigits).find_first_not_of("0123456789abcdef") ==
         std::string_view::npos;
}

}  // namespace platform
