// Moves from the "Cars at a glance" window: the selection, the two buttons, Enter and the
// double-click, the warnings of the main window's operations, the conflict lock, both windows
// following each other, and closing the window while it still reads.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "tests/paddock/window/glance_fixture.h"

namespace paddock {
namespace {

// Weight in lb, power in hp with its rpm, then torque in lb-ft with its rpm. The cars written here
// share these figures, so a weight cell of "3300" shows that a car's figures were read, not whose
// they are.
const tools::CarFigures kFigures{3300, 450, 6000, 480, 4500};

class GlanceMovesTest : public GlanceFixture {
 protected:
  void writeCars(const Names& names) {
    for (const std::string& name : names) {
      writeCar(name, kFigures);
    }
  }

  Names warnings() const { return boxes.texts(); }

  // Both windows follow each other at once: each notification is answered on the next turn of
  // the event loop.
  static void settle() { QTest::qWait(20); }
};

TEST_F(GlanceMovesTest, ActivateMovesTheSelectedCarsAndBothWindowsShowIt) {
  writeCars({"a.cat", "b.cat", "c.cat", "d.car"});
  CarsAtAGlance& glance = openGlance();
  glance.tableButton()->click();
  clickRow(glance, "a.cat");
  clickRow(glance, "c.cat", Qt::ControlModifier);
  // An active car in the selection is no obstacle to Activate: d.car keeps its name and no box
  // comes up.
  clickRow(glance, "d.car", Qt::ControlModifier);
  EXPECT_EQ(glance.selectedNames(), (Names{"a.cat", "c.cat", "d.car"}));
  press(glance.activateButton());
  settle();

  EXPECT_TRUE(exists("a.car") && exists("c.car") && exists("b.cat") && exists("d.car"));
  EXPECT_EQ(Names(form->FileListBox2->names()), (Names{"a.car", "c.car", "d.car"}));
  EXPECT_EQ(shownNames(glance), (Names{"a.car", "b.cat", "c.car", "d.car"}));
  EXPECT_EQ(textOf(form->Label7), "3 cars");
  // The moved cars stay selected, with what was read of them.
  EXPECT_EQ(glance.selectedNames(), (Names{"a.car", "c.car", "d.car"}));
  EXPECT_EQ(cellText(glance, "a.car", CarColumn::Weight), "3300");
  EXPECT_TRUE(boxes.boxes().empty());

  // Deactivate works on the selection that outlived the move, a.car, c.car and d.car. With b.cat
  // inactive from the start, the active list ends empty.
  press(glance.deactivateButton());
  settle();
  EXPECT_EQ(shownNames(glance), (Names{"a.cat", "b.cat", "c.cat", "d.cat"}));
  EXPECT_EQ(form->FileListBox2->count(), 0);
}

TEST_F(GlanceMovesTest, ShiftClickEnterAndCtrlAOnWhatTheFilterShows) {
  writeCars({"a.cat", "b.cat", "c.car", "d.cat", "x.cat"});
  CarsAtAGlance& glance = openGlance();
  glance.tableButton()->click();
  clickRow(glance, "a.cat");
  clickRow(glance, "c.car", Qt::ShiftModifier);
  EXPECT_EQ(glance.selectedNames(), (Names{"a.cat", "b.cat", "c.car"}));
  // Enter turns each selected car to the other state.
  QTest::keyClick(glance.table(), Qt::Key_Return);
  settle();
  EXPECT_EQ(shownNames(glance), (Names{"a.car", "b.car", "c.cat", "d.cat", "x.cat"}));

  QTest::keyClicks(glance.filterField(), QStringLiteral("inactive"));
  glance.table()->setFocus();
  // Ctrl+A takes what the filter lets through: a.car and b.car have just become active and are
  // hidden, so neither may be in the selection that Activate moves next.
  QTest::keyClick(glance.table(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(glance.selectedNames(), (Names{"c.cat", "d.cat", "x.cat"}));
  press(glance.activateButton());
  settle();
  glance.filterField()->clear();
  EXPECT_EQ(Names(form->FileListBox2->names()),
            (Names{"a.car", "b.car", "c.car", "d.car", "x.car"}));
}

TEST_F(GlanceMovesTest, ADoubleClickTogglesOneCar) {
  writeCars({"a.cat", "b.car"});
  CarsAtAGlance& glance = openGlance();
  // The tiles take the double-click here, with nothing selected beforehand. The car's own state
  // decides the direction: a.cat becomes a.car, and b.car becomes b.cat.
  doubleClickTile(glance, "a.cat");
  settle();
  EXPECT_TRUE(exists("a.car"));
  doubleClickTile(glance, "b.car");
  settle();
  EXPECT_TRUE(exists("b.cat"));
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(GlanceMovesTest, TheMainWindowsWarningsForNoSelectionAndARefusedRename) {
  writeCars({"a.cat", "b.cat"});
  CarsAtAGlance& glance = openGlance();
  press(glance.activateButton());
  EXPECT_EQ(warnings(), (Names{"Select at least one car first!"}));
  boxes.clear();

  // Only an active car selected: none to activate.
  glance.tableButton()->click();
  clickRow(glance, "a.cat");
  clickRow(glance, "b.cat", Qt::ControlModifier);
  // A twin that came behind the program's back refuses the rename; the other car moves.
  writeCar("a.car", kFigures);
  // The refusal concerns a.cat alone: the move goes on to b.cat, and a.cat and a.car both keep
  // their files. The main list then shows a.car too, a file it had not known of.
  press(glance.activateButton());
  settle();
  EXPECT_EQ(warnings(), (Names{"Unable to rename a.cat to a.car!"}));
  EXPECT_TRUE(exists("a.cat") && exists("a.car") && exists("b.car"));
  EXPECT_EQ(Names(form->FileListBox2->names()), (Names{"a.car", "b.car"}));
}

TEST_F(GlanceMovesTest, DuringSetReviewTheWindowMovesAsADoubleClickOnTheListsDoes) {
  writeCars({"a.cat", "b.cat"});
  // The set asks for b.car, while the double-click below goes to a.cat, a car outside the set: the
  // review must not limit which cars the window moves.
  folder.write("one.set", "b.car\r\n");
  dialogs.chooseNext(folder / "one.set");
  CarsAtAGlance& glance = openGlance();
  press(form->Button4);
  ASSERT_TRUE(form->ListBox1->isVisible());
  doubleClickTile(glance, "a.cat");
  settle();
  EXPECT_TRUE(exists("a.car"));
  EXPECT_TRUE(glance.lockStatus()->isHidden());
}

TEST_F(GlanceMovesTest, InTheConflictLockTheWindowMovesNothingAndSaysWhy) {
  writeCars({"x.cat", "x.car", "y.cat"});
  // x.cat beside x.car is the conflict. Boxes shown while the main window opens are cleared, so
  // the check at the end speaks for the glance window alone.
  open();
  boxes.clear();
  QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
  CarsAtAGlance& glance = *form->carsAtAGlance();
  ASSERT_TRUE(waitUntil([&] { return allFiguresRead(glance); }));
  EXPECT_TRUE(glance.lockStatus()->isVisibleTo(&glance));
  EXPECT_NE(glance.lockStatus()->text().toStdString().find("x.cat and x.car"), std::string::npos);
  EXPECT_FALSE(glance.activateButton()->isEnabled());
  EXPECT_FALSE(glance.deactivateButton()->isEnabled());
  // y.cat has no twin of its own, yet the lock covers it. With the buttons disabled, the
  // double-click and Enter are tried as other ways to ask for a move, and both must do nothing,
  // without a box.
  doubleClickTile(glance, "y.cat");
  glance.tableButton()->click();
  clickRow(glance, "y.cat");
  QTest::keyClick(glance.table(), Qt::Key_Return);
  settle();
  EXPECT_TRUE(exists("y.cat") && exists("x.cat") && exists("x.car"));
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(GlanceMovesTest, BothWindowsFollowEachOtherAndTheFolderKeepingTheirSelections) {
  writeCars({"a.cat", "b.cat", "c.car"});
  CarsAtAGlance& glance = openGlance();
  glance.tableButton()->click();
  clickRow(glance, "b.cat");
  // A move in the main window.
  select(form->FileListBox1, {"a.cat"});
  press(form->Button2);
  settle();
  EXPECT_EQ(shownNames(glance), (Names{"a.car", "b.cat", "c.car"}));
  EXPECT_EQ(glance.selectedNames(), (Names{"b.cat"}));

  // A car copied in behind the program's back: the folder watcher's follow shows it in both.
  select(form->FileListBox2, {"c.car"});
  writeCar("new.cat", kFigures);
  ASSERT_TRUE(waitUntil([&] { return shownNames(glance).size() == 4; }));
  EXPECT_EQ(shownNames(glance), (Names{"a.car", "b.cat", "c.car", "new.cat"}));
  EXPECT_EQ(glance.selectedNames(), (Names{"b.cat"}));
  EXPECT_EQ(Names(form->FileListBox1->names()), (Names{"b.cat", "new.cat"}));
  EXPECT_TRUE(form->FileListBox2->isSelected(rowOf(form->FileListBox2, "c.car")));
  EXPECT_TRUE(waitUntil([&] { return cellText(glance, "new.cat", CarColumn::Weight) == "3300"; }));

  // A move in the glance window keeps the main list's selection where its cars stay.
  press(glance.activateButton());
  settle();
  EXPECT_EQ(Names(form->FileListBox2->names()), (Names{"a.car", "b.car", "c.car"}));
}

TEST_F(GlanceMovesTest, TheLimitIndicatorShowsFrom18ActiveCars) {
  Names cars;
  for (int i = 0; i < 18; ++i) {
    // i runs from 0 to 17: car10.car to car26.car are 17 active cars, and i = 17 gives the
    // inactive car27.cat. The double-click on it makes the 18th, so the test stands on both sides
    // of the limit.
    cars.push_back("car" + std::to_string(10 + i) + (i < 17 ? ".car" : ".cat"));
  }
  writeCars(cars);
  CarsAtAGlance& glance = openGlance();
  EXPECT_FALSE(glance.limitIndicator()->isVisibleTo(&glance));
  doubleClickTile(glance, "car27.cat");
  settle();
  EXPECT_TRUE(glance.limitIndicator()->isVisibleTo(&glance));
  EXPECT_EQ(glance.limitIndicator()->toolTip(), form->Label8->toolTip());
  EXPECT_NE(glance.countStatus()->text().toStdString().find("Active: 18 cars"), std::string::npos);
}

TEST_F(GlanceMovesTest, ClosingWhileItReadsStopsTheReadingAndChangesNothing) {
  Names cars;
  for (int i = 0; i < 300; ++i) {
    // Counting from 1000 gives names of equal length, car1000.cat to car1299.cat, so the order
    // written is the order listed and the names can be compared with the main list as they stand.
    std::string name = "car" + std::to_string(1000 + i) + ".cat";
    writeCar(name, kFigures, std::size_t{256} << 10);
    cars.push_back(name);
  }
  open();
  QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
  // The window is deleted some time after close(); a QPointer turns null then, where a plain
  // pointer would dangle.
  QPointer<CarsAtAGlance> glance = form->carsAtAGlance();
  ASSERT_TRUE(glance);
  // Without cars still unread at this point, closing would interrupt nothing and the test would
  // pass for no reason.
  EXPECT_LT(glance->cars()->figuresReadCount(), cars.size());
  glance->close();
  EXPECT_TRUE(waitUntil([&] { return glance.isNull(); }));
  // Some more turns of the event loop give a late result from the reading the chance to arrive
  // after the window is gone.
  QTest::qWait(50);
  EXPECT_EQ(Names(form->FileListBox1->names()), cars);
  EXPECT_TRUE(boxes.boxes().empty());
  // It opens again afresh.
  form->activateWindow();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
  ASSERT_NE(form->carsAtAGlance(), nullptr);
  EXPECT_TRUE(waitUntil([&] { return allFiguresRead(*form->carsAtAGlance()); }));
}

}  // namespace
}  // namespace paddock
