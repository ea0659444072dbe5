// The tool and conflict tests within one scan of the car folder answer as those that read the
// folder themselves.
#include <gtest/gtest.h>

#include "paddock/car_folder.h"
#include "tests/support/temp_folder.h"

namespace paddock {
namespace {

TEST(CarFolderScanTest, ToolsAndConflictsFromOneScanMatchTheFolderReadingOnes) {
  testing_support::TempFolder folder;
  for (const char* name : {"a.cat", "A.car", "b.cat", "c.cat", "c.car", "LapSmith.EXE"}) {
    folder.write(name);
  }
  folder.makeFolder("rimwright.exe");
  folder.makeFolder("b.car");
  RecordCarFolder(folder.path());
  platform::FolderIndex scan(folder.path());
  std::vector<std::string> inactive = ReadList(CarState::Inactive);

  std::vector<Conflict> conflicts = FindConflicts(scan, inactive);
  ASSERT_EQ(conflicts.size(), 2u);
  EXPECT_EQ(conflicts[0].name, "c.cat");
  EXPECT_EQ(conflicts[0].twin, "c.car");
  EXPECT_EQ(conflicts[1].name, "a.cat");
  EXPECT_EQ(conflicts[1].twin, "a.car");
  EXPECT_EQ(FindConflicts(inactive).size(), conflicts.size());

  for (std::string_view tool : {kLapsmith, kRimwright}) {
    EXPECT_EQ(ToolPresent(scan, tool), ToolPresent(tool)) << tool;
  }
  EXPECT_TRUE(ToolPresent(scan, kLapsmith));
  EXPECT_FALSE(ToolPresent(scan, kRimwright));
}

}  // namespace
}  // namespace paddock
