#include "gridfill/game_patch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include "platform/text/wide_names_win32.h"
#endif

#include "platform/errors/program_error.h"
#include "platform/files/file.h"
#include "tests/gridfill/file_size_limit.h"
#include "tests/gridfill/game_file.h"
#include "tests/support/open_files.h"
#include "tests/support/temp_folder.h"

namespace gridfill {
namespace {

using testing_support::gameFileBytes;
using testing_support::patchedBytes;
using testing_support::sameBytes;
using testing_support::TempFolder;

// Runs action, which must raise a ProgramError, and returns that error.
template <typename Action>
platform::ProgramError raisedBy(Action action) {
  try {
    action();
  } catch (const platform::ProgramError& error) {
    return error;
  }
  ADD_FAILURE() << "no ProgramError raised";
  return platform::ProgramError(0, "");
}

class GamePatchTest : public ::testing::Test {
 protected:
  TempFolder game;
  std::string original = gameFileBytes();
};

TEST_F(GamePatchTest, VersionIsTheExactSize) {
  const std::pair<std::int64_t, VersionCheckResult> cases[] = {
      {1314815, VersionCheckResult::WrongVersion},
      {1314816, VersionCheckResult::CorrectVersion},
      {1314817, VersionCheckResult::WrongVersion},
      {0, VersionCheckResult::WrongVersion},
  };
  for (auto [size, expected] : cases) {
    std::string bytes = gameFileBytes(size);
    game.write("race.bin", bytes);
    EXPECT_EQ(CheckVersion(game.path()), expected) << size;
    EXPECT_TRUE(sameBytes(game.read("race.bin"), bytes))
        << "the check changed the file of " << size;
  }
}

TEST_F(GamePatchTest, NoFileOrAFolderOfThatNameIsAbsent) {
  EXPECT_EQ(CheckVersion(game.path()), VersionCheckResult::FileAbsent);
  EXPECT_FALSE(game.exists("race.bin")) << "the check created the file";
  game.makeFolder("sub");
  game.write("sub/race.bin", original);
  EXPECT_EQ(CheckVersion(game.path()), VersionCheckResult::FileAbsent);
  game.makeFolder("race.bin");
  EXPECT_EQ(CheckVersion(game.path()), VersionCheckResult::FileAbsent);
}

TEST_F(GamePatchTest, NameIsFoundWithoutRegardToCase) {
  game.write("RACE.Bin", original);
  EXPECT_EQ(CheckVersion(game.path()), VersionCheckResult::CorrectVersion);
  ApplyPatch(game.path());
  EXPECT_TRUE(sameBytes(game.read("RACE.Bin"), patchedBytes(original)));
  EXPECT_FALSE(game.exists("race.bin"));
}

// Puts the working folder back however the scope is left, so that a check that throws cannot
// leave the later tests in a folder that is about to be removed.
class WorkingFolderRestorer {
 public:
  WorkingFolderRestorer() : before_(std::filesystem::current_path()) {}
  ~WorkingFolderRestorer() {
    std::error_code ignored;  // nothing may escape a destructor
    std::filesystem::current_path(before_, ignored);
  }
  WorkingFolderRestorer(const WorkingFolderRestorer&) = delete;
  WorkingFolderRestorer& operator=(const WorkingFolderRestorer&) = delete;

