// The file list box: what it lists, its selection and focused entry, the order of its click and
// change notifications, and the rules of dragging and dropping between two lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/errors/program_error.h"
#include "platform/index/folder_index.h"
#include "platform/qt/file_list_box.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::TempFolder;
using Names = std::vector<std::string>;

// Two lists side by side on one shown window, with every notification they raise written down
// in order.
class FileListBoxTest : public ::testing::Test {
 protected:
  // The lists are recorded before they are first read, and the events of that reading are then
  // cleared, so each test starts with filled lists and an empty record. Right holds a.car to d.car
  // in rows 0 to 3, left only x.cat in row 0.
  void SetUp() override {
    for (const char* name : {"a.car", "b.car", "c.car", "d.car", "x.cat"}) {
      folder.write(name);
    }
    // The window is the parent of both lists and deletes them, so the fixture keeps plain
    // pointers.
    left = new FileListBox(folder.path(), "*.cat", &window);
    right = new FileListBox(folder.path(), "*.car", &window);
    // Four rows of 13 pixels take 52 of the 241 pixels of height, so the point (20, 200) that
    // several tests click lies below the entries.
    left->setGeometry(8, 8, 145, 241);
    right->setGeometry(200, 8, 145, 241);
    record(left, "left");
    record(right, "right");
    left->reread();
    right->reread();
    events.clear();
    window.resize(400, 300);
    window.show();
    // Mouse positions come from the laid-out rows, so the window must be up first. A fatal failure
    // in SetUp keeps the test's body from running.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  // Both lists write into the one vector, which keeps the order of notifications across them. side
  // is captured by value because the connections outlive this call.
  void record(FileListBox* list, const std::string& side) {
    QObject::connect(list, &FileListBox::listClick,
                     [this, side] { events.push_back(side + " click"); });
    QObject::connect(list, &FileListBox::listChange,
                     [this, side] { events.push_back(side + " change"); });
    QObject::connect(list, &FileListBox::listDblClick,
                     [this, side] { events.push_back(side + " dblclick"); });
    QObject::connect(list, &FileListBox::dragStarted,
                     [this, side] { events.push_back(side + " drag"); });
    QObject::connect(list, &FileListBox::listDragDrop, [this, side](FileListBox* source) {
      events.push_back(side + " drop from " + (source == left ? "left" : "right"));
    });
  }

  // visualRect() answers in the viewport's coordinates, which is why the mouse events go to
  // list->viewport() and not to the list itself.
  QPoint centreOf(FileListBox* list, int row) {
    return list->visualRect(list->model()->index(row, 0)).center();
  }

  void press(FileListBox* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(list->viewport(), Qt::LeftButton, modifiers, centreOf(list, row));
  }

  void release(FileListBox* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, modifiers, centreOf(list, row));
  }

  // Press and release fall on the same point, so a click never moves far enough to become a drag.
  void click(FileListBox* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    press(list, row, modifiers);
    release(list, row, modifiers);
  }

  // Moves the mouse with the left button held, far enough to start a drag.
  void moveHeld(FileListBox* list, int row) {
    // Three times the distance at which Qt starts a drag: where that is 10 pixels, the mouse moves
    // 30 down, more than two rows of 13.
    QPoint to = centreOf(list, row) + QPoint(0, 3 * QApplication::startDragDistance());
    // A move has no button of its own, hence NoButton; the held one is given in the buttons that
    // follow. sendEvent() delivers it before returning, so a test can check the record at once.
    QMouseEvent move(QEvent::MouseMove, to, list->viewport()->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
  }

  // selection() gives one flag for each row; this turns the set ones into row numbers, in rising
  // order. Flags {true, false, true, false} become {0, 2}.
  std::vector<int> selectedRows(FileListBox* list) {
    std::vector<int> rows;
    std::vector<bool> flags = list->selection();
    for (std::size_t i = 0; i < flags.size(); ++i) {
      if (flags[i]) {
        rows.push_back(static_cast<int>(i));
      }
    }
    return rows;
  }

  // Brings a drag of data over target and, when dropIt, drops it there; says whether target
  // took it. Qt delivers a drop only to the widget that accepted the drag's entry, as it does
  // for a real drag; a drag not dropped leaves again, so that no target outlives the test.
  // Returns before the event loop turns: what the drop posts is still pending.
  bool dragOnto(FileListBox* target, QMimeData* data, bool dropIt) {
    QPoint at = centreOf(target, 0);
    // The events only point at data and do not take it over: the caller keeps it alive through the
    // call and deletes it afterwards.
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &enter);
    if (!enter.isAccepted()) {
      return false;
    }
    if (!dropIt) {
      QDragLeaveEvent leave;
      QApplication::sendEvent(target->viewport(), &leave);
      return true;
    }
    QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &drop);
    return drop.isAccepted();
  }

  TempFolder folder;
  QWidget window;
  FileListBox* left = nullptr;
  FileListBox* right = nullptr;
  std::vector<std::string> events;
};

