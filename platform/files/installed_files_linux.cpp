#include "platform/files/installed_files.h"

#include <unistd.h>

#include <vector>

#include "platform/files/file_names.h"
#include "platform/files/file_system.h"

namespace platform {
namespace {

// The program's own path, as the kernel knows it, whatever folder it was started from.
std::string programPath() {
  std::vector<char> buffer(4096);
  for (;;) {
    ssize_t size = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (size < 0) {
      return {};
    }
    if (static_cast<std::size_t>(size) < buffer.size()) {
      return std::string(buffer.data(), static_cast<std::size_t>(size));
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::string installedFilesFolder(std::string_view package) {
  std::string program = programPath();
  std::size_t lastSlash = program.rfind('/');
  if (lastSlash == std::string::npos) {
    return {};
  }
  return fullPath(joinPath(program.substr(0, lastSlash), "../share/" + std::string(package)));
}

}  // namespace platform
