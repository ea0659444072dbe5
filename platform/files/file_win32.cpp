#include "platform/files/file.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/errors/program_error.h"
#include "platform/files/file_names.h"
#include "platform/text/wide_names_win32.h"

namespace platform {
namespace {

HANDLE handleOf(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

ProgramError lastError() {
  return fileErrorFromNumber(static_cast<int>(GetLastError()));
}

// ReadFile and WriteFile move at most a DWORD's worth of bytes at a time.
DWORD chunkOf(std::size_t count) {
  return static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
}

}  // namespace

File File::openListed(std::string_view folder, std::string_view name, Access access) {
  return open(folder, name, access);
}

File File::open(std::string_view folder, std::string_view name, Access access) {
  // Windows finds the name without regard to case by itself.
  std::wstring path = toWide(joinPath(folder, name));
  DWORD wanted = access == Access::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  DWORD shared =
      access == Access::ReadWriteExclusive ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
  HANDLE handle = CreateFileW(path.c_str(), wanted, shared, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw lastError();
  }
  File file(reinterpret_cast<std::intptr_t>(handle));
  // A device, such as a console or a pipe, is no file to the programs: reading it could wait
  // for ever. It is refused as a folder is.
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    throw fileErrorFromNumber(kAccessDenied);
  }
  if (access != Access::Read) {
    // Windows refuses to open a read-only file for writing. A file system that keeps the
    // attribute as permission bits, which an administrator passes, would let it through:
    // the attribute is asked for once more so that it holds there too.
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) {
      throw lastError();
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
      throw fileErrorFromNumber(kAccessDenied);
    }
  }
  return file;
}

void File::closeQuietly() noexcept {
  Handle handle = std::exchange(handle_, kNoHandle);
  if (handle != kNoHandle) {
    CloseHandle(handleOf(handle));
  }
}

std::int64_t File::size() const {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handleOf(handle_), &size)) {
    throw lastError();
  }
  return size.QuadPart;
}

void File::seek(std::int64_t offset) {
  LARGE_INTEGER distance{};
  distance.QuadPart = offset;
  if (!SetFilePointerEx(handleOf(handle_), distance, nullptr, FILE_BEGIN)) {
    throw lastError();
  }
}

std::size_t File::readSome(void* buffer, std::size_t count) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    DWORD got = 0;
    if (!ReadFile(handleOf(handle_), bytes + done, chunkOf(count - done), &got, nullptr)) {
      throw lastError();
    }
    if (got == 0) {
      break;
    }
    done += got;
  }
  return done;
}

void File::writeExact(const void* buffer, std::size_t count) {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    DWORD put = 0;
    if (!WriteFile(handleOf(handle_), bytes + done, chunkOf(count - done), &put, nullptr)) {
      throw lastError();
    }
    if (put == 0) {
      throw fileErrorFromNumber(kDiskFull);
    }
    done += put;
  }
}

void File::close() {
  std::intptr_t handle = std::exchange(handle_, kNoHandle);
  if (handle != kNoHandle && !CloseHandle(handleOf(handle))) {
    throw lastError();
  }
}

}  // namespace platform