TEST(FileListBoxReadTest, ListsTheMatchingFilesSortedWithoutRegardToCase) {
  TempFolder folder;
  // Compared byte by byte, "Beta.car" would come before "alpha.CAR", as capitals have lower codes
  // than small letters. The expected order therefore shows that case is ignored, and "alpha.CAR"
  // that the pattern ignores it too.
  for (const char* name : {"gamma.car", "Beta.car", "alpha.CAR", "x.cat", ".hidden.car"}) {
    folder.write(name);
  }
#ifdef _WIN32
  // A leading "." hides nothing on Windows: the attribute does.
  folder.makeHidden(".hidden.car");
#endif
  // Its name matches the pattern, but it is a folder, so it must not be listed.
  folder.makeFolder("folder.car");
  FileListBox list(folder.path(), "*.car");
  int changes = 0;
  QObject::connect(&list, &FileListBox::listChange, [&] { ++changes; });
  list.reread();
  EXPECT_EQ(list.names(), (Names{"alpha.CAR", "Beta.car", "gamma.car"}));
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(list.model()->data(list.model()->index(1, 0)).toString(), QStringLiteral("Beta.car"));
  EXPECT_EQ(changes, 1);
}

TEST(FileListBoxReadTest, AFolderThatCannotBeReadKeepsTheEntriesAndRaises) {
  TempFolder folder;
  folder.makeFolder("cars");
  folder.write("cars/one.car");
  FileListBox list(folder / "cars", "*.car");
  list.reread();
  std::filesystem::remove_all(folder / "cars");
  // Connected after the first reading, so the counter sees only the one that fails, which must
  // raise an error and no change.
  int changes = 0;
  QObject::connect(&list, &FileListBox::listChange, [&] { ++changes; });
  EXPECT_THROW(list.reread(), ProgramError);
  EXPECT_EQ(list.names(), Names{"one.car"});
  EXPECT_EQ(changes, 0);
}

TEST(FileListBoxReadTest, ListsSharingOneScanReadTheFolderOnce) {
  TempFolder folder;
  folder.write("a.cat");
  folder.write("b.car");
  FileListBox inactive(folder.path(), "*.cat");
  FileListBox active(folder.path(), "*.car");
  // The index holds the folder as it was at this moment. Both lists filter that one scan by their
  // own pattern, so neither finds c.car, written afterwards.
  FolderIndex scan(folder.path());
  folder.write("c.car");  // after the scan: not seen
  inactive.reread(scan);
  active.reread(scan);
  EXPECT_EQ(inactive.names(), Names{"a.cat"});
  EXPECT_EQ(active.names(), Names{"b.car"});
}

TEST_F(FileListBoxTest, RowsAreThirteenPixelsHigh) {
  EXPECT_EQ(right->visualRect(right->model()->index(0, 0)).height(), 13);
  // The distance between two rows equals their height, so there is no gap between entries.
  EXPECT_EQ(centreOf(right, 1).y() - centreOf(right, 0).y(), 13);
}

