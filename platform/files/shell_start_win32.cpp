#include "platform/files/shell_start_win32.h"

// shellapi.h needs windows.h before it.
#include <windows.h>

#include <shellapi.h>

#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "platform/text/wide_names_win32.h"

namespace platform {

bool shellStartProgram(std::string_view folder, std::string_view name, void* owner) {
  // "open" on a folder would show it in Explorer and report success.
  if (!fileExists(folder, name)) {
    return false;
  }
  // The full path and the folder: a dialog may have moved the process working folder, and
  // the shell must not look for the program anywhere else.
  std::wstring program = toWide(joinPath(folder, name));
  std::wstring workingFolder = toWide(folder);
  HINSTANCE result =
      ShellExecuteW(static_cast<HWND>(owner), L"open", program.c_str(), nullptr,
                    workingFolder.empty() ? nullptr : workingFolder.c_str(), SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace platform
