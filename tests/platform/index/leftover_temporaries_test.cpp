// The temporary files that interrupted installs and saves leave: the program's own names, removed
// at the next start or install, while every other name, and a file a running write still holds,
// stays.
#include "platform/index/leftover_temporaries.h"

#include <gtest/gtest.h>

#include "platform/files/new_file.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

// A temporary file as a killed install leaves it: hidden (on Windows by its attribute).
void writeLeftover(const TempFolder& folder, const std::string& name, const std::string& bytes) {
  folder.write(name, bytes);
#ifdef _WIN32
  folder.makeHidden(name);
#endif
}

TEST(LeftoverTemporariesTest, LeftoversGoAndEveryOtherNameStays) {
  TempFolder folder;
  writeLeftover(folder, ".paddock-0123456789ab.tmp", "half a car");
  writeLeftover(folder, ".paddock-ffffffffffff.tmp", "");
  const char* others[] = {"a.car",
                          "a.cat",
                          ".paddock-notmine.tmp",
                          ".paddock-0123456789abc.tmp",
                          ".paddock-ABCDEF012345.tmp",
                          "paddock-0123456789ab.tmp",
                          ".paddock-0123456789ab.tmp.car"};
  for (const char* name : others) {
    folder.write(name, name);
  }
  folder.makeFolder(".paddock-aaaaaaaaaaaa.tmp");
  FolderIndex index(folder.path());

  EXPECT_TRUE(removeLeftoverTemporaries(index));

  EXPECT_FALSE(folder.exists(".paddock-0123456789ab.tmp"));
  EXPECT_FALSE(folder.exists(".paddock-ffffffffffff.tmp"));
  EXPECT_FALSE(index.find(".paddock-ffffffffffff.tmp")) << "the index follows";
  for (const char* name : others) {
    EXPECT_EQ(folder.read(name), name);
  }
  EXPECT_TRUE(folder.exists(".paddock-aaaaaaaaaaaa.tmp"));
  EXPECT_FALSE(removeLeftoverTemporaries(index)) << "nothing left to remove";
}

// Another start or install while one runs: the file it writes, finished and waiting for its
// name, is no leftover.
TEST(LeftoverTemporariesTest, AFileARunningWriteHoldsStays) {
  TempFolder folder;
  NewFile file(folder.path());
  file.write("the car");
  file.finish();
  FolderIndex index(folder.path());
  removeLeftoverTemporaries(index);
  ASSERT_TRUE(file.giveName("a.car"));
  EXPECT_EQ(folder.read("a.car"), "the car");
}

}  // namespace
}  // namespace platform
