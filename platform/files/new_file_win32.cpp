#include <windows.h>

#include <algorithm>

#include "platform/errors/program_error.h"
#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "platform/files/new_file.h"
#include "platform/files/new_file_names.h"
#include "platform/text/wide_names_win32.h"

namespace platform {
namespace {

constexpr int kAttempts = 100;
// WriteFile takes at most a DWORD at once; a gigabyte keeps well within it.
constexpr std::size_t kLargestWrite = std::size_t{1} << 30;

HANDLE handleOf(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

OVERLAPPED atOffset(std::uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

}  // namespace

// Every new file on Windows is a hidden temporary: the kind makes no difference.
NewFile::NewFile(std::string folder, Kind) : folder_(std::move(folder)) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string path = joinPath(folder_.empty() ? "." : folder_, newTemporaryName());
    HANDLE handle = CreateFileW(toWide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      path_ = std::move(path);
      handle_ = reinterpret_cast<std::intptr_t>(handle);
      return;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) {
      throw fileErrorFromNumber(static_cast<int>(GetLastError()));
    }
  }
  throw fileErrorFromNumber(kAccessDenied);
}

NewFile::~NewFile() {
  // The value -1 is also INVALID_HANDLE_VALUE, so it can never stand for an open file. Closing
  // comes before deleting because the handle does not share deletion.
  if (handle_ != -1) {
    CloseHandle(handleOf(handle_));
  }
  if (!named_ && !path_.empty()) {
    std::wstring wide = toWide(path_);
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(wide.c_str());
  }
}

// Each write says where it goes, the end of what was written: a read back moves the file's
// position.
void NewFile::write(std::string_view bytes) {
  reopen();
  while (!bytes.empty()) {
    DWORD put = 0;
    DWORD chunk = static_cast<DWORD>(std::min(bytes.size(), kLargestWrite));
    OVERLAPPED at = atOffset(written_);
    if (!WriteFile(handleOf(handle_), bytes.data(), chunk, &put, &at)) {
      DWORD error = GetLastError();
      throw fileErrorFromNumber(error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL
                                    ? kDiskFull
                                    : static_cast<int>(error));
    }
    if (put == 0) {
      throw fileErrorFromNumber(kDiskFull);
    }
    bytes.remove_prefix(put);
    written_ += put;
  }
}

// The handle, which shares nothing, stays open until the file has its name, so that the
// clean-up of another start or install cannot delete it as a leftover meanwhile.
void NewFile::finish() {
  reopen();
  if (!FlushFileBuffers(handleOf(handle_))) {
    throw fileErrorFromNumber(static_cast<int>(GetLastError()));
  }
  finished_ = true;
}

// Windows flushes a whole volume only for the administrator: each file flushes its own.
void NewFile::finishTogether(std::span<NewFile* const> files) {
  for (NewFile* file : files) {
    file->finish();
  }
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
    DWORD read = 0;
    DWORD chunk = static_cast<DWORD>(std::min(count - got, kLargestWrite));
    OVERLAPPED at = atOffset(offset + got);
    if (!ReadFile(handleOf(handle_), buffer + got, chunk, &read, &at)) {
      if (GetLastError() == ERROR_HANDLE_EOF) {
        break;
      }
      throw fileErrorFromNumber(static_cast<int>(GetLastError()));
    }
    if (read == 0) {
      break;
    }
    got += read;
  }
  return got;
}

bool NewFile::setAside() {
  if (handle_ != -1) {
    CloseHandle(handleOf(handle_));
    handle_ = -1;
  }
  return true;
}

void NewFile::reopen() {
  if (handle_ != -1) {
    return;
  }
  HANDLE handle = CreateFileW(toWide(path_).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw fileErrorFromNumber(static_cast<int>(GetLastError()));
  }
  handle_ = reinterpret_cast<std::intptr_t>(handle);
}

// A taken name is an answer; any other refusal is the file system's failure, with its cause.
bool NewFile::giveName(std::string_view name) {
  setAside();  // a file read back since it was finished is open again
  std::string target = joinPath(folder_, name);
  if (handle_ != -1) {
    HANDLE handle = handleOf(handle_);
    handle_ = -1;
    if (!CloseHandle(handle)) {
      throw fileErrorFromNumber(static_cast<int>(GetLastError()));
    }
  }
  if (!renameNoReplace(path_, target)) {
    DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
      return false;
    }
    throw fileErrorFromNumber(static_cast<int>(error));
  }
  named_ = true;
  SetFileAttributesW(toWide(target).c_str(), FILE_ATTRIBUTE_NORMAL);
  return true;
}

// A running write holds its file open without sharing it, so deleting it fails; the handle of a
// program that ended is gone. The hidden attribute does not keep a file from being deleted.
bool removeLeftoverTemporary(const std::string& folder, std::string_view name) {
  return isNewFileTemporaryName(name) &&
         DeleteFileW(toWide(joinPath(folder.empty() ? "." : folder, name)).c_str()) != 0;
}

}  // namespace platform
