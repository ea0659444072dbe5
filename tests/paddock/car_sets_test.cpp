#include "paddock/car_sets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors/program_error.h"
#include "tests/paddock/car_folder_index.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/recording_progress.h"
#include "tests/support/temp_folder.h"

namespace paddock {
namespace {

using Lines = std::vector<std::string>;
using testing_support::TempFolder;

class CarSetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root.makeFolder("cars");
    RecordCarFolder(root / "cars");
  }

  void cars(const Lines& names) {
    for (const std::string& name : names) {
      root.write("cars/" + name, "car data of " + name);
    }
  }

  std::string read(const std::string& name) const { return root.read("cars/" + name); }

  // Every entry of the car folder with its contents, to show that nothing was touched.
  std::vector<std::pair<std::string, std::string>> folderContents() const {
    std::vector<std::pair<std::string, std::string>> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path())) {
      std::string name = entry.path().string().substr(root.path().size());
      contents.emplace_back(name, entry.is_regular_file() ? root.read(name) : "(folder)");
    }
    std::sort(contents.begin(), contents.end());
    return contents;
  }

  // The warnings for lines that are all missing: the last line first.
  static Lines missingLastFirst(const Lines& lines) {
    Lines warnings;
    for (std::size_t i = lines.size(); i-- > 0;) {
      warnings.push_back(missingCarWarning(lines[i]));
    }
    return warnings;
  }

  static CarList activeList() { return {listed(CarState::Active), {}}; }

  void apply(const Lines& lines) {
    platform::FolderIndex& index = keptIndex();
    applySet(index, activeList(), lines, boxes, [&] {
      index.reread();
      ++rereads;
      if (rereads == 1) {
        activeBetweenSteps = listed(CarState::Active);
      }
    });
  }

  TempFolder root;  // the car folder is root/cars, so that a set can try to reach beside it
  KeptCarFolderIndex keptIndex;
  testing_support::RecordingMessageBoxes boxes;
  int rereads = 0;
  Lines activeBetweenSteps;
};

TEST_F(CarSetsTest, MissingCarsAreWarnedLastFirstAndTheCaptionNamesTheFirst) {
  cars({"present.cat"});
  std::vector<std::pair<std::string, std::size_t>> shown;  // caption, warnings up to then
  SetCheck check = checkSetLines(
      freshCarFolderIndex(), {"a.car", "present.car", "b.car"}, boxes,
      [&](const std::string& caption) { shown.emplace_back(caption, boxes.boxes().size()); });
  EXPECT_EQ(boxes.texts(),
            (Lines{"The car b.car does not exist!", "The car a.car does not exist!"}));
  EXPECT_EQ(boxes.boxes().front().caption, "Warnung");
  EXPECT_EQ(shown,
            (std::vector<std::pair<std::string, std::size_t>>{
                {"PANIC!!! b.car does not exist!", 1}, {"PANIC!!! a.car does not exist!", 2}}));
  EXPECT_FALSE(check.canApply());
  EXPECT_EQ(check.caption(), "PANIC!!! a.car does not exist!");
}

// Beyond the cars warned about one by one the rest share one warning; the caption still names
// the first missing car in file order.
TEST_F(CarSetsTest, ManyMissingCarsAreWarnedOneByOneUpToALimitThenAllTogether) {
  cars({"present.cat"});
  for (std::size_t extra : {std::size_t{0}, std::size_t{1}, std::size_t{5000}}) {
    boxes.clear();
    Lines lines = {"present.car"};
    Lines expected;
    std::size_t missing = kMostMissingCarWarnings + extra;
    for (std::size_t i = 0; i < missing; ++i) {
      lines.push_back("gone" + std::to_string(i) + ".car");
    }
    for (std::size_t i = 0; i < kMostMissingCarWarnings; ++i) {
      expected.push_back(missingCarWarning(lines[missing - i]));
    }
    if (extra > 0) {
      expected.push_back(moreMissingCarsWarning(extra));
    }
    std::vector<std::string> shown;
    SetCheck check = checkSetLines(freshCarFolderIndex(), lines, boxes,
                                   [&](const std::string& caption) { shown.push_back(caption); });
    EXPECT_EQ(boxes.texts(), expected) << extra;
    EXPECT_EQ(shown.size(), expected.size());
    EXPECT_EQ(shown.back(), "PANIC!!! gone0.car does not exist!");
    EXPECT_EQ(check.missing.size(), missing);
    EXPECT_FALSE(check.canApply());
  }
  EXPECT_EQ(moreMissingCarsWarning(5000), "5000 more cars of this set do not exist!");
}

