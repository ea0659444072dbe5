// Car sets in the window: saving the active cars, loading a set for review, applying and
// cancelling it, missing cars, set files that cannot be opened, and sets kept outside the car
// folder. The dialogs are answered through the platform's dialog seam.
#include <QListWidget>
#include <QPalette>
#include <filesystem>
#include <initializer_list>

#include "paddock/car_set_file.h"
#include "paddock/car_sets.h"
#include "platform/qt/progress_dialog.h"
#include "tests/paddock/window/window_fixture.h"
#include "tests/support/recording_progress.h"

namespace paddock {
namespace {

// Takes car sets through their whole course: Button5 saves the active cars, Button4 loads a set
// into ListBox1 for review, and from there Button6 applies it or Button7 cancels. Each test starts
// with a and d inactive and b, c and viper active. An answer for a file dialog must be queued in
// dialogs before the button is pressed; a press without one counts as cancelled. expectReview and
// expectNormal describe the two states the window moves between.
class SetsTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    writeFiles({"a.cat", "b.car", "c.car", "d.cat", "viper.car"});
    open();
  }

  Names inactive() { return form->FileListBox1->names(); }
  Names active() { return form->FileListBox2->names(); }

  Names setList() {
    Names lines;
    for (int i = 0; i < form->ListBox1->count(); ++i) {
      lines.push_back(form->ListBox1->item(i)->text().toStdString());
    }
    return lines;
  }

  // Writes a set file among the sets and loads it through Button4.
  void load(const std::string& name, const std::string& text) {
    // The file must exist and the answer be queued before the press, as the dialog and the load
    // run within it.
    sets.write(name, text);
    dialogs.chooseNext(sets / name);
    press(form->Button4);
  }

  QColor label5Background() { return form->Label5->palette().color(QPalette::Window); }

  // Button6 is checked for visibility only: it is disabled while a car of the set is missing, so
  // each test checks that part itself.
  void expectReview() {
    // The type is spelled out because pointers to different widget classes give the compiler no
    // common type to deduce.
    for (QWidget* shown : std::initializer_list<QWidget*>{form->ListBox1, form->Button7,
                                                          form->FileListBox1, form->FileListBox2}) {
      EXPECT_TRUE(shown->isVisible() && shown->isEnabled()) << shown->toolTip().toStdString();
    }
    EXPECT_TRUE(form->Button6->isVisible());
    for (QPushButton* button : {form->Button1, form->Button2, form->Button3, form->Button4,
                                form->Button5, form->Button8, form->Button9, form->Button10}) {
      EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    }
    EXPECT_FALSE(form->Image1->isVisible());
  }

  // Also checks that the caption and its colour are back, since a missing car turns the label red.
  void expectNormal() {
    for (QPushButton* button : {form->Button1, form->Button2, form->Button3, form->Button4,
                                form->Button5, form->Button8}) {
      EXPECT_TRUE(button->isVisible() && button->isEnabled()) << button->text().toStdString();
    }
    for (QWidget* gone :
         std::initializer_list<QWidget*>{form->ListBox1, form->Button6, form->Button7}) {
      // Fails if the widget is either visible or enabled; both must be off.
      EXPECT_FALSE(gone->isVisible() || gone->isEnabled()) << gone->toolTip().toStdString();
    }
    // The tools are absent: their buttons never appear.
    EXPECT_FALSE(form->Button9->isVisible());
    EXPECT_FALSE(form->Button10->isVisible());
    EXPECT_TRUE(form->Image1->isVisible());
    EXPECT_EQ(textOf(form->Label5), "no car selected");
    EXPECT_EQ(label5Background(), form->palette().color(QPalette::Button));
  }

  // Kept apart from the car folder, so that an empty folder here proves that nothing was saved.
  testing_support::TempFolder sets;
};

TEST_F(SetsTest, SavingWritesTheActiveCarsOneALineEndedByCrLf) {
  press(form->Button5);  // cancelled: nothing is written
  EXPECT_TRUE(std::filesystem::is_empty(sets.path()));
  dialogs.chooseNext(sets / "three.set");
  press(form->Button5);
  EXPECT_EQ(sets.read("three.set"), "b.car\r\nc.car\r\nviper.car\r\n");
  // The cancelled dialog is recorded as well, so the request that saved is the second, at index 1.
  ASSERT_EQ(dialogs.requests().size(), 2u);
  const platform::FileDialogRequest& request = dialogs.requests()[1];
  EXPECT_EQ(request.kind, platform::FileDialogKind::Save);
  EXPECT_EQ(request.title, "Save this set!");
  EXPECT_EQ(request.filter, "Viper Car Set|*.set");
  EXPECT_EQ(request.defaultExtension, "set");
  EXPECT_EQ(request.folder, folder.path());
  EXPECT_TRUE(boxes.boxes().empty());
}

