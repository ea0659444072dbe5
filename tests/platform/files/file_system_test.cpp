/*
 * Checks the existence test and the rename that refuses a taken target, each on real files in its
 * own temporary folder.
 */
#include "platform/files/file_system.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

TEST(FileExistsTest, AFileUnderAnySpellingHiddenOrNotButNoFolder) {
  TempFolder folder;
  folder.makeFolder("x.car");
  folder.write(".hidden.cat");
  folder.write("target");
#ifdef _WIN32
  folder.makeHidden(".hidden.cat");
#endif
  EXPECT_TRUE(fileExists(folder.path(), ".HIDDEN.cat"));
  EXPECT_FALSE(fileExists(folder.path(), "x.car"));
  EXPECT_TRUE(fileExists(folder.path(), "TARGET"));
  // An empty name must not fall back to the folder itself, which does exist.
  EXPECT_FALSE(fileExists(folder.path(), ""));
}

TEST(NoReplaceRenameTest, RenamesExactPathsAndNeverReplaces) {
  TempFolder folder;
  folder.write("from", "1");
  folder.write("to", "2");
  // A refusal is a false result and not an error, and it leaves "from" in place for the second
  // rename below.
  EXPECT_FALSE(renameNoReplace(folder / "from", folder / "to"));
  EXPECT_EQ(folder.read("to"), "2");
  EXPECT_TRUE(renameNoReplace(folder / "from", folder / "fresh"));
  EXPECT_EQ(folder.read("fresh"), "1");
}

}  // namespace
}  // namespace platform