// The test of a large set reports its progress in lines, and stops where the player cancels:
// no further line is tested or warned about.
TEST_F(CarSetsTest, TestingReportsProgressAndStopsWhenCancelled) {
  cars({"present.cat"});
  Lines lines(3000, "present.car");
  lines.front() = "first-gone.car";
  testing_support::RecordingProgress watched;
  SetCheck check = checkSetLines(freshCarFolderIndex(), lines, boxes, {}, watched);
  EXPECT_TRUE(watched.completed());
  EXPECT_FALSE(check.cancelled);
  EXPECT_EQ(check.missing, Lines{"first-gone.car"});

  boxes.clear();
  testing_support::RecordingProgress cancelling(2);
  check = checkSetLines(freshCarFolderIndex(), lines, boxes, {}, cancelling);
  EXPECT_TRUE(check.cancelled);
  EXPECT_EQ(cancelling.reports().size(), 2u);
  EXPECT_TRUE(boxes.boxes().empty());  // the missing first line was never reached
}

TEST_F(CarSetsTest, ALineIsThereInEitherStateWithoutRegardToCase) {
  cars({"active.car", "inactive.cat", "loud.cat", "Mixed.Cat"});
  SetCheck check = checkSetLines(freshCarFolderIndex(),
                                 {"active.car", "inactive.car", "LOUD.CAR", "mixed.cAr"}, boxes);
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_TRUE(check.canApply());
  EXPECT_EQ(check.caption(), "");
}

// Only names ending in ".car" are cars: any other line would rename a car, found by its ".cat"
// file, to a name the game does not offer (its picture's, or none at all). Such lines are
// missing cars, and applying them renames nothing.
TEST_F(CarSetsTest, ALineThatIsNoCarNameIsAMissingCarAndRenamesNothing) {
  cars({"Zephyr.cat", "Zephyr.jpg", "Bullfrog.cat", "Pike Speedster.cat", "x.cat", "readme"});
  const Lines lines = {"Zephyr.jpg", "Bullfrog", "Pike Speedster.txt", "x", "readme", "x.cat"};
  const auto before = folderContents();
  SetCheck check = checkSetLines(freshCarFolderIndex(), lines, boxes);
  EXPECT_EQ(boxes.texts(), missingLastFirst(lines));
  EXPECT_EQ(check.caption(), "PANIC!!! Zephyr.jpg does not exist!");
  EXPECT_FALSE(check.canApply());

  boxes.clear();
  activateSetLines(keptIndex(), lines, boxes);
  EXPECT_EQ(boxes.texts().front(), "Unable to rename Zephyr.cat to Zephyr.jpg!");
  EXPECT_EQ(boxes.texts().size(), lines.size());
  EXPECT_EQ(folderContents(), before);
}

TEST_F(CarSetsTest, ABlankLineIsACarWithAnEmptyName) {
  cars({"x.cat", ".cat"});
  SetCheck check = checkSetLines(freshCarFolderIndex(), {"x.car", ""}, boxes);
  EXPECT_EQ(boxes.texts(), Lines{"The car  does not exist!"});
  EXPECT_EQ(check.caption(), "PANIC!!!  does not exist!");
}

TEST_F(CarSetsTest, AnEmptySetPassesAndApplyingItDeactivatesEveryCar) {
  cars({"a.car", "b.car", "c.cat"});
  EXPECT_TRUE(checkSetLines(freshCarFolderIndex(), {}, boxes).canApply());
  apply({});
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(rereads, 2);
  EXPECT_EQ(listed(CarState::Active), Lines{});
  EXPECT_EQ(listed(CarState::Inactive), (Lines{"a.cat", "b.cat", "c.cat"}));
}

