/*
 * Lists a folder through the Win32 find functions and stamps its last change for later comparison.
 * The scan converts names into one reused string and hands each entry to the visitor at once, so
 * nothing is collected and the visitor can stop it early. A stamp rests on the last write time
 * alone, as the other compared numbers stay zero.
 */
#include "platform/files/folder_scan.h"

#include <windows.h>

#include "platform/errors/program_error.h"
#include "platform/files/file_names.h"
#include "platform/text/wide_names_win32.h"

namespace platform {
namespace {

constexpr DWORD kHidingAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Ends the search on every way out of the scan, including an exception from the visitor.
struct SearchCloser {
  HANDLE search;
  ~SearchCloser() { FindClose(search); }
};

bool isDotEntry(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

}  // namespace

void scanFolder(const std::string& folder, FolderVisitor& visitor) {
  // Every entry, matched against masks by the caller: Windows's own mask matching would also
  // match the short 8.3 aliases, so that "*.cat" found "x.catalog".
  std::wstring pattern = toWide(joinPath(folder.empty() ? "." : folder, "*"));
  WIN32_FIND_DATAW entry{};
  HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                   nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) {
      return;  // a drive's root folder without any entry
    }
    throw fileErrorFromNumber(static_cast<int>(error));
  }
  SearchCloser closer{search};
  std::string name;
  do {
    // In a do-while, continue still evaluates the condition, so a skipped entry also advances the
    // search.
    if (isDotEntry(entry.cFileName)) {
      continue;
    }
    assignFromWide(name, entry.cFileName);
    EntryKind kind = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder
                                                                              : EntryKind::File;
    visitor.visit(name, kind, (entry.dwFileAttributes & kHidingAttributes) != 0);
    if (visitor.satisfied()) {
      return;
    }
  } while (FindNextFileW(search, &entry));
  // FindNextFileW returns zero at the end and on failure alike; only the error number tells a
  // complete scan from a broken one.
  DWORD error = GetLastError();
  if (error != ERROR_NO_MORE_FILES) {
    throw fileErrorFromNumber(static_cast<int>(error));
  }
}

namespace {

// A FILETIME (100 ns since 1601) in nanoseconds since 1970.
long long nanoseconds(const FILETIME& time) {
  constexpr long long kFrom1601To1970 = 116'444'736'000'000'000;
  long long ticks = static_cast<long long>(
      (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  // One tick past the 1970 offset, 116444736000000001, gives 100.
  return (ticks - kFrom1601To1970) * 100;
}

}  // namespace

FolderStamp folderStamp(const std::string& folder) {
  // The clock is read before the folder's time: a change between the two calls then cannot predate
  // takenAt while missing from the stamp.
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(toWide(folder.empty() ? "." : folder).c_str(), GetFileExInfoStandard,
                            &data) ||
      (data.ftLastWriteTime.dwHighDateTime == 0 && data.ftLastWriteTime.dwLowDateTime == 0)) {
    return {};
  }
  return {nanoseconds(data.ftLastWriteTime), 0, 0, nanoseconds(now), true};
}

bool hiddenAfterRename(bool hiddenBefore, std::string_view) {
  return hiddenBefore;
}

}  // namespace platform
