// Cars to the trash and undo in the real window: the Delete key and the lists' "Move to trash",
// Ctrl+Z and the lists' "Undo ...", with the trash answered by a recorder that can refuse (and,
// where the system has one the tests may use, the system's own trash).
#include <QAction>

#include "paddock/window/pack_review_dialog.h"
#include "platform/qt/text_conversion.h"
#include "platform/trash/system_trash.h"
#include "tests/paddock/packs/pack_builder.h"
#include "tests/paddock/window/window_fixture.h"
#include "tests/support/private_trash.h"
#include "tests/support/recording_trash.h"

namespace paddock {
namespace {

// Drives removal and undo through the window, while a recorder stands in for the system's trash
// and notes the names it is given. A test fills the folder, opens the window, selects cars and
// acts by key, menu entry or direct call. It then compares the recorder, the lists, the files and
// the boxes. Boxes are often cleared just before the step under test, so that only its own
// messages count. The last test uses the plain window fixture instead, so the recorder is not in
// place there.
class TrashWindowTest : public WindowFixture {
 protected:
  // Finds the first action whose text begins with the prefix, since the undo entry's text changes
  // with what it would take back: "Undo" also finds "Undo deactivating b.car". Returns null when
  // none matches.
  static QAction* entry(platform::FileListBox* list, const std::string& prefix) {
    for (QAction* action : list->actions()) {
      if (platform::fromDisplay(action->text()).rfind(prefix, 0) == 0) {
        return action;
      }
    }
    return nullptr;
  }

  // The entry's text without the key the menu shows beside it.
  std::string entryText(platform::FileListBox* list, const std::string& prefix) {
    QAction* action = entry(list, prefix);
    // A missing entry gives an empty string, so a comparison fails instead of dereferencing null.
    // Otherwise the text is cut at the first tab: "Undo", a tab and "Ctrl+Z" yield "Undo".
    return action == nullptr
               ? std::string()
               : platform::fromDisplay(action->text().section(QLatin1Char('\t'), 0, 0));
  }

  void pressDelete(platform::FileListBox* list) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
  }

  // The key goes to the window and not to a list, since undo covers both lists.
  void pressUndo() { QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier); }

  std::vector<std::string> texts() const { return boxes.texts(); }

  // The order of these three members matters: the recorder needs the folder's path, and the
  // responder needs the recorder. Destruction runs in reverse, so the responder goes before the
  // recorder it refers to.
  testing_support::TempFolder trashFolder;
  testing_support::RecordingTrash trash{trashFolder.path()};
  platform::ScopedTrashResponder trashResponder{trash};
};

TEST_F(TrashWindowTest, DeleteMovesTheSelectedCarsWithTheirPicturesAndTheListsFollow) {
  writeFiles({"viper.car", "Falcon.cat", "Zephyr.cat", "Comet.cat"});
  writePicture("Falcon.jpg", QSize(20, 10));
  open();
  select(form->FileListBox1, {"Falcon.cat", "Zephyr.cat"});
  boxes.clear();
  pressDelete(form->FileListBox1);

  // Falcon takes its picture along although only the car was selected; Zephyr has none. The box
  // counts cars and not files, so three files are reported as 2 cars.
  EXPECT_EQ(trash.moved(), (Names{"Falcon.cat", "Falcon.jpg", "Zephyr.cat"}));
  EXPECT_EQ(form->FileListBox1->names(), (Names{"Comet.cat"}));
  EXPECT_EQ(textOf(form->Label6), "1 cars");
  EXPECT_FALSE(folder.exists("Falcon.jpg"));
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Information);
  EXPECT_EQ(boxes.boxes()[0].text,
            "Moved to the trash: 2 cars.\n    Falcon.cat with Falcon.jpg\n    Zephyr.cat\n\nUndo "
            "(Ctrl+Z) brings them back, and so does the system's trash.");
}

