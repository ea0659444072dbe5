// New files on Linux are anonymous where the file system allows it: made with O_TMPFILE in their
// folder, they have no name at all until linked under their real one, so no listing can show
// them, no crash can leave them behind, and the folder is searched once a file, not three times.
// Elsewhere they take a hidden temporary name and the rename that never replaces.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// True when path still names the file open as fd.
bool stillNamed(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

bool removeLeftoverTemporary(const std::string& folder, std::string_view name) {
  if (!isNewFileTemporaryName(name)) {
    return false;
  }
  std::string path = joinPath(folder.empty() ? "." : folder, name);
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    return false;
  }
  // The lock stays until the unlink: no write can take this file up meanwhile, as each locks the
  // file it made before it writes.
  struct stat info {};
  bool leftover =
      fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0;
  bool removed = leftover && stillNamed(fd, path) && ::unlink(path.c_str()) == 0;
  ::close(fd);
  return removed;
}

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
      // The lock the set files' saves also take: it tells the clean-up of files a crash left
      // behind that this one is still being written. A clean-up that came between the open and
      // the lock took the new file for a leftover: then another name is tried.
      // Where the file system has no locks at all, the file goes unlocked, as no clean-up can
      // lock it either.
      bool heldByCleanUp = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
      if (heldByCleanUp || !stillNamed(fd, path)) {
        ::close(fd);
        continue;
      }
      path_ = std::move(path);
      handle_ = fd;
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

// A named file's handle is closed as soon as it is durable, so that the close reports its
// failure now; a second handle of the same open file keeps the lock until the file has its
// name, so that the clean-up of another start or install never takes it for a leftover. An
// anonymous file keeps its handle, the only way to it, until it is linked under its name.
void NewFile::madeDurable() {
  if (!path_.empty()) {
    int fd = static_cast<int>(handle_);
    int lockHolder = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (lockHolder < 0) {
      throw fileErrorFromErrno(errno);
    }
    handle_ = lockHolder;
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

// A taken name is an answer; any other refusal is the file system's failure, with its cause.
bool NewFile::giveName(std::string_view name) {
  std::string target = joinPath(folder_, name);
  bool named = path_.empty() ? linkAnonymousFile(static_cast<int>(handle_), target)
                             : renameNoReplace(path_, target);
  if (!named) {
    if (errno == EEXIST) {
      return false;
    }
    throw fileErrorFromErrno(errno);
  }
  named_ = true;
  ::close(static_cast<int>(handle_));
  handle_ = -1;
  return true;
}

}  // namespace platform
