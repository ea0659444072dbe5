// Cars to the trash and undo from the "Cars at a glance" window: its views' right-click menu, the
// Delete key and Ctrl+Z, through the main window's removal (its question, its boxes) and its one
// journal, both windows following; nothing removed in the conflict lock nor during set review.
// The trash is a recorder that can refuse, so that every case runs on each system.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "platform/qt/text_conversion.h"
#include "platform/trash/system_trash.h"
#include "tests/paddock/window/glance_fixture.h"
#include "tests/support/recording_trash.h"

namespace paddock {
namespace {

// The tests write small car folders, open both windows on them, drive the views with synthetic
// clicks, keys and menus, then compare the trash recorder, the files on disk, the boxes and the
// car lists. openGlanceTable keeps the window in glance_, which menuOver, followed and
// glanceUndoText read, so it runs before them; the conflict lock test sets glance_ itself. The
// main lists are read straight after an action, while the glance window may catch up later, so the
// tests wait on followed before they rely on its rows.
const tools::CarFigures kFigures{3300, 450, 6000, 480, 4500};

// A menu entry as the player sees it: its text, the key shown beside it, and whether it is offered.
struct Entry {
  std::string text;
  std::string key;
  bool enabled;
  // Whole menus are compared as vectors, so the order and number of entries count too; a separator
  // reads as an enabled entry with empty text and key.
  bool operator==(const Entry&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Entry;
// without it a failed comparison prints raw bytes.
void PrintTo(const Entry& entry, std::ostream* out) {
  *out << "{\"" << entry.text << "\", \"" << entry.key << "\", "
       << (entry.enabled ? "enabled" : "greyed") << "}";
}

class GlanceTrashTest : public GlanceFixture {
 protected:
  // The extension decides the state: a.cat is an inactive car, listed in FileListBox1, and b.car
  // an active one, listed in FileListBox2.
  void writeCars(const Names& names) {
    for (const std::string& name : names) {
      writeCar(name, kFigures);
    }
  }

  // The right-click menu of a view, opened over the car's row or tile as the player opens it, read,
  // and closed again with the entry of that text chosen, if any.
  std::vector<Entry> menuOver(QAbstractItemView* view, const std::string& car,
                              const std::string& choice = {}) {
    // The tiles are drawn from the Picture column, so their rectangle is asked with an index of
    // that column; the table is pointed at by its Name column.
    QModelIndex at = shownIndexOf(*glance_, car,
                                  view == glance_->tiles() ? CarColumn::Picture : CarColumn::Name);
    // The ASSERT macros return without a value, so a helper that returns entries can only use
    // EXPECT and carries on after a failure.
    EXPECT_TRUE(at.isValid()) << car;
    view->scrollTo(at);
    std::vector<Entry> entries;
    bool shown = false;
    QAction* chosen = nullptr;
    // Queued before the event is sent, because shown is checked straight after sendEvent: the menu
    // has to be read and closed from within its own event loop.
    QTimer::singleShot(0, view, [&] {
      // The menu is found as the active popup; with none, or a popup of another type, the cast
      // gives null and shown stays false.
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) {
        return;
      }
      shown = true;
      for (QAction* action : menu->actions()) {
        // Qt separates an entry's text from its key by a tab: "Move to trash\tDel" splits into
        // "Move to trash" and "Del". Without a tab the second part is empty.
        QString text = action->text();
        entries.push_back({platform::fromDisplay(text.section(QLatin1Char('\t'), 0, 0)),
                           platform::fromDisplay(text.section(QLatin1Char('\t'), 1)),
                           action->isEnabled()});
        // A greyed entry is listed but not chosen, so asking for one fails the "is not offered"
        // check below.
        if (!choice.empty() && entries.back().text == choice && action->isEnabled()) {
          chosen = action;
        }
      }
      menu->close();
    });
    // visualRect is in viewport coordinates, so the event goes to the viewport and not to the
    // view, with the same point mapped to the screen as its global position.
    QPoint point = view->visualRect(at).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, view->viewport()->mapToGlobal(point));
    QApplication::sendEvent(view->viewport(), &event);
    EXPECT_TRUE(shown) << "no menu opened";
    // The menu took the activation; closed, it hands it back to the window, as the desktop does.
    activate(view->window());
    if (!choice.empty()) {
      EXPECT_NE(chosen, nullptr) << choice << " is not offered";
      if (chosen != nullptr) {
        // Triggered only after the menu has closed and the window is active again, so the action
        // must outlive the menu. The removal has run when menuOver returns, and callers check the
        // trash at once.
        chosen->trigger();
      }
    }
    return entries;
  }

