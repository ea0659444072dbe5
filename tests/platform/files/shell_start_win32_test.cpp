#include "platform/files/shell_start_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/stand_in_tool.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::installStandInTool;
using testing_support::TempFolder;

class ShellStartTest : public ::testing::Test {
 protected:
  void install(const std::string& name) { installStandInTool(folder.path(), name); }
  std::wstring startedProgram() const { return testing_support::startedProgram(folder.path()); }

  TempFolder folder;
};

TEST_F(ShellStartTest, StartsTheProgramInItsFolderWhateverTheCaseOfItsName) {
  install("rimwright.exe");
  ASSERT_TRUE(shellStartProgram(folder.path(), "RIMWRIGHT.EXE"));
  std::wstring started = startedProgram();
  ASSERT_FALSE(started.empty()) << "the tool left no mark in its working folder";
  // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole string is
  // kept.
  std::wstring name = started.substr(started.find_last_of(L"\\/") + 1);
  // The case of the reported name is left open: -1 marks null-terminated strings and TRUE ignores
  // case.
  EXPECT_EQ(CompareStringOrdinal(name.c_str(), -1, L"rimwright.exe", -1, TRUE), CSTR_EQUAL);
}

TEST_F(ShellStartTest, WhatTheShellCannotStartIsAFailure) {
  folder.makeFolder("folder.exe");
  folder.write("broken.exe", "not a program");
  // A missing file, a folder, a file that is no program and an empty name must each give false.
  for (const char* name : {"missing.exe", "folder.exe", "broken.exe", ""}) {
    EXPECT_FALSE(shellStartProgram(folder.path(), name)) << name;
  }
}

}  // namespace
}  // namespace platform
