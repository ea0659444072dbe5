// Moving cars: the buttons, double-clicks, drags and drops, the accelerators, and the counts and
// car-limit indicator after every re-read, checked against the files on disk.
#include <QSignalSpy>
#include <ostream>

#include "tests/paddock/window/window_fixture.h"

namespace paddock {
namespace {

// Drives a real window over a temporary car folder, where a .cat file is an inactive car in
// FileListBox1 and a .car file an active one in FileListBox2. A test lays out files, opens the
// window, acts on the form, then checks three things that must agree: the names on disk, the lists
// and labels, and the message boxes recorded in boxes. ActionsTest opens with the same six cars
// for each test. The accelerator and indicator fixtures leave files and opening to the test,
// because what is on disk at opening is what they vary.
class ActionsTest : public WindowFixture {
 protected:
  // The files must be there before open(), which fills the lists the tests select from: three
  // inactive cars and three active ones.
  void SetUp() override {
    WindowFixture::SetUp();
    writeFiles({"a.cat", "b.cat", "c.cat", "x.car", "y.car", "viper.car"});
    open();
  }

  Names inactive() { return form->FileListBox1->names(); }
  Names active() { return form->FileListBox2->names(); }
};

TEST_F(ActionsTest, ActivateRenamesTheSelectedCarsAndRereadsBothLists) {
  select(form->FileListBox1, {"a.cat", "c.cat"});
  press(form->Button2);
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_TRUE(folder.exists("a.car"));
  EXPECT_TRUE(folder.exists("c.car"));
  EXPECT_FALSE(folder.exists("a.cat"));
  EXPECT_TRUE(folder.exists("b.cat"));
  EXPECT_EQ(inactive(), Names{"b.cat"});
  // The parentheses around a list of several names keep the preprocessor from splitting it into
  // macro arguments at its commas.
  EXPECT_EQ(active(), (Names{"a.car", "c.car", "viper.car", "x.car", "y.car"}));
  EXPECT_EQ(textOf(form->Label6), "1 cars");
  EXPECT_EQ(textOf(form->Label7), "5 cars");
  // One false stands for one row, b.cat, so this checks that the re-read list has a single row and
  // that the old selection is gone.
  EXPECT_TRUE(form->FileListBox1->selection() == std::vector<bool>{false});
}

TEST_F(ActionsTest, DeactivateRenamesTheSelectedActiveCars) {
  select(form->FileListBox2, {"viper.car", "y.car"});
  press(form->Button3);
  EXPECT_TRUE(folder.exists("viper.cat"));
  EXPECT_TRUE(folder.exists("y.cat"));
  EXPECT_EQ(active(), Names{"x.car"});
  EXPECT_EQ(textOf(form->Label6), "5 cars");
  EXPECT_EQ(textOf(form->Label7), "1 cars");
}

// As on Windows, Enter presses the focused button, on the main keys or the keypad.
TEST_F(ActionsTest, EnterAndReturnPressTheFocusedButton) {
  select(form->FileListBox1, {"a.cat"});
  form->Button2->setFocus(Qt::TabFocusReason);
  // The key goes to whatever widget holds the focus, not to the button by name, so the test also
  // fails if setFocus did not take.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(folder.exists("a.car"));
  select(form->FileListBox2, {"x.car"});
  form->Button3->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(folder.exists("x.cat"));
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(inactive(), (Names{"b.cat", "c.cat", "x.cat"}));
}

// One press per button, hence the same text twice: each side gives its own warning when its list
// has no selection.
TEST_F(ActionsTest, NothingSelectedIsWarnedAboutAndChangesNothing) {
  press(form->Button2);
  press(form->Button3);
  EXPECT_EQ(boxes.texts(),
            (Names{"Select at least one car first!", "Select at least one car first!"}));
  EXPECT_EQ(boxes.boxes()[0].caption, "Warnung");
  EXPECT_EQ(inactive(), (Names{"a.cat", "b.cat", "c.cat"}));
  EXPECT_EQ(active(), (Names{"viper.car", "x.car", "y.car"}));
}

TEST_F(ActionsTest, ARefusedRenameIsWarnedAboutAndBothFilesStay) {
  select(form->FileListBox1, {"a.cat", "b.cat"});
  // Written after the window was opened, so the lists know nothing of it and the rename meets the
  // taken name only on disk. The refusal costs b.cat alone: a.cat still becomes a.car.
  folder.write("b.car", "the active twin");
  press(form->Button2);
  EXPECT_EQ(boxes.texts(), Names{"Unable to rename b.cat to b.car!"});
  EXPECT_EQ(folder.read("b.car"), "the active twin");
  EXPECT_TRUE(folder.exists("b.cat"));
  EXPECT_TRUE(folder.exists("a.car"));
  EXPECT_EQ(inactive(), (Names{"b.cat", "c.cat"}));
}

// Nothing is selected here. Of the three active cars viper.car and x.car move, while y.car stays
// because y.cat exists, which leaves "1 cars". The warning names no file, unlike the one for a
// refused activation.
TEST_F(ActionsTest, DeactivateAllMovesEveryActiveCarSelectedOrNot) {
  folder.write("y.cat", "in the way");
  press(form->Button8);
  EXPECT_EQ(boxes.texts(), Names{"Unable to rename file!"});
  EXPECT_EQ(active(), Names{"y.car"});
  EXPECT_EQ(inactive(), (Names{"a.cat", "b.cat", "c.cat", "viper.cat", "x.cat", "y.cat"}));
  EXPECT_EQ(folder.read("y.cat"), "in the way");
  EXPECT_EQ(textOf(form->Label7), "1 cars");
}

// Both buttons are disabled first, so a double-click that merely clicked the button would move
// nothing.
TEST_F(ActionsTest, ADoubleClickMovesTheCarOverEvenWhileTheButtonIsDisabled) {
  form->Button2->setEnabled(false);
  form->Button3->setEnabled(false);
  doubleClick(form->FileListBox1, rowOf(form->FileListBox1, "b.cat"));
  EXPECT_TRUE(folder.exists("b.car"));
  EXPECT_EQ(inactive(), (Names{"a.cat", "c.cat"}));
  doubleClick(form->FileListBox2, rowOf(form->FileListBox2, "x.car"));
  EXPECT_TRUE(folder.exists("x.cat"));
  EXPECT_EQ(active(), (Names{"b.car", "viper.car", "y.car"}));
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ActionsTest, EachListAcceptsADropOnlyFromTheOther) {
  EXPECT_TRUE(form->FileListBox2DragOver(*form->FileListBox1));
  EXPECT_FALSE(form->FileListBox2DragOver(*form->FileListBox2));
  EXPECT_TRUE(form->FileListBox1DragOver(*form->FileListBox2));
  EXPECT_FALSE(form->FileListBox1DragOver(*form->FileListBox1));
  select(form->FileListBox1, {"a.cat"});
  select(form->FileListBox2, {"x.car"});
  // Both lists have a selection by now, so a drop wrongly accepted would have a car to rename;
  // without one, the unchanged files would prove nothing.
  EXPECT_FALSE(dropOnto(form->FileListBox1, form->FileListBox1));
  EXPECT_FALSE(dropOnto(form->FileListBox2, form->FileListBox2));
  EXPECT_TRUE(folder.exists("a.cat"));
  EXPECT_TRUE(folder.exists("x.car"));
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ActionsTest, ADropOnTheActiveListActivatesTheDraggedSelection) {
  select(form->FileListBox1, {"a.cat", "c.cat"});
  // As with the double-click, the drop must work without the button being enabled.
  form->Button2->setEnabled(false);
  EXPECT_TRUE(dropOnto(form->FileListBox1, form->FileListBox2));
  EXPECT_EQ(inactive(), Names{"b.cat"});
  EXPECT_TRUE(folder.exists("a.car"));
  EXPECT_TRUE(folder.exists("c.car"));
}

TEST_F(ActionsTest, ADropOnTheInactiveListDeactivatesTheDraggedSelection) {
  select(form->FileListBox2, {"y.car"});
  EXPECT_TRUE(dropOnto(form->FileListBox2, form->FileListBox1));
  EXPECT_EQ(active(), (Names{"viper.car", "x.car"}));
  EXPECT_TRUE(folder.exists("y.cat"));
}

// The steps build on each other: Alt+D needs x.car still active, so it comes before Alt+V, which
// empties the active list. Each result is waited for, since the click may come after keyClick has
// returned.
TEST_F(ActionsTest, AcceleratorsPressTheirButtons) {
  select(form->FileListBox1, {"a.cat"});
  QTest::keyClick(form.get(), Qt::Key_A, Qt::AltModifier);
  EXPECT_TRUE(waitUntil([&] { return folder.exists("a.car"); }));
  select(form->FileListBox2, {"x.car"});
  QTest::keyClick(form.get(), Qt::Key_D, Qt::AltModifier);
  EXPECT_TRUE(waitUntil([&] { return folder.exists("x.cat"); }));
  QTest::keyClick(form.get(), Qt::Key_V, Qt::AltModifier);
  EXPECT_TRUE(waitUntil([&] { return active().empty(); }));
  EXPECT_TRUE(folder.exists("viper.cat"));
  // The answer is queued before the key, because closing asks its question at once and the window
  // goes only on Yes. The single text at the end also shows that no earlier step raised a warning.
  boxes.answerNext(platform::BoxAnswer::Yes);
  QTest::keyClick(form.get(), Qt::Key_E, Qt::AltModifier);
  EXPECT_TRUE(waitUntil([&] { return !form->isVisible(); }));
  EXPECT_EQ(boxes.texts(), Names{std::string(kCloseQuestion)});
}

using SharedAcceleratorTest = WindowFixture;

// Left to itself, Qt reports a key shared by enabled buttons as ambiguous, and a push button then
// takes the focus without being clicked. The spies count clicks on both buttons, so a press
// reaching the wrong one or both shows up.
TEST_F(SharedAcceleratorTest, ASharedAcceleratorPressesTheFirstButtonInTabOrder) {
  writeFiles({"lapsmith.exe"});
  open();
  QSignalSpy loadSet(form->Button4, &QPushButton::clicked);
  QSignalSpy lapsmith(form->Button10, &QPushButton::clicked);
  QTest::keyClick(form.get(), Qt::Key_L, Qt::AltModifier);
  EXPECT_TRUE(waitUntil([&] { return loadSet.count() == 1; }));
  EXPECT_EQ(lapsmith.count(), 0);
  // With the first one disabled the accelerator is the other's alone.
  form->Button4->setEnabled(false);
  QTest::keyClick(form.get(), Qt::Key_L, Qt::AltModifier);
  EXPECT_TRUE(waitUntil([&] { return lapsmith.count() == 1; }));
  // Still 1 from the first key press: the disabled button got no second click.
  EXPECT_EQ(loadSet.count(), 1);
}

class IndicatorTest : public WindowFixture {
 protected:
  // Names run from car0.car to car(count - 1).car. Call it before open() so that the first reading
  // counts them.
  void writeActiveCars(int count) {
    for (int i = 0; i < count; ++i) {
      folder.write("car" + std::to_string(i) + ".car");
    }
  }
};

struct IndicatorCase {
  int activeCars;
  bool shown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// IndicatorCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const IndicatorCase& c, std::ostream* out) {
  *out << c.activeCars << " active cars";
}

class IndicatorAtStartTest : public IndicatorTest,
                             public ::testing::WithParamInterface<IndicatorCase> {};

// Shown from 18 active cars on, and never enabled.
TEST_P(IndicatorAtStartTest, ShownOnlyFromTheCarLimitOnAndNeverEnabled) {
  writeActiveCars(GetParam().activeCars);
  open();
  EXPECT_EQ(form->Label8->isVisible(), GetParam().shown);
  EXPECT_FALSE(form->Label8->isEnabled());
  EXPECT_EQ(textOf(form->Label8), "");
}

// The two sides of the limit: 17 is the last count without the indicator, 18 the first with it.
INSTANTIATE_TEST_SUITE_P(Counts, IndicatorAtStartTest,
                         ::testing::Values(IndicatorCase{17, false}, IndicatorCase{18, true}));

// Crosses the limit both ways in one window: 17 active cars plus extra make 18 and show the
// indicator, then car3 leaves and 17 hide it again.
TEST_F(IndicatorTest, DecidedAgainAfterEveryReread) {
  writeActiveCars(17);
  folder.write("extra.cat");
  open();
  select(form->FileListBox1, {"extra.cat"});
  press(form->Button2);
  EXPECT_TRUE(form->Label8->isVisible());
  EXPECT_EQ(textOf(form->Label7), "18 cars");
  select(form->FileListBox2, {"car3.car"});
  press(form->Button3);
  EXPECT_FALSE(form->Label8->isVisible());
  EXPECT_EQ(textOf(form->Label7), "17 cars");
}

}  // namespace
}  // namespace paddock
