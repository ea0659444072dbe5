/*
 * Tries to open every plain file directly in the folder with a share mode of 0, which fails while
 * another handle holds the file for reading or writing. The constructor has nothing to note.
 */
#include <windows.h>

#include "platform/text/wide_names_win32.h"
#include "tests/support/open_files.h"

namespace testing_support {

OpenFileCheck::OpenFileCheck() = default;

::testing::AssertionResult OpenFileCheck::nothingLeftOpen(const std::string& folder) const {
  std::wstring prefix = platform::toWide(folder) + L"\\";
  WIN32_FIND_DATAW entry{};
  HANDLE search = FindFirstFileW((prefix + L"*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) {
    return ::testing::AssertionFailure() << "cannot list " << folder;
  }
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  do {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      // In a do-while, continue goes to the condition, so FindNextFileW still steps past folders,
      // "." and ".." among them.
      continue;
    }
    HANDLE alone = CreateFileW((prefix + entry.cFileName).c_str(), GENERIC_READ, 0, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (alone == INVALID_HANDLE_VALUE) {
      result = ::testing::AssertionFailure() << platform::fromWide(entry.cFileName)
                                             << " is still open (error " << GetLastError() << ")";
      // The first file that cannot be opened settles the result; the search handle is still closed
      // below.
      break;
    }
    CloseHandle(alone);
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return result;
}

}  // namespace testing_support
