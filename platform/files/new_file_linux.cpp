// New files on Linux are anonymous where the file system allows it: made with O_TMPFILE in their
// folder, they have no name at all until linked under their real one, so no listing can show
// them, no crash can leave them behind, and the folder is searched once a file, not three times.
// Elsewhere they take a hidden temporary name and the rename that never replaces.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors/errno_numbers_posix.h"
#include "platform/errors/program_error.h"
#include "platform/files/anonymous_files_linux.h"
#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "platform/files/new_file.h"
#include "platform/files/new_file_names.h"

namespace platform {
namespace {

constexpr int kAttempts = 100;

// Closes a handle whose data is durable; a failure of the close raises its file error.
void closeDurable(int fd) {
  if (::close(fd) != 0) {
    throw fileErrorFromErrno(errno);
  }
}

}  // namespace

NewFile::NewFile(std::string folder, Kind kind) : folder_(std::move(folder)) {
  if (kind == Kind::AnonymousWherePossible) {
    int anonymous = openAnonymousFile(folder_);
    if (anonymous >= 0) {
      handle_ = anonymous;
      return;
    }
    if (!anonymousFilesUnsupported(errno)) {
      throw fileErrorFromErrno(errno);
    }
  }
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string path = joinPath(folder_.empty() ? "." : folder_, newTemporaryName());
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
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

// An anonymous file vanishes with its last handle.
NewFile::~NewFile() {
  if (handle_ >= 0) {
    ::close(static_cast<int>(handle_));
  }
  if (!named_ && !path_.empty()) {
    ::unlink(path_.c_str());
  }
}

void NewFile::write(std::string_view bytes) {
  reopen();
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
    bytes.remove_prefix(static_cast<std::size_t>(put));
    written_ += static_cast<std::uint64_t>(put);
  }
}

void NewFile::finish() {
  reopen();
  if (fsync(static_cast<int>(handle_)) != 0) {
    throw fileErrorFromErrno(errno);
  }
  madeDurable();
}

// A named file is closed as soon as it is durable; an anonymous one keeps its handle, the only
// way to it, until it is linked under its name.
void NewFile::madeDurable() {
  if (!path_.empty()) {
    int fd = static_cast<int>(handle_);
    handle_ = -1;
    closeDurable(fd);
  }
  finished_ = true;
}

// A file set aside is set aside again once read: a review reads thousands of them.
std::size_t NewFile::readAt(std::uint64_t offset, char* buffer, std::size_t count) {
  bool wasAside = handle_ == -1;
  reopen();
  struct Again {
    NewFile& file;
    bool wanted;
    ~Again() {
      if (wanted) {
        file.setAside();
      }
    }
  } again{*this, wasAside};
  std::size_t got = 0;
  while (got < count) {
    ssize_t read = ::pread(static_cast<int>(handle_), buffer + got, count - got,
                           static_cast<off_t>(offset + got));
    if (read < 0 && errno == EINTR) {
      continue;
    }
    if (read < 0) {
      throw fileErrorFromErrno(errno);
    }
    if (read == 0) {
      break;
    }
    got += static_cast<std::size_t>(read);
  }
  return got;
}

bool NewFile::setAside() {
  if (path_.empty()) {
    return false;
  }
  if (handle_ >= 0) {
    ::close(static_cast<int>(handle_));
    handle_ = -1;
  }
  return true;
}

// Appending goes on at the end: the file is opened again for writing at its end.
void NewFile::reopen() {
  if (handle_ >= 0) {
    return;
  }
  int fd = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    throw fileErrorFromErrno(errno);
  }
  flock(fd, LOCK_EX | LOCK_NB);
  handle_ = fd;
}

bool NewFile::giveName(std::string_view name) {
  std::string target = joinPath(folder_, name);
  if (path_.empty()) {
    if (!linkAnonymousFile(static_cast<int>(handle_), target)) {
      return false;
    }
    named_ = true;
    ::close(static_cast<int>(handle_));
    handle_ = -1;
    return true;
  }
  if (!renameNoReplace(path_, target)) {
    return false;
  }
  named_ = true;
  return true;
}

}  // namespace platform
