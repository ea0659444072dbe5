#include "platform/files/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/errors/errno_numbers_posix.h"
#include "platform/errors/program_error.h"
#include "platform/files/file_names.h"
#include "platform/files/file_system.h"

namespace platform {
namespace {

int descriptor(std::intptr_t handle) {
  return static_cast<int>(handle);
}

}  // namespace

File File::open(std::string_view folder, std::string_view name, Access access) {
  return openListed("", resolvePath(folder, name), access);
}

File File::openListed(std::string_view folder, std::string_view name, Access access) {
  std::string path = joinPath(folder, name);
  // Opening without waiting: a FIFO would otherwise block the open until a writer comes, and
  // a device may wait for its hardware. Whatever the open finds is looked at before any read.
  int flags = (access == Access::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    // A socket, or a device without its hardware, cannot be opened at all: it is no file either.
    throw errno == ENXIO ? fileErrorFromNumber(kAccessDenied) : fileErrorFromErrno(errno);
  }
  File file(fd);
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    throw fileErrorFromErrno(errno);
  }
  // Only a plain file is a file to the programs: a folder, a FIFO, a device or a socket is
  // refused as Windows refuses opening a folder.
  if (!S_ISREG(info.st_mode)) {
    throw fileErrorFromNumber(kAccessDenied);
  }
  // A file without any write permission is a read-only file, and refuses writing to everyone,
  // the administrator included, as the read-only attribute does on Windows.
  if (access != Access::Read && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    throw fileErrorFromNumber(kAccessDenied);
  }
  // Reads of a plain file never wait anyway; the flag goes so that none could ever come short.
  if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    throw fileErrorFromErrno(errno);
  }
  return file;
}

void File::closeQuietly() noexcept {
  Handle handle = std::exchange(handle_, kNoHandle);
  if (handle != kNoHandle) {
    ::close(descriptor(handle));
  }
}

std::int64_t File::size() const {
  struct stat info {};
  if (fstat(descriptor(handle_), &info) != 0) {
    throw fileErrorFromErrno(errno);
  }
  return info.st_size;
}

void File::seek(std::int64_t offset) {
  if (lseek(descriptor(handle_), offset, SEEK_SET) < 0) {
    throw fileErrorFromErrno(errno);
  }
}

std::size_t File::readSome(void* buffer, std::size_t count) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    ssize_t got = ::read(descriptor(handle_), bytes + done, count - done);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      throw fileErrorFromErrno(errno);
    }
    if (got == 0) {
      break;
    }
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void File::writeExact(const void* buffer, std::size_t count) {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    ssize_t put = ::write(descriptor(handle_), bytes + done, count - done);
    if (put < 0) {
      if (errno == EINTR) {
        continue;
      }
      throw fileErrorFromErrno(errno);
    }
    if (put == 0) {
      throw fileErrorFromNumber(kDiskFull);
    }
    done += static_cast<std::size_t>(put);
  }
}

void File::close() {
  int fd = descriptor(std::exchange(handle_, kNoHandle));
  if (fd >= 0 && ::close(fd) != 0) {
    throw fileErrorFromErrno(errno);
  }
}

}  // namespace platform
