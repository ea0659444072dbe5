#include "tests/support/temp_folder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/files/file_names.h"

namespace testing_support {

// Joined as the programs join their own paths, so that a path a test expects is spelled as the
// one the program shows ("\" on Windows).
std::string TempFolder::operator/(std::string_view name) const {
  return platform::joinPath(path_, name);
}

// File streams take narrow names in the system's encoding for names, as the platform does.
void TempFolder::write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(*this / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write test file " + std::string(name));
  }
}

std::string TempFolder::read(std::string_view name) const {
  std::ifstream in(*this / name, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read test file " + std::string(name));
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