TEST_F(FileListBoxTest, ARereadDropsTheSelectionAndRaisesTheChange) {
  click(right, 1);
  events.clear();
  right->reread();
  EXPECT_TRUE(selectedRows(right).empty());
  EXPECT_EQ(events, Names{"right change"});
  EXPECT_EQ(right->fileName(), "");
}

// A change behind the program's back keeps what the player selected wherever it still is; files
// of other kinds coming and going leave the list as it was.
TEST_F(FileListBoxTest, FollowingTheFolderKeepsTheSelectionAndTheFocusOfEntriesStillThere) {
  // Selects b.car, c.car and d.car; the last click leaves the focus on d.car.
  click(right, 1);
  click(right, 2, Qt::ControlModifier);
  click(right, 3, Qt::ControlModifier);
  events.clear();
  folder.write("saved.set");
  right->follow(FolderIndex(folder.path()));
  EXPECT_TRUE(events.empty()) << "a list that reads as it did raises nothing";
  EXPECT_EQ(selectedRows(right), (std::vector<int>{1, 2, 3}));
  // The selection is kept by name, not by row: AA.car takes over row 1 from b.car and must not
  // inherit its selection, while c.car and d.car stay selected in rows 2 and 3. Both differences
  // together raise a single change.
  std::filesystem::remove(folder / "b.car");
  folder.write("AA.car");
  right->follow(FolderIndex(folder.path()));
  EXPECT_EQ(right->names(), (Names{"a.car", "AA.car", "c.car", "d.car"}));
  EXPECT_EQ(selectedRows(right), (std::vector<int>{2, 3}));
  EXPECT_EQ(right->focusedRow(), 3);
  EXPECT_EQ(right->fileName(), folder / "d.car");
  EXPECT_EQ(events, Names{"right change"});
}

TEST_F(FileListBoxTest, AClickSelectsTheEntryAloneAndRaisesClickThenChange) {
  click(right, 2);
  EXPECT_EQ(selectedRows(right), std::vector<int>{2});
  EXPECT_EQ(right->focusedRow(), 2);
  EXPECT_EQ(right->fileName(), folder / "c.car");
  EXPECT_EQ(events, (Names{"right click", "right change"}));
  events.clear();
  click(right, 1);
  EXPECT_EQ(selectedRows(right), std::vector<int>{1});
  EXPECT_EQ(events, (Names{"right click", "right change"}));
}

TEST_F(FileListBoxTest, AClickThatLeavesTheFocusWhereItWasRaisesNoChange) {
  click(right, 1);
  click(right, 1, Qt::ShiftModifier);
  EXPECT_EQ(selectedRows(right), std::vector<int>{1});
  // Two clicks but three events: the change belongs to the focused entry moving, and the second
  // click finds it already on row 1.
  EXPECT_EQ(events, (Names{"right click", "right change", "right click"}));
}

TEST_F(FileListBoxTest, ControlClickAddsToTheSelection) {
  click(right, 0);
  click(right, 2, Qt::ControlModifier);
  EXPECT_EQ(selectedRows(right), (std::vector<int>{0, 2}));
  EXPECT_EQ(right->fileName(), folder / "c.car");
}

TEST_F(FileListBoxTest, APressOnASelectedEntryKeepsTheWholeSelectionAndIsNoClick) {
  click(right, 0);
  click(right, 2, Qt::ControlModifier);
  events.clear();
  // Left to itself, Qt's extended selection would reduce to row 2 on a plain click and toggle it
  // on a Control click. Shift alone is missing here because it behaves differently, as the next
  // test shows. The conversions give the list one element type.
  for (Qt::KeyboardModifiers modifiers :
       {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
        Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier)}) {
    click(right, 2, modifiers);
    EXPECT_EQ(selectedRows(right), (std::vector<int>{0, 2}));
  }
  EXPECT_TRUE(events.empty());
}

TEST_F(FileListBoxTest, ShiftPressOnASelectedEntrySelectsAsTheListDoes) {
  click(right, 0);
  click(right, 2, Qt::ControlModifier);
  events.clear();
  // Shift reaches the list's own selection even on a selected entry: the focus moves from row 2 to
  // row 0, hence the click and the change.
  click(right, 0, Qt::ShiftModifier);
  EXPECT_EQ(events, (Names{"right click", "right change"}));
  EXPECT_EQ(right->focusedRow(), 0);
  EXPECT_EQ(right->fileName(), folder / "a.car");
}

