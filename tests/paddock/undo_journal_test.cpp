#include "paddock/undo_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paddock/car_sets.h"
#include "tests/paddock/car_folder_index.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/recording_trash.h"
#include "tests/support/temp_folder.h"

namespace paddock {
namespace {

using testing_support::TempFolder;
using Names = std::vector<std::string>;

TEST(UndoJournalTextTest, AnActionNamesOneCarAndCountsSeveral) {
  struct Case {
    const char* verb;
    Names cars;
    const char* rest;
    const char* expected;
  };
  for (const Case& c :
       {Case{"activating", {"Falcon.cat"}, "", "activating Falcon.cat"},
        Case{"activating", {"a.cat", "b.cat", "c.cat"}, "", "activating 3 cars"},
        Case{"moving", {"Falcon.cat"}, " to the trash", "moving Falcon.cat to the trash"},
        Case{"moving", {"a.car", "b.car"}, " to the trash", "moving 2 cars to the trash"}}) {
    EXPECT_EQ(actionText(c.verb, c.cars, c.rest), c.expected);
  }
}

// Renames as (from, to) of each car's one step.
std::vector<std::pair<std::string, std::string>> renamesOf(const JournalEntry& entry) {
  std::vector<std::pair<std::string, std::string>> renames;
  for (const JournalCar& car : entry.cars) {
    EXPECT_EQ(car.steps.size(), 1u);
    const auto& step = std::get<RenamedStep>(car.steps.front());
    renames.emplace_back(step.from, step.to);
  }
  return renames;
}

TEST(UndoJournalTextTest, ACarRenamedTwiceIsOneRenameOrNone) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    std::vector<CarRename> renames;
    Pairs expected;
  };
  for (const Case& c : {
           Case{{{"a.car", "a.cat"}, {"b.cat", "b.car"}}, {{"a.car", "a.cat"}, {"b.cat", "b.car"}}},
           // Deactivated for a set and activated again by it: nothing to take back.
           Case{{{"a.car", "a.cat"}, {"a.cat", "a.car"}}, {}},
           // The set's line spells it in other case: the car still ends where it began, as far
           // as names are compared.
           Case{{{"a.car", "a.cat"}, {"A.CAT", "A.car"}}, {{"a.car", "A.car"}}},
           Case{{{"x", "x.cat"}, {"x.cat", "x.car"}}, {{"x", "x.car"}}},
       }) {
    EXPECT_EQ(renamesOf(renamesEntry("applying the car set", c.renames)), c.expected);
  }
}

TEST(UndoJournalTextTest, TheMenuNamesTheLastAction) {
  UndoJournal journal;
  EXPECT_EQ(journal.undoText(), "Undo");
  journal.record(renamesEntry("activating 1 car", {}));
  EXPECT_FALSE(journal.canUndo());
  journal.record(renamesEntry("activating Falcon.cat", {{"Falcon.cat", "Falcon.car"}}));
  journal.record(renamesEntry("deactivating all cars", {{"a.car", "a.cat"}}));
  EXPECT_EQ(journal.undoText(), "Undo deactivating all cars");
}

class UndoJournalTest : public ::testing::Test {
 protected:
  void SetUp() override { RecordCarFolder(folder.path()); }

  void files(const Names& names) {
    for (const std::string& name : names) {
      folder.write(name, "bytes of " + name);
    }
  }

  Names remaining() const {
    Names names;
    for (const char* mask : {"*.car", "*.cat", "*.jpg"}) {
      for (std::string_view name : freshCarFolderIndex().list(mask)) {
        names.emplace_back(name);
      }
    }
    return names;
  }

  static CarList selectAll(const Names& names) {
    return {names, std::vector<bool>(names.size(), true)};
  }

  TempFolder folder;
  TempFolder trashFolder;
  KeptCarFolderIndex index;
  testing_support::RecordingTrash trash{trashFolder.path()};
  testing_support::RecordingMessageBoxes boxes;
  UndoJournal journal;
};

TEST_F(UndoJournalTest, UndoTakesBackTheLastActionFirst) {
  files({"a.cat", "b.cat"});
  std::vector<CarRename> done;
  ActivateSelected(index(), selectAll({"a.cat", "b.cat"}), boxes, &done);
  journal.record(renamesEntry("activating 2 cars", done));
  done.clear();
  DeactivateSelected(index(), selectAll({"a.car"}), boxes, &done);
  journal.record(renamesEntry("deactivating a.car", done));
  EXPECT_EQ(remaining(), (Names{"b.car", "a.cat"}));

  EXPECT_TRUE(journal.undoLast(index(), trash).notUndone.empty());
  EXPECT_EQ(remaining(), (Names{"a.car", "b.car"}));
  EXPECT_EQ(journal.undoText(), "Undo activating 2 cars");
  EXPECT_TRUE(journal.undoLast(index(), trash).notUndone.empty());
  EXPECT_EQ(remaining(), (Names{"a.cat", "b.cat"}));
  EXPECT_FALSE(index().reread());
}