// One car goes out and another comes in before saving, so the file must follow the list as it is
// now and not as it was at start-up.
TEST_F(SetsTest, ThreeActiveCarsMakeExactlyThreeLines) {
  select(form->FileListBox2, {"viper.car"});
  press(form->Button3);
  select(form->FileListBox1, {"a.cat"});
  press(form->Button2);
  ASSERT_EQ(active(), (Names{"a.car", "b.car", "c.car"}));
  dialogs.chooseNext(sets / "abc.set");
  press(form->Button5);
  EXPECT_EQ(sets.read("abc.set"), "a.car\r\nb.car\r\nc.car\r\n");
}

TEST_F(SetsTest, ASetFileThatCannotBeCreatedIsReportedInTheErrorBox) {
  // The folder in the path does not exist, so creating the file fails; the check at the end shows
  // that the folder is not created either.
  const std::string path = sets / "no such folder" + "/x.set";
  dialogs.chooseNext(path);
  press(form->Button5);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Error);
  EXPECT_EQ(boxes.texts()[0], "Datei " + path + " kann nicht erstellt werden.");
  EXPECT_TRUE(std::filesystem::is_empty(sets.path()));
}

// A set saved as "d.car" beside the car d.cat would be a car the game offers, holding a set's
// text, and d.cat could never be activated again.
TEST_F(SetsTest, ASetIsSavedOnlyUnderANameEndingInSet) {
  // The endings are an active car's, an inactive car's in capitals, and one that belongs to no
  // car: each is refused, and no file is left behind.
  for (const char* name : {"d.car", "e.CAT", "notes.txt"}) {
    boxes.clear();
    dialogs.chooseNext(folder / name);
    press(form->Button5);
    EXPECT_EQ(boxes.texts(), Names{setNameRefusedWarning(name)});
    EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Warning);
    EXPECT_FALSE(folder.exists(name));
  }
  // The loop compares with the function's own result, so only this literal text pins the wording.
  EXPECT_EQ(setNameRefusedWarning("d.car"),
            "Unable to save the set as d.car: the name of a car set must end in .set!");
  EXPECT_EQ(active(), (Names{"b.car", "c.car", "viper.car"}));
  // Activating d.cat renames it to d.car, which works only if the refused save left no file of
  // that name.
  select(form->FileListBox1, {"d.cat"});
  press(form->Button2);
  EXPECT_EQ(active(), (Names{"b.car", "c.car", "d.car", "viper.car"}));
}

// A rename must go by the car folder and not by the folder last chosen in a dialog.
TEST_F(SetsTest, AfterSavingElsewhereTheCarsAreStillRenamedInTheCarFolder) {
  dialogs.chooseNext(sets / "elsewhere.set");
  press(form->Button5);
  select(form->FileListBox1, {"d.cat"});
  press(form->Button2);
  EXPECT_TRUE(folder.exists("d.car"));
  EXPECT_FALSE(std::filesystem::exists(sets / "d.car"));
  EXPECT_EQ(active(), (Names{"b.car", "c.car", "d.car", "viper.car"}));
  EXPECT_TRUE(boxes.boxes().empty());
}

// A load reports one bar over reading, listing and testing the set; a cancel at any stage
// leaves the review as the Cancel button does, with no warning for lines not yet tested.
TEST_F(SetsTest, ALoadReportsItsProgressAndACancelLeavesTheReview) {
  // None of these cars exists, so the testing stage has work on each of the 20000 lines.
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    text += "gone" + std::to_string(i) + ".car\r\n";
  }
  testing_support::RecordingProgress watched;
  {
    platform::ScopedProgressResponder responder(watched);
    load("large.set", text);
  }
  EXPECT_TRUE(watched.completed());
  EXPECT_EQ(watched.reports().back().second, 1000u);
  EXPECT_EQ(form->ListBox1->count(), 20000);
  EXPECT_EQ(boxes.texts().back(), moreMissingCarsWarning(20000 - kMostMissingCarWarnings));
  // Review disables Button4, so it must be left before the next load.
  press(form->Button7);

  // Cancels at report 1, 8, 15 and so on up to the number a full load makes, which reaches into
  // its stages without a load for every single report.
  for (std::size_t cancelAt = 1; cancelAt <= watched.reports().size(); cancelAt += 7) {
    boxes.clear();
    testing_support::RecordingProgress cancelling(cancelAt);
    // Declared after the progress it refers to, so it is destroyed first and never outlives it.
    platform::ScopedProgressResponder responder(cancelling);
    load("large.set", text);
    // Equal counts mean that nothing more was reported once the cancel was given.
    EXPECT_EQ(cancelling.reports().size(), cancelAt);
    expectNormal();
    EXPECT_EQ(form->ListBox1->count(), 0);
    // A cancel during testing may come after some warnings were shown, so the number has only an
    // upper limit: the single warnings and the one that sums up the rest.
    EXPECT_LE(boxes.boxes().size(), kMostMissingCarWarnings + 1) << cancelAt;
  }
}

