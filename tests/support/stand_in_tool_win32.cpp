/*
 * Puts a copy of start_marker.exe where a test expects a tool, then polls for the file the copy
 * writes when it runs.
 */
#include "tests/support/stand_in_tool.h"

#include <windows.h>

#include <stdexcept>

#include "platform/files/file_names.h"
#include "platform/text/wide_names_win32.h"

namespace testing_support {

void installStandInTool(const std::string& folder, const std::string& name) {
  wchar_t self[MAX_PATH];
  std::wstring path(self, GetModuleFileNameW(nullptr, self, MAX_PATH));
  // The + 1 keeps the trailing separator, so the marker is looked for beside the running test
  // program.
  std::wstring marker = path.substr(0, path.find_last_of(L"\\/") + 1) + L"start_marker.exe";
  std::wstring target = platform::toWide(platform::joinPath(folder, name));
  // TRUE makes the copy fail if the target already exists, rather than replace it.
  if (!CopyFileW(marker.c_str(), target.c_str(), TRUE)) {
    throw std::runtime_error("cannot copy start_marker.exe as " + name + ": error " +
                             std::to_string(GetLastError()));
  }
}

std::wstring startedProgram(const std::string& folder) {
  std::wstring mark = platform::toWide(platform::joinPath(folder, "started"));
  // 1200 tries, 50 ms apart, wait about a minute; continue runs the Sleep too.
  for (int wait = 0; wait < 1200; ++wait, Sleep(50)) {
    HANDLE file = CreateFileW(mark.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      continue;
    }
    wchar_t text[MAX_PATH] = {};
    DWORD got = 0;
    ReadFile(file, text, sizeof(text) - sizeof(wchar_t), &got, nullptr);
    CloseHandle(file);
    // An empty file has been created but not yet written, so it counts as no mark yet.
    if (got > 0) {
      return std::wstring(text, got / sizeof(wchar_t));
    }
  }
  return L"";
}

}  // namespace testing_support