TEST_F(CarSetsTest, ApplyingLeavesExactlyTheSetsCarsActive) {
  cars({"a.car", "keep.car", "b.cat", "x.cat"});
  const Lines lines = {"keep.car", "b.car", "x.CAR"};
  ASSERT_TRUE(checkSetLines(freshCarFolderIndex(), lines, boxes).canApply());
  apply(lines);
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(activeBetweenSteps, Lines{});  // the active car of the set was deactivated first
  EXPECT_EQ(listed(CarState::Active), (Lines{"b.car", "keep.car", "x.CAR"}));
  EXPECT_EQ(listed(CarState::Inactive), Lines{"a.cat"});
  EXPECT_EQ(read("x.CAR"), "car data of x.cat");
  EXPECT_EQ(read("keep.car"), "car data of keep.car");
}

TEST_F(CarSetsTest, ALineTakesTheSpellingOfTheSet) {
  cars({"loud.cat"});
  apply({"LOUD.CAR"});
  EXPECT_EQ(listed(CarState::Active), Lines{"LOUD.CAR"});
  EXPECT_EQ(read("LOUD.CAR"), "car data of loud.cat");
}

#ifndef _WIN32
// A set saved on Windows names its cars in the Western European code page; this system's names
// are UTF-8. A line that is no UTF-8 finds the car under its UTF-8 spelling.
TEST_F(CarSetsTest, ALineWrittenOnWindowsFindsItsCarSpelledInUtf8) {
  cars({"Citro\xC3\xABn DS.cat", "\xC3\x84rger.car", "keep.car", "Citro\xEBn SM.cat",
        "Citro\xC3\xABn SM.cat"});
  const Lines lines = {
      "Citro\xEBn DS.car",  // only the UTF-8 spelling is there: inactive
      "\xC4RGER.CAR",       // the same, active, and in other case
      "Citro\xEBn SM.car",  // its own bytes are there too, and they win
      "keep.car",
  };
  SetCheck check = checkSetLines(freshCarFolderIndex(), lines, boxes);
  EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().front();
  EXPECT_TRUE(check.canApply());

  apply(lines);
  EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().front();
  EXPECT_EQ(listed(CarState::Active),
            (Lines{"Citro\xC3\xABn DS.car", "keep.car", "\xC3\x84RGER.CAR", "Citro\xEBn SM.car"}));
  EXPECT_EQ(listed(CarState::Inactive), Lines{"Citro\xC3\xABn SM.cat"});
  EXPECT_EQ(read("Citro\xC3\xABn DS.car"), "car data of Citro\xC3\xABn DS.cat");
  EXPECT_EQ(read("Citro\xEBn SM.car"), "car data of Citro\xEBn SM.cat");
}

// The Kelvin sign is no K to Windows: a line spelled with it names another car, and must not
// rename Kelvin.cat to that spelling. An Ä names the car spelled with ä.
TEST_F(CarSetsTest, ALineMatchesACarOnlyAsWindowsComparesNames) {
  cars({"Kelvin.cat", "\xC3\xA4nci.cat"});
  const Lines lines = {
      "\xE2\x84\xAA"
      "elvin.car",
      "\xC3\x84NCI.car"};  // Kelvin sign; Ä for ä
  SetCheck check = checkSetLines(freshCarFolderIndex(), lines, boxes);
  EXPECT_EQ(boxes.texts(), Lines{"The car \xE2\x84\xAA"
                                 "elvin.car does not exist!"});
  boxes.clear();
  activateSetLines(keptIndex(), lines, boxes);
  EXPECT_EQ(boxes.texts(), Lines{"Unable to rename \xE2\x84\xAA"
                                 "elvin.cat to \xE2\x84\xAA"
                                 "elvin.car!"});
  EXPECT_EQ(listed(CarState::Inactive), Lines{"Kelvin.cat"});
  EXPECT_EQ(listed(CarState::Active), Lines{"\xC3\x84NCI.car"});
}

// The second spelling is tried only for lines that are no UTF-8: a valid line means what it says.
TEST_F(CarSetsTest, AMissingCarIsNamedAsTheSetSpellsIt) {
  cars({"Citro\xC3\xABn DS.cat", "\xC3\x83\xC2\xAB.cat"});
  SetCheck check =
      checkSetLines(freshCarFolderIndex(), {"Citro\xEBn CX.car", "\xC3\xAB.car"}, boxes);
  EXPECT_EQ(boxes.texts(), (Lines{"The car \xC3\xAB.car does not exist!",
                                  "The car Citro\xEBn CX.car does not exist!"}));
  EXPECT_EQ(check.caption(), "PANIC!!! Citro\xEBn CX.car does not exist!");
}
#endif