 private:
  std::filesystem::path before_;
};

TEST_F(GamePatchTest, DefaultFolderIsTheWorkingFolderOfEachCall) {
  TempFolder other;
  game.write("race.bin", original);
  const WorkingFolderRestorer restorer;
  std::filesystem::current_path(game.path());
  EXPECT_EQ(CheckVersion(), VersionCheckResult::CorrectVersion);
  std::filesystem::current_path(other.path());
  EXPECT_EQ(CheckVersion(), VersionCheckResult::FileAbsent);
}

TEST_F(GamePatchTest, PatchWritesTheSevenBytesOnly) {
  game.write("race.bin", original);
  ApplyPatch(game.path());
  std::string once = game.read("race.bin");
  EXPECT_EQ(once.size(), original.size());
  EXPECT_TRUE(sameBytes(once, patchedBytes(original)));
  EXPECT_EQ(CheckVersion(game.path()), VersionCheckResult::CorrectVersion);

  ApplyPatch(game.path());
  EXPECT_TRUE(sameBytes(game.read("race.bin"), once))
      << "patching twice differs from patching once";
}

TEST_F(GamePatchTest, ReadOnlyFileIsRefusedByCheckAndPatch) {
  game.write("race.bin", original);
  game.makeReadOnly("race.bin");
  for (auto operation : {+[](std::string_view folder) { CheckVersion(folder); },
                         +[](std::string_view folder) { ApplyPatch(folder); }}) {
    platform::ProgramError error = raisedBy([&] { operation(game.path()); });
    EXPECT_EQ(error.number(), 5);
    EXPECT_EQ(error.message(), "Dateizugriff verweigert");
  }
  EXPECT_TRUE(sameBytes(game.read("race.bin"), original));
}

TEST_F(GamePatchTest, PatchOfAMissingFileCreatesNothing) {
  platform::ProgramError error = raisedBy([&] { ApplyPatch(game.path()); });
  EXPECT_EQ(error.number(), 2);
  EXPECT_EQ(error.message(), "Datei nicht gefunden");
  EXPECT_FALSE(game.exists("race.bin"));

  game.makeFolder("race.bin");
  EXPECT_EQ(raisedBy([&] { ApplyPatch(game.path()); }).number(), 5);
}

TEST_F(GamePatchTest, PatchLeavesAFileOfAnotherSizeAlone) {
  for (std::int64_t size : {ExpectedSize - 1, ExpectedSize + 1, std::int64_t{0}}) {
    std::string replaced = gameFileBytes(size);
    game.write("race.bin", replaced);
    const testing_support::OpenFileCheck openFiles;
    platform::ProgramError error = raisedBy([&] { ApplyPatch(game.path()); });
    EXPECT_EQ(error.number(), kGameFileReplaced);
    EXPECT_EQ(error.message(),
              "race.bin is no longer the correct version! Nothing was patched. Click Check "
              "version!");
    EXPECT_EQ(platform::errorBoxText(error.message()), error.message()) << "no \".\" appended";
    EXPECT_TRUE(sameBytes(game.read("race.bin"), replaced)) << size;
    EXPECT_TRUE(openFiles.nothingLeftOpen(game.path())) << "the file stayed open";
  }
}

// Another program shortened race.bin after the size was tested: the patch goes into the short
// file and makes it about 528 KB long, and must not report success.
TEST_F(GamePatchTest, AFileShortenedWhileItIsPatchedIsReported) {
  game.write("race.bin", original);
  platform::File file =
      platform::File::open(game.path(), "race.bin", platform::File::Access::ReadWrite);
  ASSERT_EQ(file.size(), ExpectedSize);
  std::filesystem::resize_file(game / "race.bin", 100);
  platform::ProgramError error = raisedBy([&] { WritePatch(file); });
  EXPECT_EQ(error.number(), kGameFileChanged);
  EXPECT_EQ(error.message(),
            "race.bin was changed by another program while it was patched! Click Check version!");
  file.close();
}

#ifdef _WIN32
// While another program has race.bin open for writing, the patch does not start: it could not
// hold the file against that program's writes.
TEST_F(GamePatchTest, AFileAnotherProgramHoldsForWritingIsNotPatched) {
  game.write("race.bin", original);
  HANDLE writer = CreateFileW(platform::toWide(game / "race.bin").c_str(),
                              GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_EQ(raisedBy([&] { ApplyPatch(game.path()); }).number(), platform::kSharingViolation);
  CloseHandle(writer);
  EXPECT_TRUE(sameBytes(game.read("race.bin"), original));
  ApplyPatch(game.path());
  EXPECT_TRUE(sameBytes(game.read("race.bin"), patchedBytes(original)));
}
#endif

// A write that fails keeps what was written before it: every patch byte below the limit is
// written, every one from the limit on is not, and the failure is a short write (101).
TEST_F(GamePatchTest, WriteFailingPartWayKeepsTheEarlierEntries) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no limit on the size of the files a process writes";
#else
  const rlim_t limits[] = {
      528322,  // after the first entry
      528326,  // after the second
      528328,  // inside the third: its first byte is stored, then the write comes up short
      528333,  // inside the fourth
  };
  for (rlim_t limit : limits) {
    game.write("race.bin", original);
    const testing_support::OpenFileCheck openFiles;
    platform::ProgramError error = raisedBy([&] {
      testing_support::FileSizeLimit writesEndAt(limit);
      ApplyPatch(game.path());
    });
    EXPECT_EQ(error.number(), 101) << limit;
    EXPECT_EQ(error.message(), "Kapazität der Diskette/Festplatte erschöpft");
    EXPECT_TRUE(openFiles.nothingLeftOpen(game.path())) << "the file stayed open";

    EXPECT_TRUE(sameBytes(game.read("race.bin"), testing_support::patchedBelow(original, limit)))
        << "limit " << limit;
  }
#endif
}

}  // namespace
}  // namespace gridfill
