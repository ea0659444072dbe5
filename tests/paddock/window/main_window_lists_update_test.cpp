// How the window brings its lists up to date with the car folder, before the folder watcher has
// followed a change made behind its back: a move's and a set's re-read shows the folder as it is
// and loses the selection; a set's test and a drop bring the change in and keep the selection.
// Every change of the lists is announced once, after both lists have changed.
#include <QListWidget>
#include <QSignalSpy>
#include <filesystem>

#include "tests/paddock/window/window_fixture.h"

namespace paddock {
namespace {

class ListsUpdateTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    writeFiles({"a.cat", "b.cat", "x.car", "viper.car"});
    open();
    // Changes behind the window's back in these tests come and are looked at before the
    // watcher's delay is over; its notices are answered only in the waits at their ends.
    announcements = std::make_unique<QSignalSpy>(form.get(), &TForm1::carListsChanged);
  }

  Names inactive() { return form->FileListBox1->names(); }
  Names active() { return form->FileListBox2->names(); }
  std::vector<bool> inactiveSelection() { return form->FileListBox1->selection(); }
  std::vector<bool> activeSelection() { return form->FileListBox2->selection(); }

  // Long enough for the watcher's delay, with room for a busy machine: what it brings after the
  // action is checked too.
  static void letTheWatcherFollow() { QTest::qWait(1000); }

  std::unique_ptr<QSignalSpy> announcements;
  testing_support::TempFolder sets;
};

TEST_F(ListsUpdateTest, AMoveShowsTheFolderAsItIsAndLosesTheSelection) {
  select(form->FileListBox1, {"b.cat"});
  select(form->FileListBox2, {"x.car"});
  folder.write("c.cat");
  std::filesystem::remove(folder / "viper.car");
  press(form->Button2);
  EXPECT_EQ(inactive(), (Names{"a.cat", "c.cat"}));
  EXPECT_EQ(active(), (Names{"b.car", "x.car"}));
  EXPECT_EQ(inactiveSelection(), (std::vector<bool>{false, false}));
  EXPECT_EQ(activeSelection(), (std::vector<bool>{false, false}));
  EXPECT_EQ(textOf(form->Label6), "2 cars");
  EXPECT_EQ(textOf(form->Label7), "2 cars");
  EXPECT_EQ(announcements->count(), 1);
  letTheWatcherFollow();
  EXPECT_EQ(announcements->count(), 1) << "the folder was read as it is already";
  EXPECT_TRUE(boxes.boxes().empty());
}

// A move whose every rename is refused re-reads the lists all the same, whether the folder changed
// behind the window's back (the twin) or not since the window last read it (the second try).
TEST_F(ListsUpdateTest, AMoveThatRenamesNothingStillRereadsTheLists) {
  folder.write("A.CAR", "a twin in another spelling");
  for (int attempt = 1; attempt <= 2; ++attempt) {
    select(form->FileListBox1, {"a.cat"});
    QSignalSpy inactiveRereads(form->FileListBox1, &platform::FileListBox::listChange);
    press(form->Button2);
    EXPECT_EQ(boxes.texts(), Names{"Unable to rename a.cat to a.car!"}) << attempt;
    EXPECT_EQ(inactiveRereads.count(), 1) << attempt;
    EXPECT_EQ(inactiveSelection(), (std::vector<bool>{false, false})) << attempt;
    EXPECT_EQ(active(), (Names{"A.CAR", "viper.car", "x.car"})) << attempt;
    EXPECT_EQ(announcements->count(), attempt);
    EXPECT_EQ(folder.read("A.CAR"), "a twin in another spelling");
    boxes.clear();
  }
}

TEST_F(ListsUpdateTest, ASetsTestBringsTheChangeInAndKeepsTheSelection) {
  select(form->FileListBox1, {"b.cat"});
  select(form->FileListBox2, {"x.car"});
  folder.write("c.cat");
  sets.write("mine.set", "c.car\r\n");
  dialogs.chooseNext(sets / "mine.set");
  press(form->Button4);
  EXPECT_TRUE(boxes.boxes().empty()) << "the car copied in just before is found";
  EXPECT_TRUE(form->Button6->isEnabled());
  EXPECT_EQ(inactive(), (Names{"a.cat", "b.cat", "c.cat"}));
  EXPECT_EQ(inactiveSelection(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(activeSelection(), (std::vector<bool>{false, true}));
  EXPECT_EQ(textOf(form->Label6), "3 cars");
  EXPECT_EQ(announcements->count(), 1);
  letTheWatcherFollow();
  EXPECT_EQ(announcements->count(), 1);
}

// The apply re-reads the lists after each half, each time announced; then the lists show the set.
TEST_F(ListsUpdateTest, ASetsApplyRereadsTheListsAfterEachHalf) {
  sets.write("mine.set", "a.car\r\n");
  dialogs.chooseNext(sets / "mine.set");
  press(form->Button4);
  select(form->FileListBox1, {"b.cat"});
  press(form->Button6);
  EXPECT_EQ(announcements->count(), 2);
  EXPECT_EQ(active(), Names{"a.car"});
  EXPECT_EQ(inactive(), (Names{"b.cat", "viper.cat", "x.cat"}));
  EXPECT_EQ(inactiveSelection(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(boxes.boxes().empty());
}

// A set saved into the car folder changes no list: the watcher's follow announces nothing.
TEST_F(ListsUpdateTest, AFolderChangeThatNoListShowsIsNotAnnounced) {
  select(form->FileListBox1, {"b.cat"});
  dialogs.chooseNext(folder / "mine.set");
  press(form->Button5);
  letTheWatcherFollow();
  EXPECT_EQ(announcements->count(), 0);
  folder.write("c.car");
  ASSERT_TRUE(waitUntil([&] { return announcements->count() == 1; }));
  EXPECT_EQ(active(), (Names{"c.car", "viper.car", "x.car"}));
  EXPECT_EQ(inactiveSelection(), (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace paddock