TEST_F(CarSetsTest, RefusedRenamesAreWarnedAndSkippedAndOverwriteNothing) {
  cars({"a.car", "a.cat", "b.cat", "c.cat"});
  apply({"a.car", "gone.car", "b.car", "b.car", "c.car"});
  EXPECT_EQ(boxes.texts(), (Lines{
                               "Unable to rename a.car to a.cat!",
                               "Unable to rename a.cat to a.car!",
                               "Unable to rename gone.cat to gone.car!",
                               "Unable to rename b.cat to b.car!",
                           }));
  EXPECT_EQ(read("a.car"), "car data of a.car");
  EXPECT_EQ(read("a.cat"), "car data of a.cat");
  EXPECT_EQ(listed(CarState::Active), (Lines{"a.car", "b.car", "c.car"}));
  EXPECT_EQ(listed(CarState::Inactive), Lines{"a.cat"});
}

// Set files are shared: whatever a line says, applying it renames nothing outside the car
// folder, even where a file of that name exists.
TEST_F(CarSetsTest, LinesThatReachOutsideTheCarFolderAreMissingCarsAndNeverRenamed) {
  root.write("outside.cat", "beside the car folder");
  root.makeFolder("cars/sub");
#ifdef _WIN32
  // "\\" is a separator on Windows, and no name there may hold a ":".
  root.makeFolder("cars/a");
  cars({"sub/x.cat", "a\\b.cat", ".cat", "..cat"});
#else
  cars({"sub/x.cat", "a\\b.cat", "c:d.cat", "C:e.cat", ".cat", "..cat"});
#endif
  const Lines lines = {"sub/x.car", "../outside.car", root / "outside.car", "..", ".", "a\\b.car",
                       "c:d.car",   "C:e.car"};
  const auto before = folderContents();

  SetCheck check = checkSetLines(freshCarFolderIndex(), lines, boxes);
  EXPECT_EQ(boxes.texts(), missingLastFirst(lines));
  EXPECT_EQ(check.caption(), "PANIC!!! sub/x.car does not exist!");

  boxes.clear();
  EXPECT_EQ(activateSetLines(keptIndex(), lines, boxes), ListsChanged::Reread);
  EXPECT_EQ(boxes.texts().size(), lines.size());
  EXPECT_EQ(boxes.texts().front(), "Unable to rename sub/x.cat to sub/x.car!");
  EXPECT_EQ(folderContents(), before);
}

TEST_F(CarSetsTest, ACarFolderThatCannotBeReadRaisesBeforeAnyLineIsTested) {
  RecordCarFolder(root / "gone");
  EXPECT_THROW(checkSetLines(freshCarFolderIndex(), {"a.car"}, boxes), platform::ProgramError);
  EXPECT_THROW(checkSetLines(freshCarFolderIndex(), {}, boxes), platform::ProgramError);
  EXPECT_TRUE(boxes.boxes().empty());
}

// A name ending in blanks or dots is stored differently by each system: its cases are in
// car_sets_posix_test.cpp and car_sets_win32_test.cpp.
TEST(SetCarNameTest, OnlyCarNamesWithinTheCarFolder) {
  const std::pair<const char*, bool> cases[] = {
      {"a.car", true},
      {"A.CAR", true},
      {".hidden.car", true},
      {"a..car", true},
      {"x", false},
      {"x.cat", false},
      {"Zephyr.jpg", false},
      {"a.car.bak", false},
      {"...", false},
      {"", false},
      {".", false},
      {"..", false},
      {"sub/a.car", false},
      {"sub\\a.car", false},
      {"C:a.car", false},
      {"/a.car", false},
      {"\\\\server\\share\\a.car", false},
  };
  for (auto [line, bare] : cases) {
    EXPECT_EQ(isSetCarName(line), bare) << line;
  }
}

}  // namespace
}  // namespace paddock
