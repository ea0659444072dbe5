/*
 * Checks moving cars to a trash and bringing them back, with real files in temporary folders and a
 * recording trash that can be told to refuse a named file. remove() reads the index again and
 * passes it with the trash and the boxes to RemoveCars, whose report says what went and what did
 * not. The texts for the player and the journal entry for undo are built from that report. Files
 * left in the folder are read afresh, so a report that disagrees with the disk is caught. Refusals
 * have to be set up before the removal they are meant for.
 */
#include "paddock/car_removal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/file_names.h"
#include "tests/paddock/car_folder_index.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/recording_trash.h"
#include "tests/support/temp_folder.h"

namespace paddock {
namespace {

using testing_support::TempFolder;
using Names = std::vector<std::string>;

class CarRemovalTest : public ::testing::Test {
 protected:
  void SetUp() override { RecordCarFolder(folder.path()); }

  void files(const Names& names) {
    for (const std::string& name : names) {
      folder.write(name, "bytes of " + name);
    }
  }

  RemovalReport remove(const Names& cars) { return RemoveCars(index(), cars, trash, boxes); }

  // Flattens the report in its own order, each car followed directly by its pictures, so one
  // comparison shows both what went and which picture belonged to which car.
  static Names removedNames(const RemovalReport& report) {
    Names names;
    for (const RemovedCar& car : report.removed) {
      names.push_back(car.car.name);
      for (const TrashedFile& picture : car.pictures) {
        names.push_back(picture.name);
      }
    }
    return names;
  }

  // Every file still in the car folder, as a fresh read finds them.
  Names remaining() const {
    // The names are grouped by mask and sorted only within each group: active cars, inactive cars,
    // then pictures. Expected lists need the same order, as in Alpha.cat, Gamma.cat, Alpha.jpg.
    Names names;
    for (const char* mask : {"*.car", "*.cat", "*.jpg"}) {
      for (std::string_view name : freshCarFolderIndex().list(mask)) {
        names.emplace_back(name);
      }
    }
    return names;
  }

