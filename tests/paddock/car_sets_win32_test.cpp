// Set lines on Windows: a line finds its car the way Windows itself looks a name up, so that a
// set that works with other programs there is never reported missing. Windows drops trailing
// blanks and dots from a name and finds a file by its 8.3 short name too.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "paddock/car_sets.h"
#include "platform/files/file_names.h"
#include "platform/text/wide_names_win32.h"
#include "tests/paddock/car_folder_index.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/temp_folder.h"

namespace paddock {
namespace {

using Lines = std::vector<std::string>;
using testing_support::TempFolder;

class CarSetsWindowsNamesTest : public ::testing::Test {
 protected:
  void SetUp() override { RecordCarFolder(folder.path()); }

  // The 8.3 alias Windows gives the file, or its own name where the volume makes none.
  std::string shortNameOf(const std::string& name) const {
    wchar_t alias[MAX_PATH];
    DWORD length = GetShortPathNameW(platform::toWide(folder / name).c_str(), alias, MAX_PATH);
    return length == 0 ? name : platform::bareName(platform::fromWide(std::wstring(alias, length)));
  }

  TempFolder folder;
  KeptCarFolderIndex keptIndex;
  testing_support::RecordingMessageBoxes boxes;
};

TEST_F(CarSetsWindowsNamesTest, LinesThatWindowsFindsAreNotMissing) {
  folder.write("quiet.cat");
  folder.write("long car name.car");
  Lines lines = {"Long Car Name.car  ", "long car name.car..", "long car name.car . ",
                 shortNameOf("long car name.car")};
  SetCheck check = checkSetLines(freshCarFolderIndex(), lines, boxes);
  EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().front();
  EXPECT_TRUE(check.canApply());
}

// The blanks and dots go only at the end: inside a name they are part of it, also before ".cat".
// A line that is no car name once they are gone is a missing car.
TEST_F(CarSetsWindowsNamesTest, TrailingBlanksAndDotsNameNoOtherCar) {
  folder.write("quiet.cat");
  SetCheck check = checkSetLines(freshCarFolderIndex(),
                                 {"quiet ", "quiet.car.", "other.car ", "quiet.cat. "}, boxes);
  EXPECT_EQ(boxes.texts(),
            (Lines{"The car quiet.cat.  does not exist!", "The car other.car  does not exist!",
                   "The car quiet.car. does not exist!", "The car quiet  does not exist!"}));
  EXPECT_FALSE(check.canApply());
}

TEST_F(CarSetsWindowsNamesTest, ASetWindowsAcceptsIsAppliedAsWindowsWould) {
  folder.write("long car name.car", "the car");
  ASSERT_TRUE(checkSetLines(freshCarFolderIndex(), {"Long Car Name.car "}, boxes).canApply());
  applySet(keptIndex(), CarList{listed(CarState::Active), {}}, {"Long Car Name.car "}, boxes,
           [] {});
  EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().front();
  // Renamed to the line's spelling, its trailing blank dropped, as Windows renames.
  EXPECT_EQ(listed(CarState::Active), Lines{"Long Car Name.car"});
  EXPECT_EQ(folder.read("Long Car Name.car"), "the car");
}

// Windows stores "a.car " as "a.car": such a line names a car, and the one Windows finds.
TEST(SetCarNameWindowsTest, TrailingBlanksAndDotsAreDroppedAsWindowsStoresTheName) {
  const std::pair<const char*, bool> cases[] = {
      {"a.car ", true},      {"a.car.", true},       {"a.car. . ", true}, {"a.cat ", false},
      {"a.car.bak ", false}, {"sub\\a.car ", false}, {"... ", false},
  };
  for (auto [line, bare] : cases) {
    EXPECT_EQ(isSetCarName(line), bare) << line;
  }
}

}  // namespace
}  // namespace paddock
