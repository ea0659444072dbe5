// A stand-in for a sibling tool: started through the shell, it leaves the file "started" in
// the folder it runs in, holding its own program name, and ends.
#include <windows.h>

int main() {
  wchar_t program[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  HANDLE mark = CreateFileW(L"started", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (mark == INVALID_HANDLE_VALUE) {
    return 1;
  }
  DWORD written = 0;
  WriteFile(mark, program, length * sizeof(wchar_t), &written, nullptr);
  CloseHandle(mark);
  return 0;
}
