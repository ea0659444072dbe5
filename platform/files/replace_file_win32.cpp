#include "platform/files/replace_file.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "platform/errors/program_error.h"
#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "platform/text/wide_names_win32.h"

namespace platform {
namespace {

// Any failure on the way; the caller sees only the one error of the file it asked for.
struct Failed {};

// Attributes a replaced file hands on to its successor; read-only files are never replaced.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

struct Target {
  std::wstring path;  // spelled as the file system spells it, when it exists
  std::optional<DWORD> existing;
};

Target findTarget(const std::string& path, const MayReplace& mayReplace) {
  std::string resolved = resolvePath("", path);
  if (bareName(resolved).empty()) {
    throw Failed{};
  }
  Target target{toWide(resolved), std::nullopt};
  DWORD attributes = GetFileAttributesW(target.path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (GetLastError() != ERROR_FILE_NOT_FOUND) {
      throw Failed{};  // a folder part that is missing, or a name no file may have
    }
    return target;
  }
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE)) !=
      0) {
    throw Failed{};
  }
  if (mayReplace && !mayReplace(bareName(resolved))) {
    throw Failed{};
  }
  target.existing = attributes;
  return target;
}

std::wstring folderOf(const std::wstring& path) {
  std::size_t end = path.find_last_of(L"\\/:");
  return end == std::wstring::npos ? std::wstring() : path.substr(0, end + 1);
}

constexpr std::wstring_view kTempPrefix = L".paddock-";
constexpr std::wstring_view kTempSuffix = L".tmp";
constexpr std::size_t kTempDigits = 12;

std::wstring randomSuffix() {
  static std::mt19937_64 engine{std::random_device{}()};
  static constexpr wchar_t kDigits[] = L"0123456789abcdef";
  std::uint64_t bits = engine();
  std::wstring suffix;
  for (std::size_t i = 0; i < kTempDigits; ++i, bits >>= 4) {
    suffix += kDigits[bits & 0xF];
  }
  return suffix;
}

bool isTempName(std::wstring_view name) {
  if (name.size() != kTempPrefix.size() + kTempDigits + kTempSuffix.size() ||
      !name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) {
    return false;
  }
  std::wstring_view digits = name.substr(kTempPrefix.size(), kTempDigits);
  return digits.find_first_not_of(L"0123456789abcdef") == std::wstring_view::npos;
}

// Removes the temporary files of saves that a crash interrupted. A running save holds its file
// open without sharing it, so it cannot be deleted; the handle of a crashed save is gone.
void removeStaleTempFiles(const std::wstring& folder) {
  std::wstring pattern = folder + std::wstring(kTempPrefix) + L"*" + std::wstring(kTempSuffix);
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return;
  }
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && isTempName(found.cFileName)) {
      DeleteFileW((folder + found.cFileName).c_str());
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// A new hidden file in a folder that is removed again unless it is moved over its target. There
// is no file without a name on Windows: what a crash leaves is removed by the next save.
class NewFileBeside {
 public:
  explicit NewFileBeside(const std::wstring& folder) {
    removeStaleTempFiles(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = folder + std::wstring(kTempPrefix) + randomSuffix() + std::wstring(kTempSuffix);
      handle_ = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_HIDDEN, nullptr);
      if (handle_ != INVALID_HANDLE_VALUE) {
        return;
      }
      if (GetLastError() != ERROR_FILE_EXISTS) {
        throw Failed{};
      }
    }
    throw Failed{};
  }
  NewFileBeside(const NewFileBeside&) = delete;
  NewFileBeside& operator=(const NewFileBeside&) = delete;

  ~NewFileBeside() {
    if (handle_ != INVALID_HANDLE_VALUE) {
      CloseHandle(handle_);
    }
    if (!moved_) {
      SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(path_.c_str());
    }
  }

  void write(std::string_view bytes) {
    while (!bytes.empty()) {
      DWORD put = 0;
      DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
      if (!WriteFile(handle_, bytes.data(), chunk, &put, nullptr) || put == 0) {
        throw Failed{};
      }
      bytes.remove_prefix(put);
    }
  }

  // Makes the contents durable before they may replace anything, and gives the file the
  // attributes it is to have under its new name.
  void finish(DWORD attributes) {
    HANDLE handle = std::exchange(handle_, INVALID_HANDLE_VALUE);
    bool flushed = FlushFileBuffers(handle) != 0;
    bool closed = CloseHandle(handle) != 0;
    if (!flushed || !closed || !SetFileAttributesW(path_.c_str(), attributes)) {
      throw Failed{};
    }
  }

  // Moves the file to target in one step: over the file there, or only where there is none.
  void moveOver(const std::wstring& target, bool replace) {
    DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!MoveFileExW(path_.c_str(), target.c_str(), flags)) {
      throw Failed{};
    }
    moved_ = true;
  }

 private:
  std::wstring path_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  bool moved_ = false;
};

}  // namespace

void replaceFileContents(const std::string& path, std::string_view bytes,
                         const MayReplace& mayReplace) {
  try {
    Target target = findTarget(path, mayReplace);
    NewFileBeside file(folderOf(target.path));
    file.write(bytes);
    DWORD kept = target.existing ? *target.existing & kKeptAttributes : 0;
    file.finish(kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
    file.moveOver(target.path, target.existing.has_value());
  } catch (const Failed&) {
    throw streamCannotCreate(path);
  } catch (const ProgramError&) {
    throw streamCannotCreate(path);
  }
}

}  // namespace platform
