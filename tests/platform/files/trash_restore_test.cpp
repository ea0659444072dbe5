// Bringing a file back from the system trash: a rename that never replaces, and the trash's
// record of the file dropped after it, in the layout each system's trash keeps.
#include <gtest/gtest.h>

#include <string>

#include "platform/files/file_system.h"
#include "platform/files/trash.h"
#include "tests/support/temp_folder.h"

#ifndef _WIN32
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#endif

namespace platform {
namespace {

using testing_support::TempFolder;

// Builds a small trash in one temporary folder, a file and its record at the places a layout
// names, and has restoreFromTrash bring the file to "Falcon.cat" in a second folder. Each layout
// runs through both outcomes: the name is free, so file and record leave the trash, or it is
// taken, so nothing moves and the reason is reported. A separate test puts the trashed file on
// another file system, where the restore must refuse rather than copy.
struct TrashLayout {
  const char* label;
  const char* trashed;  // the file in the trash folder
  const char* record;   // its record there
};

class RestoreFromTrashTest : public ::testing::TestWithParam<TrashLayout> {
 protected:
  void SetUp() override {
    trash.makeFolder("files");
    trash.makeFolder("info");
    trash.write(GetParam().trashed, "car bytes");
    trash.write(GetParam().record, "record");
    // A neighbour's record, there to show that a restore drops only the record of its own file.
    trash.write("info/other.cat.trashinfo", "another file's record");
  }

  TempFolder folder;
  TempFolder trash;
};

TEST_P(RestoreFromTrashTest, TheFileComesBackAndItsRecordGoes) {
  TrashResult back = restoreFromTrash(trash / GetParam().trashed, folder / "Falcon.cat");
  ASSERT_TRUE(back.done) << back.reason;
  EXPECT_EQ(folder.read("Falcon.cat"), "car bytes");
  EXPECT_FALSE(trash.exists(GetParam().trashed));
  EXPECT_FALSE(trash.exists(GetParam().record));
  EXPECT_TRUE(trash.exists("info/other.cat.trashinfo"));
}

TEST_P(RestoreFromTrashTest, NeverOverAFileThatTookTheName) {
  folder.write("Falcon.cat", "a new car");
  TrashResult back = restoreFromTrash(trash / GetParam().trashed, folder / "Falcon.cat");
  EXPECT_FALSE(back.done);
  EXPECT_EQ(back.reason, "another file has taken its name");
  EXPECT_EQ(folder.read("Falcon.cat"), "a new car");
  EXPECT_EQ(trash.read(GetParam().trashed), "car bytes");
  // The file is still in the trash, so its record must stay with it.
  EXPECT_TRUE(trash.exists(GetParam().record));
}

#ifdef _WIN32
#define SEPARATOR "\\"
#else
#define SEPARATOR "/"
#endif

// Paths are relative to the trash folder; adjacent literals join, so "files" "/" "Falcon.cat"
// becomes "files/Falcon.cat".
const TrashLayout kLayouts[] = {
    {"freedesktop", "files" SEPARATOR "Falcon.cat", "info" SEPARATOR "Falcon.cat.trashinfo"},
#ifdef _WIN32
    {"RecycleBin", "$RAB12CD.cat", "$IAB12CD.cat"},
#endif
};

// The label ends the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, RestoreFromTrashTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(RestoreFromTrashOtherDiskTest, AFileInTheTrashOfAnotherDiskIsNotCopiedBack) {
#ifdef _WIN32
  GTEST_SKIP() << "no second drive is there for the tests";
#else
  struct stat shm {};
  struct stat temp {};
  TempFolder folder;
  // Equal device numbers mean one file system, where a rename could succeed and the refusal would
  // not be reached.
  if (stat("/dev/shm", &shm) != 0 || stat(folder.path().c_str(), &temp) != 0 ||
      shm.st_dev == temp.st_dev) {
    GTEST_SKIP() << "/dev/shm is not another file system on this machine";
  }
  // mkdtemp overwrites the six X's in place, so afterwards this string is the folder's real path.
  std::string pattern = "/dev/shm/paddock-restore-test-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    GTEST_SKIP() << "no folder can be made in /dev/shm";
  }
  const std::string trashed = pattern + "/Falcon.cat";
  { std::ofstream(trashed) << "car bytes"; }
  TrashResult back = restoreFromTrash(trashed, folder / "Falcon.cat");
  // Looked up before the folder is removed by hand, since no TempFolder owns it.
  bool stillInTrash = kindOfPath(trashed) == PathKind::File;
  std::filesystem::remove_all(pattern);
  EXPECT_FALSE(back.done);
  EXPECT_EQ(back.reason, "it lies in the trash of another disk");
  EXPECT_TRUE(stillInTrash);
  EXPECT_FALSE(folder.exists("Falcon.cat"));
#endif
}

}  // namespace
}  // namespace platform
