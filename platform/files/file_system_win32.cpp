#include "platform/files/file_system.h"

#include <windows.h>

#include <optional>

#include "platform/errors/program_error.h"
#include "platform/files/file_names.h"
#include "platform/text/wide_names_win32.h"

namespace platform {
namespace {

bool hasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

// No path of Windows holds more UTF-16 units than this, not even one marked as long ("\\?\"):
// the system's own strings count their length in 16 bits of bytes. Wine takes longer paths and
// resolves them, so the limit is kept here, where the program runs on either.
constexpr std::size_t kLongestPath = 32767;

}  // namespace

PathKind kindOfPath(const std::string& path) {
  std::wstring wide = toWide(path);
  if (wide.size() > kLongestPath) {
    return PathKind::TooLong;
  }
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD error = GetLastError();
    // Past MAX_PATH a path that is not marked as long ("\\?\") is refused before any lookup.
    bool tooLong = error == ERROR_FILENAME_EXCED_RANGE ||
                   (wide.size() >= MAX_PATH && error == ERROR_PATH_NOT_FOUND);
    return tooLong ? PathKind::TooLong : PathKind::Missing;
  }
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Folder : PathKind::File;
}

std::string fullPath(const std::string& path) {
  std::wstring wide = toWide(path);
  DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) {
    return path;
  }
  std::wstring full(length, L'\0');
  length = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
  if (length == 0 || length >= full.size()) {
    return path;
  }
  full.resize(length);
  return fromWide(full);
}

std::string currentFolder() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length == 0) {
      throw fileErrorFromNumber(static_cast<int>(GetLastError()));
    }
    if (length < buffer.size()) {
      buffer.resize(length);
      return fromWide(buffer);
    }
    buffer.resize(length);  // the size needed, with its terminating zero
  }
}

std::string resolvePath(std::string_view folder, std::string_view name) {
  std::string exact = joinPath(folder, name);
  std::string last = bareName(exact);
  // A search for a name without wildcards finds that one entry, spelled as it is stored.
  if (last.empty() || hasWildcard(exact)) {
    return exact;
  }
  WIN32_FIND_DATAW entry{};
  HANDLE search = FindFirstFileExW(toWide(exact).c_str(), FindExInfoBasic, &entry,
                                   FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    return exact;
  }
  FindClose(search);
  return exact.substr(0, exact.size() - last.size()) + fromWide(entry.cFileName);
}

std::string systemLookupName(std::string_view folder, std::string_view name) {
  // Only a name ending in a blank or a dot, or one with the "~" that every generated short
  // name holds, can find an entry spelled otherwise: any other name is not worth the call.
  if (name.empty() || hasWildcard(name) || bareName(name) != name ||
      (name.back() != ' ' && name.back() != '.' && name.find('~') == std::string_view::npos)) {
    return {};
  }
  WIN32_FIND_DATAW entry{};
  HANDLE search = FindFirstFileExW(toWide(joinPath(folder, name)).c_str(), FindExInfoBasic, &entry,
                                   FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    return {};
  }
  FindClose(search);
  return fromWide(entry.cFileName);
}

bool fileExists(std::string_view folder, std::string_view name) {
  if (name.empty()) {
    return false;
  }
  DWORD attributes = GetFileAttributesW(toWide(joinPath(folder, name)).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool fileExistsAsSpelled(std::string_view folder, std::string_view name) {
  return fileExists(folder, name);
}

bool renameNoReplace(const std::string& from, const std::string& to) {
  // Without MOVEFILE_REPLACE_EXISTING Windows refuses a target that exists in any spelling.
  return MoveFileExW(toWide(from).c_str(), toWide(to).c_str(), 0) != 0;
}

namespace {

// What identifies a file on its volume, whatever name it is reached by.
struct FileIdentity {
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
  DWORD links = 0;
  bool plainFile = false;

  bool sameFileAs(const FileIdentity& other) const {
    return volume == other.volume && indexHigh == other.indexHigh && indexLow == other.indexLow;
  }
};

std::optional<FileIdentity> identityOf(const std::string& path) {
  HANDLE handle = CreateFileW(toWide(path).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  bool known = GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  if (!known) {
    return std::nullopt;
  }
  constexpr DWORD kNotPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow,
                      info.nNumberOfLinks, (info.dwFileAttributes & kNotPlain) == 0};
}

}  // namespace

// Only a second name of the same file is ever deleted here: the file index is confirmed just
// before the deletion, and the other name still holds the file, so no data is lost.
bool removeSecondName(const std::string& extra, const std::string& kept) {
  std::optional<FileIdentity> extraFile = identityOf(extra);
  std::optional<FileIdentity> keptFile = identityOf(kept);
  if (!extraFile || !keptFile || !extraFile->plainFile || !extraFile->sameFileAs(*keptFile) ||
      keptFile->links < 2) {
    return false;
  }
  return DeleteFileW(toWide(extra).c_str()) != 0;
}

}  // namespace platform
