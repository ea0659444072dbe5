/*
 * Makes a fresh folder with mkdtemp, fills it on request with folders, FIFOs, links and sockets,
 * and deletes the whole tree on destruction. Each method that takes a name turns it into a path
 * through operator/, which joins it to path_.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "tests/support/temp_folder.h"

namespace testing_support {

TempFolder::TempFolder() {
  std::string base = std::filesystem::temp_directory_path() / "paddock-test-XXXXXX";
  // mkdtemp replaces the six X characters in place, so it needs a writable copy ending in a null.
  std::vector<char> pattern(base.begin(), base.end());
  pattern.push_back('\0');
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder");
  }
  path_ = pattern.data();
}

TempFolder::~TempFolder() {
  // With an error_code these calls report failure instead of throwing, which would end the program
  // from a destructor.
  std::error_code ignored;
  // Read-only files and folders must not keep the folder alive.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  // Removes symbolic links themselves, not what they point to.
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::makeFolder(std::string_view name) const {
  // Creates missing parents as well, and accepts a folder that already exists.
  std::filesystem::create_directories(*this / name);
}

bool TempFolder::exists(std::string_view name) const {
  struct stat info {};
  // lstat does not follow links, so a link whose target is missing still exists here.
  return lstat((*this / name).c_str(), &info) == 0;
}

void TempFolder::makeReadOnly(std::string_view name) const {
  chmod((*this / name).c_str(), 0444);
}

void TempFolder::makeFifo(std::string_view name) const {
  if (mkfifo((*this / name).c_str(), 0666) != 0) {
    throw std::runtime_error("cannot make a FIFO");
  }
}

void TempFolder::makeLink(std::string_view name, const std::string& target) const {
  std::filesystem::create_symlink(target, *this / name);
}

// The socket is left bound and listening; the descriptor stays open until the program ends.
void TempFolder::makeSocket(std::string_view name) const {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = *this / name;
  // The terminating null must fit too, so a path exactly as long as sun_path is refused.
  if (path.size() >= sizeof(address.sun_path)) {
    throw std::runtime_error("socket path too long");
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(fd, 1) != 0) {
    throw std::runtime_error("cannot make a socket");
  }
}

void failAfterSeconds(unsigned seconds) {
  // SIGALRM ends the process unless handled; a new call replaces the pending alarm.
  alarm(seconds);
}

bool runningAsRoot() {
  return geteuid() == 0;
}

}  // namespace testing_support
