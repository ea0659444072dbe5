/*
 * Creates nameless files and names them later through /proc/self/fd, which must therefore be
 * mounted.
 */
#include "platform/files/anonymous_files_linux.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int openAnonymousFile(const std::string& folder) {
  // Asked once per process; the answer is kept for later calls.
  static const bool procMounted = access("/proc/self/fd", X_OK) == 0;
  if (!procMounted) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
}

bool anonymousFilesUnsupported(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

bool linkAnonymousFile(int fd, const std::string& path) {
  std::string self = "/proc/self/fd/" + std::to_string(fd);
  // Without AT_SYMLINK_FOLLOW linkat would take the /proc symlink itself, not the open file.
  return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

}  // namespace platform
