#include "platform/files/file_system.h"

#include <windows.h>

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

}  // namespace platform
