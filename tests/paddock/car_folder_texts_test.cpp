// The conflict texts and the test behind the close question.
#include "paddock/car_folder.h"

#include <gtest/gtest.h>
#include <ostream>

#include "tests/support/temp_folder.h"

namespace paddock {
namespace {

TEST(ConflictTextsTest, NameBothFilesAsSpelled) {
  Conflict conflict{"My.Car.cat", "My.Car.car"};
  EXPECT_EQ(conflictCaption(conflict), "PANIC!!! My.Car.car on both sides!");
  EXPECT_EQ(conflictWarning(conflict), "Car exists in both states: My.Car.cat and My.Car.car!");
}

struct CloseCase {
  const char* file;  // created in the car folder, nullptr for nothing
  bool isFolder;
  bool asks;
};

// googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of CloseCase. A failure then reads "viper.car as a folder" instead of raw bytes.
void PrintTo(const CloseCase& c, std::ostream* out) {
  *out << (c.file == nullptr ? "no file" : c.file) << (c.isFolder ? " as a folder" : "");
}

class CloseQuestionTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseQuestionTest, AsksExactlyWhenNoViperCarFileIsActive) {
  testing_support::TempFolder folder;
  if (GetParam().file != nullptr) {
    if (GetParam().isFolder) {
      folder.makeFolder(GetParam().file);
    } else {
      folder.write(GetParam().file);
    }
  }
  // closeNeedsQuestion takes no argument and answers for the folder recorded here, so the
  // recording has to come before the question.
  RecordCarFolder(folder.path());
  EXPECT_EQ(closeNeedsQuestion(), GetParam().asks);
}

// Case does not matter, but the whole name and the kind of entry do: VIPER.Car spares the
// question, while viper.cat, viper.car.old and a folder named viper.car still raise it.
INSTANTIATE_TEST_SUITE_P(
    Files, CloseQuestionTest,
    ::testing::Values(CloseCase{nullptr, false, true}, CloseCase{"viper.car", false, false},
                      CloseCase{"VIPER.Car", false, false}, CloseCase{"viper.cat", false, true},
                      CloseCase{"viper.car", true, true}, CloseCase{"viper.car.old", false, true}));

}  // namespace
}  // namespace paddock
