#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "tests/support/temp_folder.h"

namespace testing_support {

TempFolder::TempFolder() {
  std::string base = std::filesystem::temp_directory_path() / "paddock-test-XXXXXX";
  std::vector<char> pattern(base.begin(), base.end());
  pattern.push_back('\0');
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder");
  }
  path_ = pattern.data();
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Read-only files and folders must not keep the folder alive.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::makeFolder(std::string_view name) const {
  std::filesystem::create_directories(*this / name);
}

bool TempFolder::exists(std::string_view name) const {
  struct stat info {};
  return lstat((*this / name).c_str(), &info) == 0;
}

void TempFolder::makeReadOnly(std::string_view name) const {
  chmod((*this / name).c_str(), 0444);
}

bool runningAsRoot() {
  return geteuid() == 0;
}

}  // namespace testing_support