  void pressDelete(QAbstractItemView* view) {
    activate(view->window());
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Delete);
  }

  // The key goes to the widget that holds the focus, as from a real keyboard, and to the window
  // itself when nothing has it.
  void pressUndoIn(QWidget* window) {
    activate(window);
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window;
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
  }

  static void activate(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Activation is asynchronous on some window systems, and window shortcuts such as Ctrl+Z fire
    // only in the active window. A failure here leaves this helper alone; the caller goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }

  CarsAtAGlance& openGlanceTable() {
    glance_ = &openGlance();
    glance_->tableButton()->click();
    return *glance_;
  }

  // The glance window shows the main lists' cars once it has followed them.
  bool followed(const Names& names) const { return shownNames(*glance_) == names; }

  // The undo entry of the glance window's menu, opened over a car, and of the main window's.
  std::string glanceUndoText(const std::string& over) {
    // No choice is passed, so reading the menu triggers nothing. The undo entry is the last one;
    // an empty string means that no menu was read, while "Undo" alone means nothing to take back.
    std::vector<Entry> entries = menuOver(glance_->table(), over);
    return entries.empty() ? std::string() : entries.back().text;
  }

  std::string mainUndoText() const {
    for (QAction* action : form->FileListBox1->actions()) {
      std::string text = platform::fromDisplay(action->text().section(QLatin1Char('\t'), 0, 0));
      // rfind limited to position 0 is a prefix test: "Undo activating a.cat" matches, a text with
      // "Undo" further on does not.
      if (text.rfind("Undo", 0) == 0) {
        return text;
      }
    }
    return {};
  }

  // The order of these three members matters: trash is built from this folder's path and
  // trashResponder from trash, and they are destroyed in reverse.
  testing_support::TempFolder trashFolder;
  testing_support::RecordingTrash trash{trashFolder.path()};
  platform::ScopedTrashResponder trashResponder{trash};
  CarsAtAGlance* glance_ = nullptr;
};

TEST_F(GlanceTrashTest, BothViewsOfferTheEntriesWithTheirKeysForWhatIsSelected) {
  writeCars({"a.cat", "b.car"});
  CarsAtAGlance& glance = openGlanceTable();
  clickRow(glance, "a.cat");
  std::vector<Entry> expected{{"Activate", "", true},
                              {"Deactivate", "", false},
                              {"", "", true},
                              {"Move to trash", "Del", true},
                              {"Undo", "Ctrl+Z", false}};
  EXPECT_EQ(menuOver(glance.table(), "a.cat"), expected);
  glance.tilesButton()->click();
  EXPECT_EQ(menuOver(glance.tiles(), "a.cat"), expected);
  // With cars of both states selected, both moves are offered.
  clickTile(glance, "b.car", Qt::ControlModifier);
  std::vector<Entry> both = menuOver(glance.tiles(), "b.car");
  ASSERT_EQ(both.size(), 5u);
  EXPECT_TRUE(both[0].enabled && both[1].enabled);
}

TEST_F(GlanceTrashTest, DeleteRemovesTheSelectedCarsOfBothStatesWithTheirPicturesAndBothFollow) {
  writeCars({"a.cat", "b.car", "c.cat", "d.car"});
  writePicture("a.jpg", QSize(20, 10));
  writePicture("c.jpg", QSize(20, 10));
  CarsAtAGlance& glance = openGlanceTable();
  // The main window selects another car than the glance window, so the removal below shows that it
  // takes the glance window's selection: c.cat has to stay.
  select(form->FileListBox1, {"c.cat"});
  clickRow(glance, "a.cat");
  clickRow(glance, "b.car", Qt::ControlModifier);
  boxes.clear();
  // In the filter field the key deletes text, never a car.
  glance.filterField()->setFocus();
  // Two cars are selected at this point, so a key that got past the field would show up in the
  // recorder.
  QTest::keyClick(glance.filterField(), Qt::Key_Delete);
  EXPECT_TRUE(trash.moved().empty());

  pressDelete(glance.table());
  // Each car is followed by its picture, where it has one. c.jpg stays because c.cat was not
  // selected in the glance window.
  EXPECT_EQ(trash.moved(), (Names{"a.cat", "a.jpg", "b.car"}));
  EXPECT_FALSE(exists("a.cat") || exists("a.jpg") || exists("b.car"));
  EXPECT_TRUE(exists("c.jpg"));
  EXPECT_EQ(boxes.texts(),
            (Names{"Moved to the trash: 2 cars.\n    a.cat with a.jpg\n    b.car\n\n"
                   "Undo (Ctrl+Z) brings them back, and so does the system's trash."}));
  EXPECT_EQ(Names(form->FileListBox1->names()), (Names{"c.cat"}));
  EXPECT_EQ(Names(form->FileListBox2->names()), (Names{"d.car"}));
  EXPECT_EQ(textOf(form->Label6), "1 cars");
  EXPECT_EQ(textOf(form->Label7), "1 cars");
  ASSERT_TRUE(waitUntil([&] { return followed({"c.cat", "d.car"}); }));
  EXPECT_NE(glance.countStatus()->text().toStdString().find("Active: 1 cars"), std::string::npos);
  EXPECT_EQ(cellText(glance, "d.car", CarColumn::Weight), "3300");

  // The tiles' menu entry removes what is selected there.
  glance.tilesButton()->click();
  clickTile(glance, "d.car");
  boxes.clear();
  menuOver(glance.tiles(), "d.car", "Move to trash");
  // The recorder adds up over the whole test: d.car comes fourth, after the three files of the
  // first removal.
  EXPECT_EQ(trash.moved().back(), "d.car");
  ASSERT_TRUE(waitUntil([&] { return followed({"c.cat"}); }));
  EXPECT_EQ(form->FileListBox2->count(), 0);
}

TEST_F(GlanceTrashTest, ViperCarGoesOnlyAfterTheQuestion) {
  writeCars({"viper.car", "a.car"});
  CarsAtAGlance& glance = openGlanceTable();
  clickRow(glance, "a.car");
  clickRow(glance, "viper.car", Qt::ControlModifier);
  boxes.clear();
  // The answer is queued before the key press, because the question is asked and answered while
  // the key is being handled.
  boxes.answerNext(platform::BoxAnswer::No);
  pressDelete(glance.table());
  ASSERT_GE(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Confirmation);
  EXPECT_EQ(boxes.boxes()[0].text,
            "The game will not run without viper.car! Move it to the trash all the same?");
  // No spares viper.car alone; a.car, selected with it, still goes.
  EXPECT_EQ(trash.moved(), (Names{"a.car"}));
  ASSERT_TRUE(waitUntil([&] { return followed({"viper.car"}); }));
  EXPECT_EQ(Names(form->FileListBox2->names()), (Names{"viper.car"}));

  clickRow(glance, "viper.car");
  boxes.clear();
  boxes.answerNext(platform::BoxAnswer::Yes);
  pressDelete(glance.table());
  EXPECT_EQ(trash.moved(), (Names{"a.car", "viper.car"}));
  EXPECT_FALSE(exists("viper.car"));
  ASSERT_TRUE(waitUntil([&] { return followed({}); }));
}

TEST_F(GlanceTrashTest, CarsTheTrashRefusesStayWholeAndOneBoxSaysWhy) {
  writeCars({"a.cat", "b.car", "c.cat"});
  writePicture("b.jpg", QSize(20, 10));
  trash.refuseMove("a.cat");
  // Only the picture is refused here, yet b.car has to stay as well: a car and its picture go
  // together or not at all.
  trash.refuseMove("b.jpg");
  CarsAtAGlance& glance = openGlanceTable();
  QTest::keyClick(glance.table(), Qt::Key_A, Qt::ControlModifier);
  boxes.clear();
  pressDelete(glance.table());
  EXPECT_TRUE(exists("a.cat") && exists("b.car") && exists("b.jpg"));
  EXPECT_FALSE(exists("c.cat"));
  ASSERT_EQ(boxes.boxes().size(), 2u);
  EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Warning);
  EXPECT_EQ(boxes.boxes()[0].text,
            "Not moved to the trash, nothing of them removed: 2 cars.\n    a.cat: refused by the "
            "test\n    b.car: its picture b.jpg cannot go to the trash: refused by the test");
  // Only the start is compared. The warning about the cars that stayed comes first, then this box
  // for the one that went.
  EXPECT_EQ(boxes.boxes()[1].text.rfind("Moved to the trash: 1 car.\n    c.cat\n", 0), 0u);
  // What stayed is still selected in the glance window.
  ASSERT_TRUE(waitUntil([&] { return followed({"a.cat", "b.car"}); }));
  EXPECT_EQ(glance.selectedNames(), (Names{"a.cat", "b.car"}));
  EXPECT_EQ(Names(form->FileListBox2->names()), (Names{"b.car"}));
}

// One journal: the glance window takes back its own removal, then the main window's move; the
// main window's menu names the same action as the glance window's.
TEST_F(GlanceTrashTest, CtrlZInTheGlanceWindowTakesBackItsRemovalThenTheMainWindowsMove) {
  writeCars({"a.cat", "b.cat", "c.cat"});
  writePicture("a.jpg", QSize(20, 10));
  CarsAtAGlance& glance = openGlanceTable();
  EXPECT_EQ(glanceUndoText("a.cat"), "Undo");
  // This move is the older journal entry; the removal further down is the newer one and is taken
  // back first.
  select(form->FileListBox1, {"b.cat"});
  press(form->Button2);
  ASSERT_TRUE(waitUntil([&] { return followed({"a.cat", "b.car", "c.cat"}); }));
  clickRow(glance, "a.cat");
  clickRow(glance, "c.cat", Qt::ControlModifier);
  pressDelete(glance.table());
  ASSERT_TRUE(waitUntil([&] { return followed({"b.car"}); }));
  std::vector<Entry> entries = menuOver(glance.table(), "b.car");
  ASSERT_EQ(entries.size(), 5u);
  // The entry counts cars and not files: a.cat with a.jpg and c.cat are 2 cars, while the undo
  // below restores 3 files.
  EXPECT_EQ(entries[4], (Entry{"Undo moving 2 cars to the trash", "Ctrl+Z", true}));
  EXPECT_EQ(mainUndoText(), "Undo moving 2 cars to the trash");
  clickRow(glance, "b.car");

  boxes.clear();
  pressUndoIn(&glance);
  EXPECT_EQ(trash.restored().size(), 3u);
  EXPECT_TRUE(exists("a.cat") && exists("a.jpg") && exists("c.cat"));
  ASSERT_TRUE(waitUntil([&] { return followed({"a.cat", "b.car", "c.cat"}); }));
  EXPECT_EQ(Names(form->FileListBox1->names()), (Names{"a.cat", "c.cat"}));
  EXPECT_EQ(glance.selectedNames(), (Names{"b.car"}));
  EXPECT_EQ(glanceUndoText("b.car"), "Undo activating b.cat");

  pressUndoIn(&glance);
  ASSERT_TRUE(waitUntil([&] { return followed({"a.cat", "b.cat", "c.cat"}); }));
  EXPECT_EQ(Names(form->FileListBox2->names()), Names{});
  // The selection follows the car through its renaming: b.car was selected before the undo, b.cat
  // is after it.
  EXPECT_EQ(glance.selectedNames(), (Names{"b.cat"}));
  EXPECT_EQ(glanceUndoText("b.cat"), "Undo");
  EXPECT_EQ(mainUndoText(), "Undo");
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(GlanceTrashTest, AMoveInTheGlanceWindowIsTakenBackByCtrlZInTheMainWindow) {
  writeCars({"a.cat", "b.cat"});
  CarsAtAGlance& glance = openGlanceTable();
  clickRow(glance, "a.cat");
  press(glance.activateButton());
  ASSERT_TRUE(waitUntil([&] { return followed({"a.car", "b.cat"}); }));
  EXPECT_EQ(mainUndoText(), "Undo activating a.cat");
  pressUndoIn(form.get());
  EXPECT_TRUE(exists("a.cat"));
  EXPECT_EQ(Names(form->FileListBox1->names()), (Names{"a.cat", "b.cat"}));
  ASSERT_TRUE(waitUntil([&] { return followed({"a.cat", "b.cat"}); }));
  EXPECT_EQ(glance.selectedNames(), (Names{"a.cat"}));
}

TEST_F(GlanceTrashTest, UndoOfARemovalNeverComesBackOverANewFileAndSaysSoInOneBox) {
  writeCars({"a.cat"});
  CarsAtAGlance& glance = openGlanceTable();
  clickRow(glance, "a.cat");
  pressDelete(glance.table());
  // The new file differs from the removed one in case only. Where the file system tells A.cat from
  // a.cat both could exist, but the undo still counts the name as taken.
  folder.write("A.cat", "a new car of that name");
  boxes.clear();
  pressUndoIn(&glance);
  EXPECT_EQ(folder.read("A.cat"), "a new car of that name");
  EXPECT_EQ(boxes.texts(),
            (Names{"Could not take back everything of moving a.cat to the trash; these cars are "
                   "left as they were:\n    a.cat: another file has taken the name a.cat"}));
}

TEST_F(GlanceTrashTest, NothingIsRemovedNorUndoneInTheConflictLock) {
  writeCars({"x.cat", "x.car", "y.cat"});
  // The steps of openGlance are spelled out here so that boxes are cleared between opening the
  // main window and the glance window; the check for no boxes below then covers the latter too.
  open();
  boxes.clear();
  QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
  glance_ = form->carsAtAGlance();
  ASSERT_NE(glance_, nullptr);
  ASSERT_TRUE(waitUntil([&] { return allFiguresRead(*glance_); }));
  CarsAtAGlance& glance = *glance_;
  glance.tableButton()->click();
  clickRow(glance, "y.cat");
  // y.cat has no twin itself, but x.cat and x.car side by side lock every car in the folder.
  EXPECT_EQ(menuOver(glance.table(), "y.cat"), (std::vector<Entry>{{"Activate", "", false},
                                                                   {"Deactivate", "", false},
                                                                   {"", "", true},
                                                                   {"Move to trash", "Del", false},
                                                                   {"Undo", "Ctrl+Z", false}}));
  pressDelete(glance.table());
  // Called directly, past the greyed menu entry, so the method itself has to refuse.
  glance.moveSelectionToTrash();
  pressUndoIn(&glance);
  EXPECT_TRUE(trash.moved().empty());
  EXPECT_TRUE(exists("y.cat") && exists("x.cat") && exists("x.car"));
  EXPECT_TRUE(boxes.boxes().empty());
  // The lock's line says why, as it does for moves.
  EXPECT_TRUE(glance.lockStatus()->isVisibleTo(&glance));
  EXPECT_NE(glance.lockStatus()->text().toStdString().find("x.cat and x.car"), std::string::npos);
}

TEST_F(GlanceTrashTest, DuringSetReviewCarsMoveButNoneGoesToTheTrashAndTheWindowSaysWhy) {
  writeCars({"a.cat", "b.cat"});
  folder.write("one.set", "b.car\r\n");
  CarsAtAGlance& glance = openGlanceTable();
  clickRow(glance, "a.cat");
  // This move fills the journal, so Undo is greyed below because of the review and not for want of
  // something to undo.
  press(glance.activateButton());
  ASSERT_TRUE(waitUntil([&] { return followed({"a.car", "b.cat"}); }));
  EXPECT_TRUE(glance.trashLockStatus()->isHidden());
  // The file has to be chosen in advance, since the press of Button4 asks for it at once.
  dialogs.chooseNext(folder / "one.set");
  press(form->Button4);
  ASSERT_TRUE(form->ListBox1->isVisible());
  EXPECT_TRUE(glance.trashLockStatus()->isVisibleTo(&glance));
  EXPECT_EQ(glance.trashLockStatus()->text().toStdString(),
            "No car goes to the trash and nothing is undone while a car set is in review: \"OK, "
            "load!\" or \"Cancel\" ends the review.");
  EXPECT_TRUE(glance.lockStatus()->isHidden());

  clickRow(glance, "b.cat");
  std::vector<Entry> entries = menuOver(glance.table(), "b.cat");
  ASSERT_EQ(entries.size(), 5u);
  // Activate stays on during the review; only entries 3 and 4, the trash and the undo, are greyed.
  EXPECT_TRUE(entries[0].enabled);
  EXPECT_FALSE(entries[3].enabled);
  EXPECT_FALSE(entries[4].enabled);
  boxes.clear();
  pressDelete(glance.table());
  pressUndoIn(&glance);
  EXPECT_TRUE(trash.moved().empty());
  EXPECT_TRUE(exists("a.car") && exists("b.cat"));
  EXPECT_TRUE(boxes.boxes().empty());

  press(form->Button7);
  EXPECT_TRUE(glance.trashLockStatus()->isHidden());
  clickRow(glance, "b.cat");
  pressDelete(glance.table());
  // The same key press now works once Button7 has ended the review, and b.cat alone in the
  // recorder shows that the earlier press left nothing behind.
  EXPECT_EQ(trash.moved(), (Names{"b.cat"}));
}

}  // namespace
}  // namespace paddock
