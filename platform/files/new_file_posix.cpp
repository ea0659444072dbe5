/*
 * Writes a new file under a hidden temporary name and later renames it to its real one. Writes
 * come first, then finish, which syncs and gives up the descriptor, then giveName. The destructor
 * relies on two marks: a handle of -1 means nothing is left to close, and named_ means the file
 * must stay.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors/errno_numbers_posix.h"
#include "platform/errors/program_error.h"
#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "platform/files/new_file.h"
#include "platform/files/new_file_names.h"

namespace platform {
namespace {

constexpr int kAttempts = 100;

}  // namespace

NewFile::NewFile(std::string folder) : folder_(std::move(folder)) {
  // O_EXCL makes an existing name fail instead of opening someone's file; only that clash draws
  // another name, up to 100 times.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string path = joinPath(folder_.empty() ? "." : folder_, newTemporaryName());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) {
      path_ = std::move(path);
      handle_ = fd;
      // The lock the set files' saves also take: it tells their clean-up of files a crash left
      // behind that this one is still being written.
      flock(fd, LOCK_EX | LOCK_NB);
      return;
    }
    if (errno != EEXIST) {
      throw fileErrorFromErrno(errno);
    }
  }
  throw fileErrorFromNumber(kAccessDenied);
}

NewFile::~NewFile() {
  if (handle_ >= 0) {
    ::close(static_cast<int>(handle_));
  }
  if (!named_ && !path_.empty()) {
    ::unlink(path_.c_str());
  }
}

void NewFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(static_cast<int>(handle_), bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put < 0) {
      throw fileErrorFromErrno(errno);
    }
    if (put == 0) {
      throw fileErrorFromNumber(kDiskFull);
    }
    // A write may take only part: of 10 bytes with 4 taken, 6 remain for the next round and
    // written_ grows by 4.
    bytes.remove_prefix(static_cast<std::size_t>(put));
    written_ += static_cast<std::uint64_t>(put);
  }
}

void NewFile::finish() {
  int fd = static_cast<int>(handle_);
  // Given up before anything can throw, so the destructor cannot close the descriptor a second
  // time.
  handle_ = -1;
  bool synced = fsync(fd) == 0;
  // Kept now because close may overwrite errno; a sync error takes precedence over a close error.
  int syncError = errno;
  if (::close(fd) != 0 && synced) {
    throw fileErrorFromErrno(errno);
  }
  if (!synced) {
    throw fileErrorFromErrno(syncError);
  }
}

bool NewFile::giveName(std::string_view name) {
  if (!renameNoReplace(path_, joinPath(folder_, name))) {
    return false;
  }
  named_ = true;
  return true;
}

}  // namespace platform
