// Start-up: the normal state, the sibling tools offered, the conflict lock, and a failing step
// that ends the sequence while the window still opens.
#include <cstddef>
#include <filesystem>
#include <ostream>

#include "tests/paddock/window/window_fixture.h"

namespace paddock {
namespace {

// Checks what the window shows after start-up, judged by the state of its widgets and by the
// message boxes recorded in boxes. Each test first lays out the car folder, then calls open(),
// then compares lists, counts, label, picture and buttons. The order matters, because start-up
// acts on the files it finds when open() runs. Conflict tests add a car under both endings, and
// placeholder tests remove or overwrite nosuch.jpg before opening.
const QColor kRed(255, 0, 0);

// Button1 is left out on purpose: it closes the window and has to stay usable in the lock. Both
// tool buttons are in, so a tool button that stays visible must still be disabled.
std::vector<QPushButton*> lockedButtons(TForm1& form) {
  return {form.Button2, form.Button3, form.Button4, form.Button5, form.Button6,
          form.Button7, form.Button8, form.Button9, form.Button10};
}

using StartupTest = WindowFixture;

TEST_F(StartupTest, ANormalStartListsCountsAndShowsThePlaceholder) {
  writeFiles({"b.cat", "A.cat", "x.car", "readme.txt"});
  // A directory with a car's ending. If it were taken for a car, the inactive list would hold
  // three names and Label6 would say "3 cars".
  folder.makeFolder("folder.cat");
  open();
  EXPECT_EQ(CarFolder, folder.path());
  EXPECT_EQ(form->FileListBox1->names(), (Names{"A.cat", "b.cat"}));
  EXPECT_EQ(form->FileListBox2->names(), Names{"x.car"});
  EXPECT_EQ(textOf(form->Label6), "2 cars");
  EXPECT_EQ(textOf(form->Label7), "1 cars");
  EXPECT_EQ(textOf(form->Label5), "no car selected");
  EXPECT_EQ(form->Image1->picture().size(), kPlaceholderSize);
  EXPECT_TRUE(form->FileListBox1->isEnabled());
  EXPECT_TRUE(form->FileListBox2->isEnabled());
  // Buttons 6, 7, 9 and 10 are not in this loop, so the test claims nothing about them.
  for (QPushButton* button :
       {form->Button1, form->Button2, form->Button3, form->Button4, form->Button5, form->Button8}) {
    EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
  }
  EXPECT_FALSE(form->Label8->isVisible());
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(StartupTest, AnEmptyFolderCountsNoCars) {
  open();
  EXPECT_EQ(textOf(form->Label6), "0 cars");
  EXPECT_EQ(textOf(form->Label7), "0 cars");
  EXPECT_TRUE(boxes.boxes().empty());
}

// One row of the tool table: the files put into the folder, then whether Button9 (rimwright) and
// Button10 (lapsmith) are to be offered.
struct ToolCase {
  Names files;
  bool rimwright;
  bool lapsmith;
};

// GoogleTest finds this overload by its argument's namespace and uses it to describe the
// parameter. The row with both tools prints as "rimwright.exe and lapsmith.exe".
void PrintTo(const ToolCase& c, std::ostream* out) {
  // With no files the loop below would print nothing and leave the case without a description.
  if (c.files.empty()) {
    *out << "no tools";
  }
  for (std::size_t i = 0; i < c.files.size(); ++i) {
    *out << (i == 0 ? "" : " and ") << c.files[i];
  }
}

class ToolButtonsTest : public WindowFixture, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ToolButtonsTest, AToolButtonIsOfferedOnlyWhenItsProgramIsPresent) {
  writeFiles(GetParam().files);
  open();
  EXPECT_EQ(form->Button9->isVisible(), GetParam().rimwright);
  EXPECT_EQ(form->Button9->isEnabled(), GetParam().rimwright);
  EXPECT_EQ(form->Button10->isVisible(), GetParam().lapsmith);
  EXPECT_EQ(form->Button10->isEnabled(), GetParam().lapsmith);
}

// LapSmith.EXE shows that case does not matter in a tool's name. The last row holds near misses,
// one name cut short and one with a further ending, so matching only part of a name would fail.
INSTANTIATE_TEST_SUITE_P(
    Tools, ToolButtonsTest,
    ::testing::Values(ToolCase{{}, false, false}, ToolCase{{"rimwright.exe"}, true, false},
                      ToolCase{{"LapSmith.EXE"}, false, true},
                      ToolCase{{"rimwright.exe", "lapsmith.exe"}, true, true},
                      ToolCase{{"rimwright.ex", "lapsmith.exe.txt"}, false, false}));

TEST_F(StartupTest, AToolFolderIsNoTool) {
  folder.makeFolder("lapsmith.exe");
  open();
  EXPECT_FALSE(form->Button10->isVisible());
}

// An install killed before its cars had their names left its hidden temporary files: they are
// the program's own, never cars, and go at the next start without a word.
TEST_F(StartupTest, TemporaryFilesOfAKilledInstallGoAtTheNextStart) {
  writeFiles({"a.cat", "b.car", ".paddock-0123456789ab.tmp", ".paddock-c0ffee000000.tmp"});
#ifdef _WIN32
  // On Windows a leading dot does not hide a file, so the hidden attribute has to be set
  // separately.
  folder.makeHidden(".paddock-0123456789ab.tmp");
  folder.makeHidden(".paddock-c0ffee000000.tmp");
#endif
  open();
  EXPECT_FALSE(folder.exists(".paddock-0123456789ab.tmp"));
  EXPECT_FALSE(folder.exists(".paddock-c0ffee000000.tmp"));
  EXPECT_EQ(form->FileListBox1->names(), Names{"a.cat"});
  EXPECT_EQ(form->FileListBox2->names(), Names{"b.car"});
  EXPECT_TRUE(boxes.boxes().empty());
}

// A move killed between its link and its unlink leaves one car under both names, one file: the
// window opens unlocked, the car inactive, and one box says so before any other.
TEST_F(StartupTest, ACarLeftUnderBothNamesByAnInterruptedMoveDoesNotLockTheWindow) {
  // x.cat gets its second name by the hard link below, while y.cat and y.car are written as two
  // separate files. Only the y pair is a real conflict.
  writeFiles({"x.cat", "y.cat", "y.car", "viper.car"});
  std::error_code failed;
  // The overload with an error code does not throw, so a file system without hard links skips the
  // test instead of failing it.
  std::filesystem::create_hard_link(folder / "x.cat", folder / "x.car", failed);
  if (failed) {
    GTEST_SKIP() << "this file system has no hard links";
  }
  open();
  ASSERT_EQ(boxes.texts(), (Names{interruptedMovesText({{"x.cat", "x.car"}}),
                                  "Car exists in both states: y.cat and y.car!"}))
      << "the settled car is told first; two files of one name still lock";
  EXPECT_EQ(boxes.boxes().front().kind, platform::BoxKind::Information);
  // Of the two names the active one goes. The y pair keeps both of its files and still appears in
  // both lists.
  EXPECT_FALSE(folder.exists("x.car"));
  EXPECT_EQ(form->FileListBox1->names(), (Names{"x.cat", "y.cat"}));
  EXPECT_EQ(form->FileListBox2->names(), (Names{"viper.car", "y.car"}));
}

// The counterpart without a real conflict: once x is settled nothing is left to lock for, so the
// lists, Button2 and the label are as after a normal start.
TEST_F(StartupTest, TheWindowStaysUnlockedWhenEveryCarInBothStatesWasOneFile) {
  writeFiles({"x.cat", "viper.car"});
  std::error_code failed;
  std::filesystem::create_hard_link(folder / "x.cat", folder / "x.car", failed);
  if (failed) {
    GTEST_SKIP() << "this file system has no hard links";
  }
  open();
  EXPECT_EQ(boxes.texts(), Names{interruptedMovesText({{"x.cat", "x.car"}})});
  EXPECT_TRUE(form->FileListBox1->isEnabled());
  EXPECT_TRUE(form->Button2->isEnabled());
  EXPECT_EQ(textOf(form->Label5), "no car selected");
}

TEST_F(StartupTest, ACarInBothStatesLocksTheWindow) {
  writeFiles({"a.cat", "x.cat", "x.car", "lapsmith.exe"});
  // The size identifies the picture: the lock has to show the conflicting car's own.
  writePicture("x.jpg", QSize(64, 48));
  open();
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Warning);
  EXPECT_EQ(boxes.boxes()[0].caption, "Warnung");
  EXPECT_EQ(boxes.boxes()[0].text, "Car exists in both states: x.cat and x.car!");
  EXPECT_EQ(textOf(form->Label5), "PANIC!!! x.car on both sides!");
  EXPECT_EQ(form->Label5->palette().color(QPalette::Window), kRed);
  // Qt paints a child label's Window colour only when it fills its own background, so the red set
  // in the palette needs this flag to be seen.
  EXPECT_TRUE(form->Label5->autoFillBackground());
  EXPECT_EQ(form->Image1->picture().size(), QSize(64, 48));
  EXPECT_FALSE(form->FileListBox1->isEnabled());
  EXPECT_FALSE(form->FileListBox2->isEnabled());
  for (QPushButton* button : lockedButtons(*form)) {
    EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
  }
  EXPECT_TRUE(form->Button1->isEnabled());
  // The tool buttons keep their visibility.
  EXPECT_TRUE(form->Button10->isVisible());
  EXPECT_FALSE(form->Button9->isVisible());
  // The counts were shown before the lock.
  EXPECT_EQ(textOf(form->Label6), "2 cars");
  EXPECT_EQ(textOf(form->Label7), "1 cars");
}

// Inactive cars are a, b and c, and going from the end c has no partner, b is warned about first
// and a second. The label and picture keep the last one, a, recognised by its width of 20 rather
// than 30. A.car matches a.cat despite its case, and the texts name it after the inactive entry,
// as a.car.
TEST_F(StartupTest, SeveralConflictsAreWarnedLastInactiveEntryFirstAndTheLastNamed) {
  writeFiles({"a.cat", "A.car", "b.cat", "b.car", "c.cat"});
  writePicture("a.jpg", QSize(20, 20));
  writePicture("b.jpg", QSize(30, 20));
  open();
  EXPECT_EQ(boxes.texts(), (Names{"Car exists in both states: b.cat and b.car!",
                                  "Car exists in both states: a.cat and a.car!"}));
  EXPECT_EQ(textOf(form->Label5), "PANIC!!! a.car on both sides!");
  EXPECT_EQ(form->Image1->picture().size(), QSize(20, 20));
}

TEST_F(StartupTest, TheLockedWindowStillClosesByExit) {
  writeFiles({"x.cat", "x.car", "viper.car"});
  open();
  press(form->Button1);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(StartupTest, AMissingPlaceholderEndsTheStartUpButTheWindowOpens) {
  std::filesystem::remove(folder / "nosuch.jpg");
  // The x pair and rimwright.exe would cause a lock and a visible Button9 if start-up went on past
  // the picture.
  writeFiles({"a.cat", "x.cat", "x.car", "y.car", "rimwright.exe"});
  open();
  ASSERT_EQ(boxes.boxes().size(), 1u);
  const platform::Box& box = boxes.boxes()[0];
  EXPECT_EQ(box.kind, platform::BoxKind::Error);
  EXPECT_EQ(box.caption, "Paddock");
  EXPECT_EQ(box.text, "Datei nosuch.jpg kann nicht geöffnet werden.");
  EXPECT_TRUE(form->isVisible());
  // The steps after the picture did not run: no tool, no lock.
  EXPECT_FALSE(form->Button9->isVisible());
  EXPECT_TRUE(form->FileListBox1->isEnabled());
  EXPECT_TRUE(form->Button2->isEnabled());
  EXPECT_EQ(textOf(form->Label5), "no car selected");
  // The counts follow the lists' change notifications all the same.
  EXPECT_EQ(textOf(form->Label6), "2 cars");
  EXPECT_EQ(textOf(form->Label7), "2 cars");
  EXPECT_TRUE(form->Image1->picture().isNull());
}

// Here the file exists but cannot be decoded, which gives a different message from a missing file.
TEST_F(StartupTest, ABrokenPlaceholderIsReportedAsAJpegError) {
  folder.write("nosuch.jpg", "not a picture");
  open();
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].caption, "Paddock");
  // rfind with position 0 tests only the beginning, so whatever follows the "#" is left open and
  // printed on failure.
  EXPECT_EQ(boxes.boxes()[0].text.rfind("JPEG-Fehler #", 0), 0u) << boxes.boxes()[0].text;
}

TEST_F(StartupTest, AnEmptyPlaceholderShowsNothingWithoutAnError) {
  folder.write("nosuch.jpg");
  writeFiles({"rimwright.exe"});
  open();
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_TRUE(form->Image1->picture().isNull());
  // The tool step comes after the picture, so a visible Button9 proves that an empty file, unlike
  // a missing one, does not end start-up.
  EXPECT_TRUE(form->Button9->isVisible());
}

}  // namespace
}  // namespace paddock
