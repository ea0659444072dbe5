#include "platform/shell_start.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/wide_names.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

class ShellStartTest : public ::testing::Test {
 protected:
  // Puts the stand-in tool, built beside this test program, into the folder as name.
  void install(const std::string& name) {
    wchar_t self[MAX_PATH];
    std::wstring path(self, GetModuleFileNameW(nullptr, self, MAX_PATH));
    std::wstring marker = path.substr(0, path.find_last_of(L"\\/") + 1) + L"start_marker.exe";
    ASSERT_TRUE(CopyFileW(marker.c_str(), toWide(folder / name).c_str(), TRUE))
        << "error " << GetLastError();
  }

  // The program name the started tool wrote into its mark, once it has finished writing it.
  // Not a measure of speed: the bound only keeps a tool that never starts from hanging the run.
  std::wstring startedProgram() const {
    std::wstring mark = toWide(folder / "started");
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
      if (got > 0) {
        return std::wstring(text, got / sizeof(wchar_t));
      }
    }
    return L"";
  }

  TempFolder folder;
};

TEST_F(ShellStartTest, StartsTheProgramInItsFolderWhateverTheCaseOfItsName) {
  install("rimwright.exe");
  ASSERT_TRUE(shellStartProgram(folder.path(), "RIMWRIGHT.EXE"));
  std::wstring started = startedProgram();
  ASSERT_FALSE(started.empty()) << "the tool left no mark in its working folder";
  std::wstring name = started.substr(started.find_last_of(L"\\/") + 1);
  EXPECT_EQ(CompareStringOrdinal(name.c_str(), -1, L"rimwright.exe", -1, TRUE), CSTR_EQUAL);
}

TEST_F(ShellStartTest, WhatTheShellCannotStartIsAFailure) {
  folder.makeFolder("folder.exe");
  folder.write("broken.exe", "not a program");
  for (const char* name : {"missing.exe", "folder.exe", "broken.exe", ""}) {
    EXPECT_FALSE(shellStartProgram(folder.path(), name)) << name;
  }
}

}  // namespace
}  // namespace platform
