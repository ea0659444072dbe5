// The no-replace rename on a file system that refuses the atomic no-replace flag: it falls back
// to a hard link and an unlink, and where hard links are refused too (FAT and exFAT through FUSE
// refuse them with EPERM), to a test that no file of the target's name exists in any spelling
// and a plain rename. Such file systems are made here by refusing those calls to a child process
// with a seccomp filter, as those file systems refuse them.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "platform/files/file_system.h"
#include "tests/support/refused_calls_linux.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

// Runs check in a child that cannot use renameat2 (and, when asked, runs as nobody rather than
// root); true when it returned true there.
bool holdsWithoutRenameat2(const std::function<bool()>& check, bool asNobody = false) {
  return testing_support::holdsWhereRefused({{SYS_renameat2, EINVAL}}, check, asNobody);
}

TEST(RenameFallbackTest, ARenameWithoutTheNoReplaceFlagMovesTheFile) {
  TempFolder folder;
  folder.write("a.cat", "the car");
  EXPECT_TRUE(holdsWithoutRenameat2([&] {
    errno = 0;
    return syscall(SYS_renameat2, AT_FDCWD, "x", AT_FDCWD, "y", 0) == -1 && errno == EINVAL;
  })) << "the filter itself";
  EXPECT_TRUE(
      holdsWithoutRenameat2([&] { return renameNoReplace(folder / "a.cat", folder / "a.car"); }));
  EXPECT_FALSE(folder.exists("a.cat"));
  EXPECT_EQ(folder.read("a.car"), "the car");
}

TEST(RenameFallbackTest, AnExistingTargetIsNeverReplacedAndBothFilesStay) {
  TempFolder folder;
  folder.write("a.cat", "inactive");
  folder.write("a.car", "active");
  EXPECT_TRUE(
      holdsWithoutRenameat2([&] { return !renameNoReplace(folder / "a.cat", folder / "a.car"); }));
  EXPECT_EQ(folder.read("a.cat"), "inactive");
  EXPECT_EQ(folder.read("a.car"), "active");
}

// The unlink of the old name fails (its folder may not be written): the new name goes again, so
// the file keeps the one name it had. The link itself is allowed: the target folder and the file
// may be written by anyone (root's child runs as nobody, for whom the source folder is closed).
TEST(RenameFallbackTest, AFailedUnlinkLeavesTheFileUnderItsOldNameOnly) {
  using std::filesystem::perms;
  TempFolder from;
  TempFolder to;
  from.write("a.cat", "the car");
  std::filesystem::permissions(to.path(), perms::all);
  std::filesystem::permissions(
      from / "a.cat", perms::all & ~perms::owner_exec & ~perms::group_exec & ~perms::others_exec);
  std::filesystem::permissions(from.path(), perms::owner_all | perms::group_read |
                                                perms::group_exec | perms::others_read |
                                                perms::others_exec);
  std::filesystem::permissions(from.path(), perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_TRUE(
      holdsWithoutRenameat2([&] { return !renameNoReplace(from / "a.cat", to / "a.car"); }, true));
  std::filesystem::permissions(from.path(), perms::owner_write, std::filesystem::perm_options::add);
  EXPECT_EQ(from.read("a.cat"), "the car");
  EXPECT_FALSE(to.exists("a.car"));
}

// Neither the atomic no-replace rename nor hard links: FAT and exFAT through FUSE.
bool holdsWithoutLinks(const std::function<bool()>& check) {
  return testing_support::holdsWhereRefused(
      {{SYS_renameat2, EINVAL}, {SYS_link, EPERM}, {SYS_linkat, EPERM}}, check);
}

TEST(RenameWithoutLinksTest, ARenameMovesTheFile) {
  TempFolder folder;
  folder.write("Car10.cat", "the car");
  EXPECT_TRUE(holdsWithoutLinks([&] {
    return link((folder / "Car10.cat").c_str(), (folder / "other").c_str()) == -1 && errno == EPERM;
  })) << "the filter itself";
  EXPECT_TRUE(holdsWithoutLinks(
      [&] { return renameNoReplace(folder / "Car10.cat", folder / "Car10.car"); }));
  EXPECT_FALSE(folder.exists("Car10.cat"));
  EXPECT_EQ(folder.read("Car10.car"), "the car");
}

// A file of the target's name in any spelling, a folder of that name too, stays untouched.
TEST(RenameWithoutLinksTest, ATargetInAnySpellingIsNeverReplaced) {
  for (const char* taken : {"a.car", "A.CAR", "a.Car"}) {
    TempFolder folder;
    folder.write("a.cat", "inactive");
    folder.write(taken, "active");
    EXPECT_TRUE(holdsWithoutLinks([&] {
      return !renameNoReplace(folder / "a.cat", folder / "a.car") && errno == EEXIST;
    })) << taken;
    EXPECT_EQ(folder.read("a.cat"), "inactive") << taken;
    EXPECT_EQ(folder.read(taken), "active") << taken;
  }
  TempFolder folder;
  folder.write("a.cat", "inactive");
  folder.makeFolder("A.car");
  EXPECT_TRUE(
      holdsWithoutLinks([&] { return !renameNoReplace(folder / "a.cat", folder / "a.car"); }));
  EXPECT_EQ(folder.read("a.cat"), "inactive");
}

}  // namespace
}  // namespace platform