  TempFolder folder;
  // Must be declared before trash, which is built from this folder's path; members are initialised
  // in the order of their declaration.
  TempFolder trashFolder;
  KeptCarFolderIndex index;
  testing_support::RecordingTrash trash{trashFolder.path()};
  testing_support::RecordingMessageBoxes boxes;
};

TEST_F(CarRemovalTest, EachCarGoesWithItsOwnPictureFoundWithoutRegardToCase) {
  files({"Falcon.cat", "FALCON.JPG", "Zephyr.car", "Other.cat", "Other.jpg"});
  RemovalReport report = remove({"Falcon.cat", "Zephyr.car"});
  EXPECT_EQ(removedNames(report), (Names{"Falcon.cat", "FALCON.JPG", "Zephyr.car"}));
  EXPECT_EQ(remaining(), (Names{"Other.cat", "Other.jpg"}));
  EXPECT_EQ(trash.moved(), (Names{"Falcon.cat", "FALCON.JPG", "Zephyr.car"}));
  EXPECT_TRUE(report.notRemoved.empty());
  EXPECT_EQ(removalFailureText(report), "");
  EXPECT_EQ(removalSummaryText(report),
            "Moved to the trash: 2 cars.\n    Falcon.cat with FALCON.JPG\n    Zephyr.car"
            "\n\nUndo (Ctrl+Z) brings them back, and so does the system's trash.");
  // The trash holds the very bytes, and the index followed: a re-read finds what it expects.
  EXPECT_EQ(trashFolder.read(platform::bareName(report.removed[0].pictures[0].trashedPath)),
            "bytes of FALCON.JPG");
  EXPECT_FALSE(index().reread());
}

// A picture serves every car of its name: it goes only with the last of them.
TEST_F(CarRemovalTest, APictureSharedWithACarThatStaysStays) {
  struct Case {
    Names removed;
    Names expectedGone;
  };
  for (const Case& c :
       {Case{{"Falcon.cat"}, {"Falcon.cat"}}, Case{{"Falcon.car"}, {"Falcon.car"}},
        Case{{"Falcon.car", "Falcon.cat"}, {"Falcon.car", "Falcon.cat", "Falcon.jpg"}}}) {
    // Each case needs the full set of three files again, so it gets its own folder, recorded in
    // place of the fixture's. A new index goes with it, because a kept one stays with the folder
    // it was first made for.
    TempFolder car;
    RecordCarFolder(car.path());
    for (const char* name : {"Falcon.car", "Falcon.cat", "Falcon.jpg"}) {
      car.write(name, name);
    }
    KeptCarFolderIndex kept;
    RemovalReport report = RemoveCars(kept(), c.removed, trash, boxes);
    EXPECT_EQ(removedNames(report), c.expectedGone) << c.removed.size();
  }
}

TEST_F(CarRemovalTest, ThePlaceholderPictureNeverGoes) {
  // By its name nosuch.jpg would be this car's own picture, but it is also the one shown for cars
  // without a picture, so it has to stay.
  files({"nosuch.cat", "nosuch.jpg"});
  RemovalReport report = remove({"nosuch.cat"});
  EXPECT_EQ(removedNames(report), (Names{"nosuch.cat"}));
  EXPECT_EQ(remaining(), (Names{"nosuch.jpg"}));
}

TEST_F(CarRemovalTest, ACarTheTrashRefusesStaysWholeAndIsNamedInOneBoxWithItsReason) {
  files({"Alpha.cat", "Alpha.jpg", "Beta.cat", "Beta.jpg", "Gamma.cat"});
  trash.refuseMove("Alpha.cat");
  trash.refuseMove("Gamma.cat");
  RemovalReport report = remove({"Alpha.cat", "Beta.cat", "Gamma.cat"});
  EXPECT_EQ(removedNames(report), (Names{"Beta.cat", "Beta.jpg"}));
  // Alpha.jpg stays because its car did; Gamma.cat never had a picture. The refusals do not keep
  // Beta from going.
  EXPECT_EQ(remaining(), (Names{"Alpha.cat", "Gamma.cat", "Alpha.jpg"}));
  EXPECT_EQ(removalFailureText(report),
            "Not moved to the trash, nothing of them removed: 2 cars."
            "\n    Alpha.cat: refused by the test\n    Gamma.cat: refused by the test");
  // RemoveCars shows no box for a refusal. It only records the reasons, and removalFailureText
  // makes a single text of them.
  EXPECT_TRUE(boxes.boxes().empty());
}

// The car went first; its picture cannot follow, so the car comes back and nothing of it is gone.
TEST_F(CarRemovalTest, ACarWhosePictureTheTrashRefusesComesBack) {
  files({"Falcon.cat", "Falcon.jpg", "Zephyr.cat"});
  const std::string bytes = folder.read("Falcon.cat");
  trash.refuseMove("Falcon.jpg");
  RemovalReport report = remove({"Falcon.cat", "Zephyr.cat"});
  // A car that was brought back does not count as removed, although it had been in the trash for a
  // moment.
  EXPECT_EQ(removedNames(report), (Names{"Zephyr.cat"}));
  EXPECT_EQ(remaining(), (Names{"Falcon.cat", "Falcon.jpg"}));
  EXPECT_EQ(folder.read("Falcon.cat"), bytes);
  EXPECT_EQ(trash.restored(), (Names{"Falcon.cat"}));
  EXPECT_EQ(removalFailureText(report),
            "Not moved to the trash, nothing of them removed: 1 car.\n    Falcon.cat: its picture "
            "Falcon.jpg cannot go to the trash: refused by the test");
  EXPECT_FALSE(index().reread());
}

TEST_F(CarRemovalTest, ACarThatCannotComeBackIsNamedAsLeftInTheTrash) {
  files({"Falcon.cat", "Falcon.jpg"});
  trash.refuseMove("Falcon.jpg");
  trash.refuseRestore("Falcon.cat");
  RemovalReport report = remove({"Falcon.cat"});
  // This car is in both places: among the removed, since it really is in the trash, and in the
  // failure text, since its picture stayed behind. The text gives both reasons, first the
  // picture's and then the car's.
  EXPECT_EQ(removedNames(report), (Names{"Falcon.cat"}));
  EXPECT_EQ(removalFailureText(report),
            "In the trash without their picture: 1 car.\n    Falcon.cat: its picture Falcon.jpg "
            "cannot go to the trash: refused by the test, and the car cannot come back: refused "
            "by the test");
}

TEST_F(CarRemovalTest, TheDefaultCarGoesOnlyWhenThePlayerSaysYes) {
  struct Case {
    platform::BoxAnswer answer;
    Names expectedGone;
  };
  // Closing the box counts as No. Either answer spares only the default car, and Zephyr.cat goes
  // in all three cases. The file is spelled Viper.car, so it is recognised without regard to case.
  for (const Case& c : {Case{platform::BoxAnswer::No, {"Zephyr.cat"}},
                        Case{platform::BoxAnswer::Closed, {"Zephyr.cat"}},
                        Case{platform::BoxAnswer::Yes, {"Viper.car", "Zephyr.cat"}}}) {
    TempFolder car;
    RecordCarFolder(car.path());
    car.write("Viper.car");
    car.write("Zephyr.cat");
    testing_support::RecordingMessageBoxes asked;
    // The answer has to be queued before the removal, which asks while it runs.
    asked.answerNext(c.answer);
    KeptCarFolderIndex kept;
    RemovalReport report = RemoveCars(kept(), {"Viper.car", "Zephyr.cat"}, trash, asked);
    EXPECT_EQ(removedNames(report), c.expectedGone);
    // Stops the test here if there is no box, because the next lines read the first one.
    ASSERT_EQ(asked.boxes().size(), 1u);
    EXPECT_EQ(asked.boxes()[0].kind, platform::BoxKind::Confirmation);
    EXPECT_EQ(asked.boxes()[0].text,
              "The game will not run without viper.car! Move it to the trash all the same?");
  }
}

TEST_F(CarRemovalTest, OtherCarsAskNothing) {
  // One is the default car under its inactive name, the other an active car whose name merely
  // begins the same way; neither is viper.car.
  files({"viper.cat", "viperX.car"});
  remove({"viper.cat", "viperX.car"});
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(CarRemovalTest, TheSummaryNamesTheFirstCarsAndCountsTheRest) {
  Names cars;
  // Starting at 10 gives each number two digits, so the names sort as the numbers do. Of the 20
  // cars the first 12, car10 to car21, are named, and the other 20 - 12 = 8 are counted.
  for (int i = 10; i < 30; ++i) {
    cars.push_back("car" + std::to_string(i) + ".cat");
  }
  files(cars);
  std::string summary = removalSummaryText(remove(cars));
  EXPECT_NE(summary.find("Moved to the trash: 20 cars.\n    car10.cat\n"), std::string::npos);
  EXPECT_NE(summary.find("\n    car21.cat\n    ... and 8 more\n"), std::string::npos);
}

// Undo brings the car and its picture back under their names, with their bytes.
TEST_F(CarRemovalTest, UndoBringsACarBackWithItsPicture) {
  files({"Falcon.cat", "Falcon.jpg", "Zephyr.cat"});
  UndoJournal journal;
  journal.record(removalEntry(remove({"Falcon.cat", "Zephyr.cat"})));
  EXPECT_EQ(journal.undoText(), "Undo moving 2 cars to the trash");
  UndoReport report = journal.undoLast(index(), trash);
  // Undo works backwards, so the car removed last is the first to return. Pictures come back too
  // but are not listed as undone.
  EXPECT_EQ(report.undone, (Names{"Zephyr.cat", "Falcon.cat"}));
  EXPECT_EQ(remaining(), (Names{"Falcon.cat", "Zephyr.cat", "Falcon.jpg"}));
  EXPECT_EQ(folder.read("Falcon.jpg"), "bytes of Falcon.jpg");
  // Two cars went in one entry, and a single undo uses that entry up.
  EXPECT_FALSE(journal.canUndo());
  EXPECT_FALSE(index().reread());
}

// A name taken since: that car stays in the trash whole (its picture too), the others come back.
TEST_F(CarRemovalTest, UndoNeverBringsACarBackOverAFileThatTookItsName) {
  files({"Falcon.cat", "Falcon.jpg", "Zephyr.cat"});
  UndoJournal journal;
  journal.record(removalEntry(remove({"Falcon.cat", "Zephyr.cat"})));
  // The new file differs from Falcon.cat only in case. Some file systems would hold both, but for
  // undo the name is taken.
  folder.write("falcon.CAT", "a new car");
  UndoReport report = journal.undoLast(index(), trash);
  EXPECT_EQ(report.undone, (Names{"Zephyr.cat"}));
  // Falcon.jpg is missing here although its own name is free: a picture does not come back without
  // its car.
  EXPECT_EQ(remaining(), (Names{"falcon.CAT", "Zephyr.cat"}));
  EXPECT_EQ(folder.read("falcon.CAT"), "a new car");
  EXPECT_EQ(undoFailureText(report),
            "Could not take back everything of moving 2 cars to the trash; these cars are left "
            "as they were:\n    Falcon.cat: another file has taken the name Falcon.cat");
}

}  // namespace
}  // namespace paddock