TEST_F(SetsTest, LoadingShowsTheSetForReviewAndChangesNoCar) {
  press(form->Button4);  // cancelled: nothing changes
  expectNormal();
  load("mine.set", "a.car\r\nc.car\r\n");
  expectReview();
  EXPECT_TRUE(form->Button6->isEnabled());
  EXPECT_EQ(textOf(form->Label5), "mine.set");
  EXPECT_EQ(setList(), (Names{"a.car", "c.car"}));
  // The set names a.car, yet a.cat is still inactive: files are renamed on applying, not on
  // loading.
  EXPECT_EQ(inactive(), (Names{"a.cat", "d.cat"}));
  EXPECT_TRUE(boxes.boxes().empty());
  const platform::FileDialogRequest& request = dialogs.requests().back();
  EXPECT_EQ(request.kind, platform::FileDialogKind::Open);
  EXPECT_EQ(request.title, "Select a car set!");
  EXPECT_EQ(request.filter, "Viper Car Sets|*.set");
  EXPECT_TRUE(request.mustExist);
  EXPECT_EQ(request.folder, folder.path());
}

TEST_F(SetsTest, ApplyingLeavesExactlyTheSetsCarsActive) {
  // c.car is active already: it is deactivated and activated again.
  load("mine.set", "a.car\r\nc.car\r\n");
  press(form->Button6);
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(active(), (Names{"a.car", "c.car"}));
  // The active cars b and viper are not in the set and become inactive, joining d: 3 inactive and
  // 2 active.
  EXPECT_EQ(inactive(), (Names{"b.cat", "d.cat", "viper.cat"}));
  EXPECT_EQ(textOf(form->Label6), "3 cars");
  EXPECT_EQ(textOf(form->Label7), "2 cars");
  expectNormal();
  EXPECT_EQ(setList(), (Names{"a.car", "c.car"}));  // until the next load
}

// Each control leaving the window as the review ends, and each taking the focus, in order; a
// hidden ListBox1 with the lines it held then.
class ReviewExitLog : public QObject {
 public:
  explicit ReviewExitLog(const TForm1& form) : form_(form) {
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      control->installEventFilter(this);
    }
  }

  Names entries;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const std::string name = watched->objectName().toStdString();
    if (event->type() == QEvent::FocusIn) {
      entries.push_back("focus " + name);
    } else if (event->type() == QEvent::Hide) {
      entries.push_back("hide " + name +
                        (watched == form_.ListBox1
                             ? " with " + std::to_string(form_.ListBox1->count()) + " lines"
                             : ""));
    }
    return false;
  }

 private:
  const TForm1& form_;
};

// Cancel empties ListBox1 and takes it away first, then Cancel, then OK; Apply takes away OK,
// then Cancel, then ListBox1 with its lines. Disabling the control with the focus hands the focus
// on to the next one that takes it: after Apply it passes through Cancel, and either way it lands
// in the inactive list, the first control after the review's that is enabled then.
TEST_F(SetsTest, EachExitOfTheReviewTakesItsControlsAwayInItsOwnOrder) {
  const struct {
    const char* what;
    QPushButton* exit;
    Names log;
  } exits[] = {
      {"Cancel",
       form->Button7,
       {"focus Button7", "hide ListBox1 with 0 lines", "focus FileListBox1", "hide Button7",
        "hide Button6"}},
      {"Apply",
       form->Button6,
       {"focus Button6", "focus Button7", "hide Button6", "focus FileListBox1", "hide Button7",
        "hide ListBox1 with 1 lines"}},
  };
  for (const auto& [what, exit, log] : exits) {
    SCOPED_TRACE(what);
    load("mine.set", "b.car\r\n");
    form->ListBox1->setFocus();
    ReviewExitLog exitLog(*form);
    press(exit);
    EXPECT_EQ(exitLog.entries, log);
    EXPECT_EQ(QApplication::focusWidget(), form->FileListBox1);
    expectNormal();
  }
}