// Both lists have had a car selected, but the entry of the active list moves only Falcon.car, and
// Zephyr.cat stays.
TEST_F(TrashWindowTest, TheMenuEntryOfEachListMovesThatListsSelection) {
  writeFiles({"viper.car", "Falcon.car", "Zephyr.cat"});
  open();
  select(form->FileListBox1, {"Zephyr.cat"});
  select(form->FileListBox2, {"Falcon.car"});
  QAction* moveToTrash = entry(form->FileListBox2, "Move to trash");
  ASSERT_NE(moveToTrash, nullptr);
  EXPECT_EQ(entryText(form->FileListBox2, "Move to trash"), "Move to trash");
  moveToTrash->trigger();
  EXPECT_EQ(trash.moved(), (Names{"Falcon.car"}));
  EXPECT_EQ(form->FileListBox2->names(), (Names{"viper.car"}));
  EXPECT_EQ(form->FileListBox1->names(), (Names{"Zephyr.cat"}));
}

TEST_F(TrashWindowTest, TheDefaultCarGoesOnlyAfterTheQuestion) {
  writeFiles({"viper.car", "Falcon.car"});
  open();
  select(form->FileListBox2, {"viper.car", "Falcon.car"});
  boxes.clear();
  // The answer has to be queued before the key press, because the question comes up while the key
  // is being handled.
  boxes.answerNext(platform::BoxAnswer::No);
  pressDelete(form->FileListBox2);
  // Further boxes may follow the question, so only a minimum is required and the first one
  // examined.
  ASSERT_GE(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Confirmation);
  EXPECT_EQ(boxes.boxes()[0].text,
            "The game will not run without viper.car! Move it to the trash all the same?");
  // Answering No spares viper.car alone; Falcon.car, selected with it, still goes.
  EXPECT_EQ(form->FileListBox2->names(), (Names{"viper.car"}));
  EXPECT_TRUE(folder.exists("viper.car"));
}

// A car and its picture go together or not at all. Alpha is refused itself, Beta stays because its
// picture is refused, and Gamma goes regardless of both. The warning about the first two comes
// before the report on Gamma.
TEST_F(TrashWindowTest, CarsTheTrashRefusesStayAndOneBoxSaysWhy) {
  writeFiles({"viper.car", "Alpha.cat", "Beta.cat", "Gamma.cat"});
  writePicture("Beta.jpg", QSize(20, 10));
  trash.refuseMove("Alpha.cat");
  trash.refuseMove("Beta.jpg");
  open();
  select(form->FileListBox1, {"Alpha.cat", "Beta.cat", "Gamma.cat"});
  boxes.clear();
  pressDelete(form->FileListBox1);
  EXPECT_EQ(form->FileListBox1->names(), (Names{"Alpha.cat", "Beta.cat"}));
  EXPECT_TRUE(folder.exists("Beta.jpg"));
  ASSERT_EQ(boxes.boxes().size(), 2u);
  EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Warning);
  EXPECT_EQ(boxes.boxes()[0].text,
            "Not moved to the trash, nothing of them removed: 2 cars.\n    Alpha.cat: refused by "
            "the test\n    Beta.cat: its picture Beta.jpg cannot go to the trash: refused by the "
            "test");
  EXPECT_EQ(boxes.boxes()[1].text.rfind("Moved to the trash: 1 car.\n    Gamma.cat\n", 0), 0u);
}

