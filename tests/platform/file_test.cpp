/*
 * Exercises File on real files in a temporary folder: lookup by name, reads and writes at a chosen
 * position, and the error number each failure carries. errorNumberOf turns a thrown FileError into
 * a plain value, so failures and successes are compared in the same way.
 */
#include "platform/file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file_error.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

// Gives 0 when the action throws nothing, so 0 stands for success; an exception of another type
// passes through and fails the test.
int errorNumberOf(auto&& action) {
  try {
    action();
  } catch (const FileError& error) {
    return error.number();
  }
  return 0;
}

TEST(FileTest, OpensByNameWithoutRegardToCaseAndReadsWritesAndSeeks) {
  TempFolder folder;
  folder.write("Race.BIN", "0123456789");
  File file = File::open(folder.path(), "race.bin", File::Access::ReadWrite);
  EXPECT_EQ(file.size(), 10);
  // The write replaces bytes 4 and 5, which turns the content into 0123ab6789; reading four bytes
  // from position 3 then gives 3ab6.
  file.seek(4);
  file.writeExact("ab", 2);
  file.seek(3);
  char bytes[4] = {};
  file.readExact(bytes, 4);
  EXPECT_EQ(std::string(bytes, 4), "3ab6");
  file.seek(8);
  // Only bytes 8 and 9 are left, so readSome returns a short count where readExact would throw.
  EXPECT_EQ(file.readSome(bytes, 4), 2u);
  file.close();
  EXPECT_EQ(folder.read("Race.BIN"), "0123ab6789");
}

TEST(FileTest, FailuresCarryTheWindowsNumbers) {
  TempFolder folder;
  folder.write("short", "abc");
  folder.write("locked", "abc");
  folder.makeReadOnly("locked");
  folder.makeFolder("dir");
  EXPECT_EQ(errorNumberOf([&] { File::open(folder.path(), "none", File::Access::Read); }),
            kFileNotFound);
  // A missing folder gives the same number as a missing file, not kBadName.
  EXPECT_EQ(errorNumberOf([&] { File::open(folder / "nodir", "x", File::Access::Read); }),
            kFileNotFound);
  EXPECT_EQ(errorNumberOf([&] { File::open(folder.path(), "dir", File::Access::Read); }),
            kAccessDenied);
  EXPECT_EQ(errorNumberOf([&] { File::open(folder.path(), "locked", File::Access::ReadWrite); }),
            kAccessDenied);
  EXPECT_EQ(errorNumberOf([&] { File::open(folder.path(), "locked", File::Access::Read); }), 0);
  EXPECT_EQ(errorNumberOf([&] {
              File file = File::open(folder.path(), "short", File::Access::Read);
              char bytes[4];
              file.readExact(bytes, 4);
            }),
            kReadPastEnd);
  EXPECT_FALSE(folder.exists("none")) << "opening never creates a file";
}

}  // namespace
}  // namespace platform
