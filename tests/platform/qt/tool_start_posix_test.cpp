// Starting a sibling program on POSIX: detached, in its folder, with no arguments, through wine
// when the system cannot run it itself, and false when nothing could be started. Shell scripts
// stand in for the programs and for wine, which only POSIX can run; tool_start_win32_test.cpp
// checks the same promises through the Windows shell.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/qt/tool_start.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

// Records how it was started: its argument count, its first argument and its working folder.
const char kRecordingScript[] =
    "#!/bin/sh\n"
    "{ echo \"$#\"; echo \"$1\"; pwd; } > started.tmp && /bin/mv started.tmp started.txt\n";

void makeExecutable(const std::string& path) {
  std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
}

// The record the started program leaves, once it is there (the program runs detached).
std::string awaitRecord(const TempFolder& folder) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!folder.exists("started.txt") && std::chrono::steady_clock::now() < deadline) {
    QTest::qWait(10);
  }
  return folder.exists("started.txt") ? folder.read("started.txt") : std::string();
}

// PATH holds only a folder of our own while the test runs, so whether wine is there is ours to
// say.
class ToolStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPath_ = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(bin.path()));
  }
  void TearDown() override { qputenv("PATH", savedPath_); }

  void installFakeWine() {
    bin.write("wine", kRecordingScript);
    makeExecutable(bin / "wine");
  }

  TempFolder folder;
  TempFolder bin;

 private:
  QByteArray savedPath_;
};

TEST_F(ToolStartTest, StartsARunnableProgramInItsFolderWithNoArguments) {
  folder.write("Rimwright.EXE", kRecordingScript);
  makeExecutable(folder / "Rimwright.EXE");
  ASSERT_TRUE(startDetachedProgram(folder.path(), "rimwright.exe"));
  std::string record = awaitRecord(folder);
  EXPECT_EQ(record, "0\n\n" + std::filesystem::canonical(folder.path()).string() + "\n");
}

// Whether or not the file is marked executable, this system cannot run it: wine gets its full
// path as the only argument, in its folder.
class ToolStartWineTest : public ToolStartTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ToolStartWineTest, HandsAProgramThisSystemCannotRunToWine) {
  installFakeWine();
  folder.write("lapsmith.exe", "MZ\x90 not a program for this system");
  if (GetParam()) {
    makeExecutable(folder / "lapsmith.exe");
  }
  ASSERT_TRUE(startDetachedProgram(folder.path(), "lapsmith.exe"));
  std::string folderPath = std::filesystem::canonical(folder.path()).string();
  EXPECT_EQ(awaitRecord(folder), "1\n" + folderPath + "/lapsmith.exe\n" + folderPath + "\n");
}

INSTANTIATE_TEST_SUITE_P(MarkedExecutableOrNot, ToolStartWineTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Executable" : "NotExecutable";
                         });

TEST_F(ToolStartTest, FailsWhenNothingCanRunIt) {
  folder.write("lapsmith.exe", "MZ\x90 not a program for this system");
  EXPECT_FALSE(startDetachedProgram(folder.path(), "lapsmith.exe"));
  makeExecutable(folder / "lapsmith.exe");
  EXPECT_FALSE(startDetachedProgram(folder.path(), "lapsmith.exe"));
}

TEST_F(ToolStartTest, FailsForAMissingProgramOrAFolderOfThatName) {
  installFakeWine();
  EXPECT_FALSE(startDetachedProgram(folder.path(), "rimwright.exe"));
  folder.makeFolder("rimwright.exe");
  EXPECT_FALSE(startDetachedProgram(folder.path(), "rimwright.exe"));
  EXPECT_FALSE(folder.exists("started.txt"));
}

}  // namespace
}  // namespace platform