TEST_F(FileListBoxTest, MovingFromASelectedEntryDragsTheSelectionUnchanged) {
  click(right, 0);
  click(right, 3, Qt::ControlModifier);
  events.clear();
  // The entry is already selected, so the press raises nothing; the drag is the only event, and
  // the release after it neither clicks nor reduces the selection.
  press(right, 3);
  moveHeld(right, 3);
  release(right, 3);
  EXPECT_EQ(events, Names{"right drag"});
  EXPECT_EQ(selectedRows(right), (std::vector<int>{0, 3}));
}

TEST_F(FileListBoxTest, MovingFromAnotherEntrySelectsItFirstThenDrags) {
  click(right, 0);
  events.clear();
  press(right, 2);
  moveHeld(right, 2);
  release(right, 2);
  // The press has selected row 2 and told of it before the drag begins, so whoever handles the
  // drag finds the selection it is about.
  EXPECT_EQ(events, (Names{"right click", "right change", "right drag"}));
  EXPECT_EQ(selectedRows(right), std::vector<int>{2});
}

TEST_F(FileListBoxTest, ShiftOrControlOnAnUnselectedEntryStartsNoDrag) {
  for (Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier}) {
    // Drops the selection of the round before, so that row 2 is unselected when it is pressed.
    right->reread();
    click(right, 0);
    events.clear();
    press(right, 2, modifier);
    moveHeld(right, 2);
    release(right, 2, modifier);
    // Only drags are counted; the clicks and changes that the press and the move may raise do not
    // matter here.
    EXPECT_EQ(std::count(events.begin(), events.end(), "right drag"), 0);
  }
}

// Qt changes the selection after the press too: a plain release below the entries clears it, and
// a press with Shift or Control extends it as the mouse moves. The release then clicks; a press
// below the entries, which changes nothing, does not.
TEST_F(FileListBoxTest, AReleaseAfterTheSelectionChangedSinceThePressIsAClickToo) {
  click(right, 1);
  events.clear();
  QTest::mouseClick(right->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 200));
  EXPECT_TRUE(selectedRows(right).empty());
  EXPECT_EQ(events, Names{"right click"});
  for (Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier}) {
    SCOPED_TRACE(modifier);
    right->reread();
    click(right, 0);
    events.clear();
    press(right, 1, modifier);
    QTest::mouseMove(right->viewport(), centreOf(right, 3));
    release(right, 3, modifier);
    EXPECT_EQ(right->focusedRow(), 3);
    EXPECT_EQ(right->fileName(), folder / "d.car");
    // The press moves the focus from row 0 to 1 and gives the first pair; the held move carries it
    // on to row 3, which the release reports as the second pair.
    EXPECT_EQ(events, (Names{"right click", "right change", "right click", "right change"}));
  }
  right->reread();
  events.clear();
  click(right, 2);
  EXPECT_EQ(events, (Names{"right click", "right change"})) << "a plain click is one click";
}

// Qt sets the focused entry when a list without one gains the focus; that is no click, and the
// right and middle buttons neither select nor click, before a left click or after one.
TEST_F(FileListBoxTest, OnlyTheLeftButtonSelectsOrClicks) {
  // Qt gives the keyboard focus only within the active window, so the focus steps below depend on
  // this.
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    SCOPED_TRACE(button);
    right->reread();
    // The focus goes to the left list first, so that the right one truly gains it, also in the
    // second round. The reread before has left the right list without a focused entry, and Qt then
    // sets row 0.
    left->setFocus(Qt::TabFocusReason);
    right->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(right->focusedRow(), 0) << "gaining the focus set the focused entry";
    events.clear();
    QTest::mouseClick(right->viewport(), button, Qt::NoModifier, centreOf(right, 2));
    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_TRUE(selectedRows(right).empty());
    click(right, 1);
    events.clear();
    QTest::mouseClick(right->viewport(), button, Qt::NoModifier, centreOf(right, 3));
    QTest::mouseClick(right->viewport(), button, Qt::NoModifier, QPoint(20, 200));
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_EQ(selectedRows(right), std::vector<int>{1});
    EXPECT_EQ(right->focusedRow(), 1);
  }
}