TEST_F(TrashWindowTest, NothingIsRemovedInTheConflictLock) {
  writeFiles({"viper.car", "x.cat", "x.car"});
  open();
  boxes.clear();
  // Row 0 is x.cat, the only inactive car here.
  form->FileListBox1->setSelected(0, true);
  pressDelete(form->FileListBox1);
  // The lock disables the list, so the key alone might prove little. The direct call checks that
  // moveToTrash itself refuses.
  form->moveToTrash(*form->FileListBox1);
  EXPECT_TRUE(trash.moved().empty());
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(TrashWindowTest, NothingIsRemovedWhileASetIsInReview) {
  writeFiles({"viper.car", "Falcon.cat"});
  folder.write("race.set", "viper.car\r\n");
  open();
  dialogs.chooseNext(folder / "race.set");
  press(form->Button4);
  // A visible Button6 shows that the set is in review; without that state the checks below would
  // not test what they are meant to.
  ASSERT_TRUE(form->Button6->isVisible());
  select(form->FileListBox1, {"Falcon.cat"});
  boxes.clear();
  pressDelete(form->FileListBox1);
  EXPECT_TRUE(trash.moved().empty());
  EXPECT_TRUE(boxes.boxes().empty());
}

// Two steps are recorded, activating three cars and then deactivating b.car. The first undo
// returns b.car to the active list, the second makes all three inactive again. One undo takes back
// a whole step, however many cars it moved.
TEST_F(TrashWindowTest, CtrlZTakesBackMovesInReverseOrderAndTheMenuNamesWhat) {
  writeFiles({"viper.car", "a.cat", "b.cat", "c.cat"});
  open();
  EXPECT_EQ(entryText(form->FileListBox1, "Undo"), "Undo");
  EXPECT_FALSE(entry(form->FileListBox1, "Undo")->isEnabled());
  select(form->FileListBox1, {"a.cat", "b.cat", "c.cat"});
  press(form->Button2);
  select(form->FileListBox2, {"b.car"});
  press(form->Button3);
  EXPECT_EQ(entryText(form->FileListBox1, "Undo"), "Undo deactivating b.car");
  EXPECT_EQ(entryText(form->FileListBox2, "Undo"), "Undo deactivating b.car");

  pressUndo();
  EXPECT_EQ(form->FileListBox2->names(), (Names{"a.car", "b.car", "c.car", "viper.car"}));
  EXPECT_EQ(entryText(form->FileListBox1, "Undo"), "Undo activating 3 cars");
  // This undo comes from the other list's menu and the one before from the keyboard: all of them
  // work on the same history.
  entry(form->FileListBox2, "Undo")->trigger();
  EXPECT_EQ(form->FileListBox1->names(), (Names{"a.cat", "b.cat", "c.cat"}));
  EXPECT_EQ(form->FileListBox2->names(), (Names{"viper.car"}));
  EXPECT_EQ(entryText(form->FileListBox1, "Undo"), "Undo");
  pressUndo();  // nothing left: nothing happens
  EXPECT_EQ(form->FileListBox1->names(), (Names{"a.cat", "b.cat", "c.cat"}));
}

TEST_F(TrashWindowTest, UndoBringsRemovedCarsBackButNeverOverANewFile) {
  writeFiles({"viper.car", "Falcon.cat", "Zephyr.cat"});
  writePicture("Falcon.jpg", QSize(20, 10));
  open();
  select(form->FileListBox1, {"Falcon.cat"});
  pressDelete(form->FileListBox1);
  EXPECT_EQ(entryText(form->FileListBox1, "Undo"), "Undo moving Falcon.cat to the trash");
  pressUndo();
  EXPECT_EQ(form->FileListBox1->names(), (Names{"Falcon.cat", "Zephyr.cat"}));
  EXPECT_TRUE(folder.exists("Falcon.jpg"));

  select(form->FileListBox1, {"Zephyr.cat"});
  pressDelete(form->FileListBox1);
  // The new file differs from the removed car only in case. Even where the file system would allow
  // both names, undo has to treat the name as taken.
  folder.write("ZEPHYR.cat", "a new car of that name");
  boxes.clear();
  pressUndo();
  EXPECT_EQ(folder.read("ZEPHYR.cat"), "a new car of that name");
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text,
            "Could not take back everything of moving Zephyr.cat to the trash; these cars are "
            "left as they were:\n    Zephyr.cat: another file has taken the name Zephyr.cat");
}

// The set names viper.car and b.car, so applying it deactivates a and activates b. A single undo
// reverses both changes, without a box.
TEST_F(TrashWindowTest, UndoOfASetAppliedMakesTheCarsActiveBeforeActiveAgain) {
  writeFiles({"viper.car", "a.car", "b.cat"});
  folder.write("b.set", "viper.car\r\nb.car\r\n");
  open();
  dialogs.chooseNext(folder / "b.set");
  press(form->Button4);
  press(form->Button6);
  EXPECT_EQ(form->FileListBox2->names(), (Names{"b.car", "viper.car"}));
  EXPECT_EQ(entryText(form->FileListBox1, "Undo"), "Undo applying the car set");
  boxes.clear();
  pressUndo();
  EXPECT_EQ(texts(), Names{});
  EXPECT_EQ(form->FileListBox2->names(), (Names{"a.car", "viper.car"}));
  EXPECT_EQ(form->FileListBox1->names(), (Names{"b.cat"}));
}

