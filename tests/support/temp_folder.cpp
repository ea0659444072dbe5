#include "tests/support/temp_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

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

std::string TempFolder::operator/(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

void TempFolder::write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(*this / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write test file " + std::string(name));
  }
}

void TempFolder::makeFolder(std::string_view name) const {
  std::filesystem::create_directories(*this / name);
}

std::string TempFolder::read(std::string_view name) const {
  std::ifstream in(*this / name, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read test file " + std::string(name));
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
