// Many new files made durable at once: one syncfs writes back the whole file system through
// the kernel's own write-back threads and flushes the disk's cache once, where an fsync per file
// writes each file, its inode and its folder's inode, and flushes the cache, one file at a time.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors/errno_numbers_posix.h"
#include "platform/errors/program_error.h"
#include "platform/files/new_file.h"

namespace platform {
namespace {

dev_t deviceOf(std::intptr_t handle) {
  struct stat info {};
  return fstat(static_cast<int>(handle), &info) == 0 ? info.st_dev : dev_t{};
}

}  // namespace

// syncfs covers only the disk it is called for, and reports a failure of any file on it (or,
// before Linux 5.8, none): a file elsewhere, or every file after a failure, takes its own fsync,
// which reports that file's own errors.
void NewFile::finishTogether(std::span<NewFile* const> files) {
  if (files.empty()) {
    return;
  }
  for (NewFile* file : files) {
    file->reopen();
  }
  dev_t device = deviceOf(files.front()->handle_);
  bool diskSynced = ::syncfs(static_cast<int>(files.front()->handle_)) == 0;
  for (NewFile* file : files) {
    if (diskSynced && deviceOf(file->handle_) == device) {
      file->finishAfterDiskSync();
    } else {
      file->finish();
    }
  }
}

// The disk was written back after this file's last write: waiting for the file's pages and
// starting the write of any still dirty costs nothing now, and reports the write-back errors
// this file met since it was opened, as fsync would (Linux checks them per file).
void NewFile::finishAfterDiskSync() {
  if (sync_file_range(
          static_cast<int>(handle_), 0, 0,
          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER) != 0) {
    throw fileErrorFromErrno(errno);
  }
  madeDurable();
}

}  // namespace platform