TEST_F(FileListBoxTest, MovingTheFocusByKeyboardIsAClick) {
  click(right, 0);
  events.clear();
  QTest::keyClick(right, Qt::Key_Down);
  EXPECT_EQ(right->fileName(), folder / "b.car");
  EXPECT_EQ(events, (Names{"right click", "right change"}));
  events.clear();
  // Control moves the focus alone: the focused entry is then not selected.
  QTest::keyClick(right, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(right->focusedRow(), 2);
  // The focus is on row 2 while row 1 is still the selected one; fileName() names the focused
  // entry only if it is selected too, so it is empty.
  EXPECT_EQ(right->fileName(), "");
  EXPECT_EQ(events, (Names{"right click", "right change"}));
}

TEST_F(FileListBoxTest, ADoubleClickIsReportedAlsoBelowTheEntries) {
  QTest::mouseDClick(right->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(right, 1));
  QTest::mouseDClick(right->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 200));
  // Just the double clicks are counted, one on an entry and one below them, whatever else the
  // presses raise.
  EXPECT_EQ(std::count(events.begin(), events.end(), "right dblclick"), 2);
}

TEST_F(FileListBoxTest, AcceptsOnlyWhatItsHandlerAccepts) {
  // The handler decides by the identity of the source list, so the right list refuses a drag of
  // its own entries.
  right->setDragOverHandler([&](const FileListBox& source) { return &source == left; });
  std::unique_ptr<QMimeData> fromLeft(left->createDragData());
  std::unique_ptr<QMimeData> fromRight(right->createDragData());
  // Plain text that happens to name a listed file: without a list as its source it is refused,
  // whatever the handler says.
  QMimeData foreign;
  foreign.setText("a.car");
  EXPECT_TRUE(dragOnto(right, fromLeft.get(), false));
  EXPECT_FALSE(dragOnto(right, fromRight.get(), false));
  EXPECT_FALSE(dragOnto(right, &foreign, false));
  // Without a handler nothing is accepted.
  EXPECT_FALSE(dragOnto(left, fromRight.get(), false));
  EXPECT_TRUE(events.empty());
}

TEST_F(FileListBoxTest, AnAcceptedDropIsReportedOnceTheDragIsOver) {
  right->setDragOverHandler([&](const FileListBox& source) { return &source == left; });
  std::unique_ptr<QMimeData> fromLeft(left->createDragData());
  std::unique_ptr<QMimeData> fromRight(right->createDragData());
  EXPECT_FALSE(dragOnto(right, fromRight.get(), true));
  // Runs the event loop once, so that a report wrongly posted by the refused drop would show up in
  // the check that follows.
  QApplication::processEvents();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(dragOnto(right, fromLeft.get(), true));
  EXPECT_TRUE(events.empty()) << "reported while the drag was still going on";
  // The accepted drop only posts its report, and this delivers it. Until then the record must stay
  // empty, as the source list would still be in the middle of its drag.
  QApplication::processEvents();
  EXPECT_EQ(events, Names{"right drop from left"});
}

TEST_F(FileListBoxTest, DataFromAListThatIsGoneNamesNoSource) {
  auto* gone = new FileListBox(folder.path(), "*.car", &window);
  std::unique_ptr<QMimeData> data(gone->createDragData());
  EXPECT_EQ(FileListBox::dragSourceOf(data.get()), gone);
  // Deleting the list also takes it out of the window's children, so the window does not delete it
  // again. The data lives on, and dragSourceOf() must then give null and not the old address.
  delete gone;
  EXPECT_EQ(FileListBox::dragSourceOf(data.get()), nullptr);
}

}  // namespace
}  // namespace platform
