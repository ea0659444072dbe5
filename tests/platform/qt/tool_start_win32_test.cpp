// Starting a sibling program on Windows: through the shell's "open", detached, in its folder,
// found without regard to case, with the window as the owner of whatever the shell shows, and
// false when nothing could be started. A real Windows program, start_marker.exe, stands in for
// the tool.
#include <gtest/gtest.h>
#include <windows.h>

#include <QWidget>
#include <string>

#include "platform/qt/tool_start.h"
#include "platform/text/wide_names_win32.h"
#include "tests/support/stand_in_tool.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

class ToolStartTest : public ::testing::Test {
 protected:
  void SetUp() override { owner.show(); }

  TempFolder folder;
  QWidget owner;
};

TEST_F(ToolStartTest, StartsTheProgramInItsFolderWithTheWindowAsOwner) {
  testing_support::installStandInTool(folder.path(), "Rimwright.EXE");
  ASSERT_TRUE(startDetachedProgram(folder.path(), "rimwright.exe", &owner));
  std::wstring started = testing_support::startedProgram(folder.path());
  ASSERT_FALSE(started.empty()) << "the tool left no mark in its working folder";
  EXPECT_EQ(
      CompareStringOrdinal(started.c_str(), -1, toWide(folder / "Rimwright.EXE").c_str(), -1, TRUE),
      CSTR_EQUAL);
}

TEST_F(ToolStartTest, FailsWhenNothingCanBeStarted) {
  folder.makeFolder("folder.exe");
  folder.write("lapsmith.exe", "MZ\x90 not a program");
  for (const char* name : {"missing.exe", "folder.exe", "lapsmith.exe"}) {
    EXPECT_FALSE(startDetachedProgram(folder.path(), name, &owner)) << name;
  }
  EXPECT_FALSE(folder.exists("started"));
}

}  // namespace
}  // namespace platform