TEST_F(SetsTest, MissingCarsAreWarnedLastFirstAndTheSetCannotBeApplied) {
  load("gaps.set", "x.car\r\nb.car\r\ny.car\r\n");
  // The lines are tested from the last to the first. Each missing car overwrites the caption, so
  // it ends up naming x.car, the first missing line.
  EXPECT_EQ(boxes.texts(),
            (Names{"The car y.car does not exist!", "The car x.car does not exist!"}));
  EXPECT_EQ(textOf(form->Label5), "PANIC!!! x.car does not exist!");
  EXPECT_EQ(label5Background(), QColor(255, 0, 0));
  EXPECT_FALSE(form->Button6->isEnabled());
  expectReview();
  press(form->Button6);  // disabled: nothing happens
  EXPECT_EQ(active(), (Names{"b.car", "c.car", "viper.car"}));
  press(form->Button7);
  expectNormal();
  EXPECT_TRUE(setList().empty());
  EXPECT_EQ(active(), (Names{"b.car", "c.car", "viper.car"}));
}

TEST_F(SetsTest, CarsStillMoveByDoubleClickDuringReview) {
  load("mine.set", "a.car\r\n");
  doubleClick(form->FileListBox1, rowOf(form->FileListBox1, "d.cat"));
  EXPECT_TRUE(folder.exists("d.car"));
  EXPECT_EQ(inactive(), Names{"a.cat"});
  expectReview();
  // b, c and viper were active and d joins them. The count follows the move even in review, while
  // the set under review stays as it was.
  EXPECT_EQ(textOf(form->Label7), "4 cars");
}

TEST_F(SetsTest, ASetFileThatCannotBeOpenedLeavesTheWindowInReviewWithTheLinesBefore) {
  // Applying this set returns to the normal state but keeps its line in ListBox1, which is the
  // line found there after the failed load.
  load("first.set", "a.car\r\n");
  press(form->Button6);
  dialogs.chooseNext(sets / "gone.set");
  press(form->Button4);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Error);
  EXPECT_EQ(boxes.boxes()[0].caption, "Paddock");
  EXPECT_EQ(boxes.texts()[0], "Datei " + (sets / "gone.set") + " kann nicht geöffnet werden.");
  expectReview();
  EXPECT_TRUE(form->Button6->isEnabled());
  // The caption already names the new file, although its lines were never read.
  EXPECT_EQ(textOf(form->Label5), "gone.set");
  EXPECT_EQ(setList(), Names{"a.car"});
  press(form->Button7);
  expectNormal();
}

// A line no car can have is refused as a whole set, in the error box, before it reaches the
// warnings, the caption or the list.
TEST_F(SetsTest, ASetWithALineTooLongForACarNameIsRefusedInTheErrorBox) {
  // 10 << 20 makes a line of 10485760 characters. The valid a.car before it does not reach the
  // list either.
  load("long.set", "a.car\r\n" + std::string(10 << 20, 'n') + "\r\n");
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Error);
  EXPECT_EQ(boxes.texts()[0], SetLineTooLongMessage(sets / "long.set"));
  expectReview();
  EXPECT_EQ(textOf(form->Label5), "long.set");
  EXPECT_TRUE(setList().empty());
}

TEST_F(SetsTest, ManyMissingCarsShareOneWarningAfterTheFirstOnes) {
  std::string text = "b.car\r\n";
  // 30 more than are warned about singly, so one last warning stands for those 30.
  for (std::size_t i = 0; i < kMostMissingCarWarnings + 30; ++i) {
    text += "gone" + std::to_string(i) + ".car\r\n";
  }
  load("junk.set", text);
  ASSERT_EQ(boxes.boxes().size(), kMostMissingCarWarnings + 1);
  EXPECT_EQ(boxes.texts().back(), moreMissingCarsWarning(30));
  // gone0 is the first missing line and so the last one tested, and the caption names it even
  // though the warnings are cut short.
  EXPECT_EQ(textOf(form->Label5), "PANIC!!! gone0.car does not exist!");
  EXPECT_EQ(label5Background(), QColor(255, 0, 0));
  EXPECT_FALSE(form->Button6->isEnabled());
  // The list holds every line, found or not: the missing ones and b.car.
  EXPECT_EQ(setList().size(), kMostMissingCarWarnings + 31);
}

}  // namespace
}  // namespace paddock
