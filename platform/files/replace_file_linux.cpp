#include "platform/files/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "platform/errors/program_error.h"
#include "platform/files/anonymous_files_linux.h"
#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "platform/files/new_file.h"
#include "platform/files/new_file_names.h"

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

// Whether the user may write the file itself, and not only the folder that holds it: a rename
// would replace a file of someone else's, and the new file would be the user's. Windows refuses
// replacing a file the user may not write; so do we. The administrator may write any file.
bool userMayWrite(const std::string& path) {
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

Target findTarget(const std::string& path, const MayReplace& mayReplace) {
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
  if (!S_ISREG(info.st_mode) || (info.st_mode & kAnyWrite) == 0 || !userMayWrite(target.path)) {
    throw Failed{};
  }
  if (mayReplace && !mayReplace(bareName(target.path))) {
    throw Failed{};
  }
  target.existing = info;
  return target;
}

std::string folderOf(const std::string& path) {
  return path.substr(0, path.size() - bareName(path).size());
}

// Removes the temporary files of saves and installs that a crash interrupted. A running save
// holds a lock on its file until the file has its final name, and a crash releases it: a
// temporary file that can be locked belongs to no running save (platform/files/new_file.h).
void removeStaleTempFiles(const std::string& folder) {
  DIR* entries = opendir(folder.empty() ? "." : folder.c_str());
  if (entries == nullptr) {
    return;
  }
  while (const dirent* entry = readdir(entries)) {
    removeLeftoverTemporary(folder, entry->d_name);
  }
  closedir(entries);
}

// A new file in a folder that becomes the target only once it is complete, and is gone again
// otherwise, also after a crash wherever the system allows.
class NewFileBeside {
 public:
  explicit NewFileBeside(const std::string& folder) : folder_(folder) {
    removeStaleTempFiles(folder);
    if (!openAnonymous()) {
      openNamed();
    }
    // Marks the file as in use for removeStaleTempFiles of other running saves.
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      throw Failed{};
    }
  }
  NewFileBeside(const NewFileBeside&) = delete;
  NewFileBeside& operator=(const NewFileBeside&) = delete;

  ~NewFileBeside() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    if (!path_.empty() && !moved_) {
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

  // Makes the contents durable before they may replace anything, and gives an anonymous file
  // its temporary name. The descriptor, and with it the lock, stays until the move.
  void finish() {
    if (fsync(fd_) != 0) {
      throw Failed{};
    }
    if (path_.empty()) {
      linkAnonymous();
    }
  }

  void moveOver(const std::string& target) {
    if (std::rename(path_.c_str(), target.c_str()) != 0) {
      throw Failed{};
    }
    moved_ = true;
    // The contents were synced before the move, so the close has nothing left to report.
    ::close(std::exchange(fd_, -1));
  }

 private:
  // A file without a name in the folder (Linux), where the system and the folder's file system
  // offer one and /proc lets it be given a name later.
  bool openAnonymous() {
    fd_ = openAnonymousFile(folder_);
    return fd_ >= 0;
  }

  void openNamed() {
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string path = folder_ + newTemporaryName();
      fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
      if (fd_ >= 0) {
        path_ = path;
        return;
      }
      if (errno != EEXIST) {
        throw Failed{};
      }
    }
    throw Failed{};
  }

  void linkAnonymous() {
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string path = folder_ + newTemporaryName();
      if (linkAnonymousFile(fd_, path)) {
        path_ = path;
        return;
      }
      if (errno != EEXIST) {
        throw Failed{};
      }
    }
    throw Failed{};
  }

  std::string folder_;
  std::string path_;  // empty while the file has no name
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

void replaceFileContents(const std::string& path, std::string_view bytes,
                         const MayReplace& mayReplace) {
  try {
    Target target = findTarget(path, mayReplace);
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
  } catch (const ProgramError&) {
    throw streamCannotCreate(path);
  }
}

}  // namespace platform
