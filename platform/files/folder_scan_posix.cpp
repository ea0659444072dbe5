#include "platform/files/folder_scan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <cerrno>
#include <memory>

#include "platform/errors/errno_numbers_posix.h"
#include "platform/errors/program_error.h"

namespace platform {
namespace {

EntryKind kindOf(int folderFd, const dirent& entry) {
  if (entry.d_type == DT_REG) {
    return EntryKind::File;
  }
  if (entry.d_type == DT_DIR) {
    return EntryKind::Folder;
  }
  // Links and file systems without entry types: ask for what the name leads to.
  struct stat info {};
  if (fstatat(folderFd, entry.d_name, &info, 0) != 0) {
    return EntryKind::Other;
  }
  if (S_ISREG(info.st_mode)) {
    return EntryKind::File;
  }
  return S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

void scanFolder(const std::string& folder, FolderVisitor& visitor) {
  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) {
    throw fileErrorFromErrno(errno);
  }
  int fd = dirfd(dir.get());
  struct stat folderInfo {};
  if (fstat(fd, &folderInfo) == 0 && folderInfo.st_size > 0) {
    visitor.expectBytes(static_cast<std::size_t>(folderInfo.st_size));
  }
  // readdir ends a folder and fails alike, with nullptr; only errno tells them apart, and a
  // folder read short must not pass for the whole folder.
  for (errno = 0; const dirent* entry = readdir(dir.get()); errno = 0) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") {
      continue;
    }
    visitor.visit(name, kindOf(fd, *entry), name.front() == '.');
    if (visitor.satisfied()) {
      return;
    }
  }
  if (errno != 0) {
    throw fileErrorFromErrno(errno);
  }
}

namespace {

long long nanoseconds(const struct timespec& time) {
  return static_cast<long long>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

FolderStamp folderStamp(const std::string& folder) {
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  struct stat info {};
  if (stat(folder.empty() ? "." : folder.c_str(), &info) != 0 || nanoseconds(info.st_mtim) == 0) {
    return {};
  }
  // The change time and size too: a folder's times may be coarser than two quick renames.
  return {nanoseconds(info.st_mtim), nanoseconds(info.st_ctim),
          static_cast<long long>(info.st_size), nanoseconds(now), true};
}

bool hiddenAfterRename(bool, std::string_view newName) {
  return !newName.empty() && newName.front() == '.';
}

}  // namespace platform