// Installs whatever the review is shown.
class InstallEverything : public PackReview {
 public:
  std::optional<std::vector<packs::CarChoice>> review(packs::ReviewedDrop& drop) override {
    // The plan's default choices are returned at once, so the install goes ahead without waiting
    // for anyone.
    return packs::defaultChoices(drop.plan);
  }
};

// An install is taken back by moving what it wrote to the trash: a car with its picture, and a car
// that found a picture of its name already there without it; a car edited since stays whole.
TEST_F(TrashWindowTest, UndoOfAnInstallTrashesTheFilesItWroteWhileTheyAreAsWritten) {
  using testing_support::carBytes;
  using testing_support::packFile;
  writeFiles({"viper.car"});
  // This picture is there before the install and is not in the pack, so undo must not count it
  // among the files the install wrote.
  writePicture("Comet.jpg", QSize(20, 10));
  testing_support::TempFolder downloads;
  std::string pack = downloads / "cars.zip";
  testing_support::writePack(
      pack, testing_support::PackFormat::Zip,
      {packFile("Falcon.car", carBytes("Falcon")),
       packFile("Falcon.jpg", testing_support::pictureBytes("Falcon")),
       packFile("Comet.car", carBytes("Comet")), packFile("Zephyr.car", carBytes("Zephyr"))});
  InstallEverything review;
  // Must be in place before addCars, which asks for the review; it is declared after review so
  // that it is destroyed first.
  ScopedReviewResponder reviewResponder{review};
  open();
  // The pack holds .car files, but installing them as inactive gives them the ending .cat.
  form->addCars({pack}, CarState::Inactive);
  ASSERT_EQ(form->FileListBox1->names(), (Names{"Comet.cat", "Falcon.cat", "Zephyr.cat"}));
  EXPECT_EQ(entryText(form->FileListBox1, "Undo"), "Undo installing 3 cars");
  // Changing the content makes the file differ from what was installed, which is how undo knows to
  // leave it alone.
  folder.write("Zephyr.cat", "edited by the player");
  boxes.clear();
  pressUndo();
  // Comet goes without the older picture, Falcon's picture goes just before its car, and the
  // edited Zephyr.cat is never handed to the trash.
  EXPECT_EQ(trash.moved(), (Names{"Comet.cat", "Falcon.jpg", "Falcon.cat"}));
  EXPECT_EQ(form->FileListBox1->names(), (Names{"Zephyr.cat"}));
  EXPECT_TRUE(folder.exists("Comet.jpg"));
  EXPECT_EQ(boxes.texts(),
            (Names{"Could not take back everything of installing 3 cars; these cars are left as "
                   "they were:\n    Zephyr.cat: Zephyr.cat has changed since it was installed"}));
}

// The system's own trash, where the tests have one of their own.
TEST_F(WindowFixture, TheSystemTrashTakesTheCarAndUndoBringsItBack) {
  // Checked before anything is removed, so that a run without a private trash leaves the user's
  // own untouched.
  if (testing_support::privateHomeTrash().empty()) {
    GTEST_SKIP() << "the tests have no trash of their own here: the Recycle Bin is the player's";
  }
  writeFiles({"viper.car"});
  folder.write("Falcon.cat", "car bytes");
  open();
  select(form->FileListBox1, {"Falcon.cat"});
  boxes.clear();
  form->moveToTrash(*form->FileListBox1);
  ASSERT_EQ(boxes.texts(), (Names{"Moved to the trash: 1 car.\n    Falcon.cat\n\nUndo (Ctrl+Z) "
                                  "brings them back, and so does the system's trash."}));
  EXPECT_FALSE(folder.exists("Falcon.cat"));
  form->undoLastAction();
  // Comparing the content shows that the file itself came back, not merely its name.
  EXPECT_EQ(folder.read("Falcon.cat"), "car bytes");
  EXPECT_EQ(form->FileListBox1->names(), (Names{"Falcon.cat"}));
}

}  // namespace
}  // namespace paddock