// The rename back never replaces: a car whose old name was taken meanwhile stays, and says why.
// The cars are taken back in the reverse order of their renames (the walk went last entry first).
TEST_F(UndoJournalTest, ARenameBackOverATakenNameIsNotMade) {
  files({"a.cat", "b.cat"});
  std::vector<CarRename> done;
  ActivateSelected(index(), selectAll({"a.cat", "b.cat"}), boxes, &done);
  journal.record(renamesEntry("activating 2 cars", done));
  folder.write("A.CAT", "another car");
  folder.write("gone.car");
  std::remove((folder / "b.car").c_str());
  UndoReport report = journal.undoLast(index(), trash);
  EXPECT_TRUE(report.undone.empty());
  EXPECT_EQ(undoFailureText(report),
            "Could not take back everything of activating 2 cars; these cars are left as they "
            "were:\n    a.cat: another file has taken the name a.cat\n    b.cat: b.car is no "
            "longer in the car folder");
  EXPECT_EQ(folder.read("A.CAT"), "another car");
  EXPECT_EQ(remaining(), (Names{"a.car", "gone.car", "A.CAT"}));
}

TEST_F(UndoJournalTest, ASetAppliedIsTakenBackToTheCarsActiveBefore) {
  files({"a.car", "b.car", "c.cat"});
  std::vector<CarRename> done;
  applySet(
      index(), CarList{{"a.car", "b.car"}, {}}, {"b.car", "c.car"}, boxes, [this] { index(); },
      &done);
  journal.record(renamesEntry("applying the car set", done));
  EXPECT_EQ(remaining(), (Names{"b.car", "c.car", "a.cat"}));
  ASSERT_EQ(journal.undoText(), "Undo applying the car set");
  EXPECT_TRUE(journal.undoLast(index(), trash).notUndone.empty());
  EXPECT_EQ(remaining(), (Names{"a.car", "b.car", "c.cat"}));
}

// An install is taken back by moving the files it wrote to the trash, only while they are still
// the files written; a car with a changed file stays whole.
TEST_F(UndoJournalTest, AnInstallTakenBackTrashesOnlyFilesStillAsInstalled) {
  files({"Falcon.cat", "Falcon.jpg", "Zephyr.cat", "Zephyr.jpg", "Comet.cat", "Comet.jpg"});
  journal.record(installEntry(
      folder.path(),
      {{"Falcon.cat", "Falcon.jpg"}, {"Zephyr.cat", "Zephyr.jpg"}, {"Comet.cat", ""}}));
  EXPECT_EQ(journal.undoText(), "Undo installing 3 cars");
  folder.write("Zephyr.cat", "the player's own edit, longer than before");
  UndoReport report = journal.undoLast(index(), trash);
  EXPECT_EQ(report.undone, (Names{"Comet.cat", "Falcon.cat"}));
  ASSERT_EQ(report.notUndone.size(), 1u);
  EXPECT_EQ(report.notUndone[0].reason, "Zephyr.cat has changed since it was installed");
  // Zephyr's picture went first and came back when its car could not follow.
  EXPECT_EQ(trash.restored(), (Names{"Zephyr.jpg"}));
  EXPECT_EQ(remaining(), (Names{"Zephyr.cat", "Comet.jpg", "Zephyr.jpg"}));
  EXPECT_FALSE(index().reread());
}

TEST_F(UndoJournalTest, AnInstalledFileReplacedUnderItsNameIsNotTheOneInstalled) {
  files({"Falcon.cat"});
  journal.record(installEntry(folder.path(), {{"Falcon.cat", ""}}));
  // Kept aside, so that the new file cannot be given the old one's number.
  std::rename((folder / "Falcon.cat").c_str(), (folder / "aside.txt").c_str());
  files({"Falcon.cat"});  // the same bytes, but another file
  UndoReport report = journal.undoLast(index(), trash);
  EXPECT_TRUE(report.undone.empty());
  EXPECT_EQ(remaining(), (Names{"Falcon.cat"}));
}

}  // namespace
}  // namespace paddock
