#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <utility>

#include "platform/file_error.h"
#include "platform/file_names.h"
#include "platform/file_system.h"

namespace platform {
namespace {

// Any failure on the way; the caller sees only the one error of the file it asked for.
struct Failed {};

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

struct Target {
  std::string path;                     // the file to replace, links followed
  std::optional<struct stat> existing;  // what it is, when it exists
};

std::string followLink(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  if (!real) {
    throw Failed{};  // a link that leads nowhere
  }
  return real.get();
}

Target findTarget(const std::string& path) {
  Target target{resolvePath("", path), std::nullopt};
  if (bareName(target.path).empty()) {
    throw Failed{};
  }
  struct stat info {};
  if (lstat(target.path.c_str(), &info) != 0) {
    if (errno != ENOENT) {
      throw Failed{};
    }
    return target;
  }
  if (S_ISLNK(info.st_mode)) {
    target.path = followLink(target.path);
    if (stat(target.path.c_str(), &info) != 0) {
      throw Failed{};
    }
  }
  // Replacing by a rename would succeed over a read-only file, so the read-only attribute is
  // honoured here, for everyone, as it is where the programs come from.
  if (!S_ISREG(info.st_mode) || (info.st_mode & kAnyWrite) == 0) {
    throw Failed{};
  }
  target.existing = info;
  return target;
}

std::string folderOf(const std::string& path) {
  return path.substr(0, path.size() - bareName(path).size());
}

std::string randomSuffix() {
  static std::mt19937_64 engine{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::uint64_t bits = engine();
  std::string suffix;
  for (int i = 0; i < 12; ++i, bits >>= 4) {
    suffix += kDigits[bits & 0xF];
  }
  return suffix;
}

// A new hidden file in a folder that is removed again unless it is moved over its target.
class NewFileBeside {
 public:
  explicit NewFileBeside(const std::string& folder) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = folder + ".paddock-" + randomSuffix() + ".tmp";
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
      if (fd_ >= 0) {
        return;
      }
      if (errno != EEXIST) {
        throw Failed{};
      }
    }
    throw Failed{};
  }
  NewFileBeside(const NewFileBeside&) = delete;
  NewFileBeside& operator=(const NewFileBeside&) = delete;

  ~NewFileBeside() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    if (!moved_) {
      ::unlink(path_.c_str());
    }
  }

  // Gives the new file the permissions and, where allowed, the owner of the file it replaces.
  void takeOver(const struct stat& old) {
    if (fchmod(fd_, old.st_mode & 07777) != 0) {
      throw Failed{};
    }
    if (fchown(fd_, old.st_uid, old.st_gid) != 0) {
      // Only the administrator may give a file away; anyone else keeps it as their own.
    }
  }

  void write(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t put = ::write(fd_, bytes.data(), bytes.size());
      if (put < 0 && errno == EINTR) {
        continue;
      }
      if (put <= 0) {
        throw Failed{};
      }
      bytes.remove_prefix(static_cast<std::size_t>(put));
    }
  }

  // Makes the contents durable before they may replace anything.
  void finish() {
    int fd = std::exchange(fd_, -1);
    bool synced = fsync(fd) == 0;
    bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
      throw Failed{};
    }
  }

  void moveOver(const std::string& target) {
    if (std::rename(path_.c_str(), target.c_str()) != 0) {
      throw Failed{};
    }
    moved_ = true;
  }

 private:
  std::string path_;
  int fd_ = -1;
  bool moved_ = false;
};

// Makes the rename itself durable; a folder that cannot be synced still holds the new file.
void syncFolder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    ::close(fd);
  }
}

}  // namespace

void replaceFileContents(const std::string& path, std::string_view bytes) {
  try {
    Target target = findTarget(path);
    std::string folder = folderOf(target.path);
    NewFileBeside file(folder);
    if (target.existing) {
      file.takeOver(*target.existing);
    }
    file.write(bytes);
    file.finish();
    file.moveOver(target.path);
    syncFolder(folder);
  } catch (const Failed&) {
    throw streamCannotCreate(path);
  } catch (const FileError&) {
    throw streamCannotCreate(path);
  }
}

}  // namespace platform
