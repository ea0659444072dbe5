// The lists follow the car folder: cars copied in or removed behind the window's back appear and
// leave within a second, with their counts and the car-limit indicator, through one re-read that
// keeps what the player selected; the window's own moves and saved sets bring no second one.
#include <QSignalSpy>
#include <filesystem>
#include <fstream>

#include "tests/paddock/window/window_fixture.h"

namespace paddock {
namespace {

// Long enough for the window's delay before it follows the folder, with room for a busy machine.
constexpr int kFollowWithinMs = 1000;

class FollowTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    writeFiles({"a.cat", "b.cat", "x.car", "viper.car"});
    open();
  }

  Names inactive() { return form->FileListBox1->names(); }
  Names active() { return form->FileListBox2->names(); }
};

TEST_F(FollowTest, CarsCopiedInOrRemovedAppearAndLeaveWithTheirCounts) {
  QSignalSpy inactiveRereads(form->FileListBox1, &platform::FileListBox::listChange);
  for (int i = 0; i < 20; ++i) {
    folder.write("new" + std::to_string(i) + ".car");
  }
  std::filesystem::remove(folder / "b.cat");
  ASSERT_TRUE(waitUntil([&] { return active().size() == std::size_t{22}; }));
  EXPECT_EQ(inactive(), Names{"a.cat"});
  EXPECT_EQ(textOf(form->Label6), "1 cars");
  EXPECT_EQ(textOf(form->Label7), "22 cars");
  EXPECT_TRUE(form->Label8->isVisible()) << "the car-limit indicator follows too";
  // Twenty-one changes, and one re-read answered them (a second may follow a notice that came
  // in while the first read ran, but never one per file).
  EXPECT_LE(inactiveRereads.count(), 2);

  std::filesystem::remove(folder / "a.cat");
  for (int i = 0; i < 20; ++i) {
    std::filesystem::remove(folder / ("new" + std::to_string(i) + ".car"));
  }
  ASSERT_TRUE(waitUntil([&] { return active().size() == std::size_t{2}; }));
  EXPECT_EQ(inactive(), Names{});
  EXPECT_EQ(textOf(form->Label6), "0 cars");
  EXPECT_EQ(textOf(form->Label7), "2 cars");
  EXPECT_FALSE(form->Label8->isVisible());
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(FollowTest, TheWindowsOwnMovesBringNoSecondReread) {
  select(form->FileListBox1, {"a.cat"});
  QSignalSpy inactiveRereads(form->FileListBox1, &platform::FileListBox::listChange);
  press(form->Button2);
  EXPECT_EQ(inactiveRereads.count(), 1);
  // Only a wait shows that nothing comes: the whole delay and some.
  QTest::qWait(kFollowWithinMs);
  EXPECT_EQ(inactiveRereads.count(), 1);
  EXPECT_EQ(active(), (Names{"a.car", "viper.car", "x.car"}));
}

// A set saved into the car folder is a file the folder watcher sees come; the selections made
// before it stay, and the buttons still move the selected cars.
TEST_F(FollowTest, SavingASetIntoTheCarFolderKeepsTheSelectionOfBothLists) {
  select(form->FileListBox1, {"b.cat"});
  select(form->FileListBox2, {"x.car"});
  dialogs.chooseNext(folder / "mine.set");
  press(form->Button5);
  ASSERT_TRUE(std::filesystem::exists(folder / "mine.set"));
  // Only a wait lets the watcher's notice come and be answered: the whole delay and some.
  QTest::qWait(kFollowWithinMs);
  press(form->Button2);
  EXPECT_EQ(active(), (Names{"b.car", "viper.car", "x.car"}));
  EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().front();
}

TEST_F(FollowTest, ACarCopiedInKeepsTheSelectionOfTheOthers) {
  select(form->FileListBox1, {"b.cat"});
  folder.write("a0.cat");
  ASSERT_TRUE(waitUntil([&] { return inactive().size() == std::size_t{3}; }));
  EXPECT_EQ(form->FileListBox1->selection(), (std::vector<bool>{false, false, true}));
  press(form->Button2);
  EXPECT_EQ(active(), (Names{"b.car", "viper.car", "x.car"}));
  EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().front();
}

TEST_F(FollowTest, TheSelectionCaptionStaysAsItIs) {
  select(form->FileListBox1, {"a.cat"});
  EXPECT_EQ(textOf(form->Label5), "a.cat");
  folder.write("c.cat");
  ASSERT_TRUE(waitUntil([&] { return inactive().size() == std::size_t{3}; }));
  EXPECT_EQ(textOf(form->Label5), "a.cat");
  EXPECT_EQ(textOf(form->Label6), "3 cars");
  EXPECT_TRUE(form->Button2->isEnabled());
}

}  // namespace
}  // namespace paddock

namespace paddock {
namespace {

using FollowConflictTest = WindowFixture;

TEST_F(FollowConflictTest, TheConflictLockOutlastsTheListsFollowingTheFolder) {
  writeFiles({"x.cat", "x.car"});
  open();
  ASSERT_EQ(boxes.texts(), Names{"Car exists in both states: x.cat and x.car!"});
  folder.write("y.cat");
  ASSERT_TRUE(waitUntil([&] { return form->FileListBox1->names().size() == std::size_t{2}; }));
  EXPECT_FALSE(form->FileListBox1->isEnabled());
  EXPECT_FALSE(form->Button2->isEnabled());
  EXPECT_EQ(textOf(form->Label5), "PANIC!!! x.car on both sides!");
  EXPECT_EQ(boxes.boxes().size(), 1u);
}

}  // namespace
}  // namespace paddock

#ifndef _WIN32
#include <chrono>
#include <thread>

#include "tests/support/mounted_image_linux.h"

namespace paddock {
namespace {

using testing_support::ImageKind;

// FAT keeps a folder's times in steps of 2 s and exFAT in whole seconds: a car copied in within
// the same step as the window's last read leaves them as they were, and must appear all the same.
class CoarseFolderTimesTest : public WindowFixture,
                              public ::testing::WithParamInterface<ImageKind> {};

TEST_P(CoarseFolderTimesTest, ACarCopiedInJustAfterTheWindowsReadAppears) {
  testing_support::MountedImage image(GetParam());
  if (!image.mounted()) {
    GTEST_SKIP() << nameOf(GetParam()) << ": " << image.missing();
  }
  std::string game = image.root() + "/game";
  std::filesystem::create_directory(game);
  // Early in an even second, so that the last change, the read and the copy share one step.
  using namespace std::chrono;
  auto intoStep = system_clock::now().time_since_epoch() % seconds(2);
  if (intoStep > milliseconds(500)) {
    std::this_thread::sleep_for(seconds(2) - intoStep + milliseconds(20));
  }
  std::ofstream(game + "/a.cat") << "a";
  form = std::make_unique<TForm1>(game);
  ASSERT_EQ(form->FileListBox1->names(), Names{"a.cat"});
  std::ofstream(game + "/b.cat") << "b";
  // Qt Test's QTRY macros only return where they fail, which passes for success here.
  auto deadline = steady_clock::now() + milliseconds(kFollowWithinMs);
  while (form->FileListBox1->names().size() < 2 && steady_clock::now() < deadline) {
    QTest::qWait(10);
  }
  EXPECT_EQ(form->FileListBox1->names(), (Names{"a.cat", "b.cat"}));
  EXPECT_EQ(textOf(form->Label6), "2 cars");
  form.reset();  // before the image goes
}

// The window's own move makes the folder's times those of the move, so the follow after its
// notice cannot trust them and reads the folder again; finding just what the move left, it
// fills no list a second time.
TEST_P(CoarseFolderTimesTest, TheWindowsOwnMovesFillNoListASecondTime) {
  testing_support::MountedImage image(GetParam());
  if (!image.mounted()) {
    GTEST_SKIP() << nameOf(GetParam()) << ": " << image.missing();
  }
  std::string game = image.root() + "/game";
  std::filesystem::create_directory(game);
  std::ofstream(game + "/a.cat") << "a";
  std::ofstream(game + "/b.cat") << "b";
  form = std::make_unique<TForm1>(game);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  select(form->FileListBox1, {"a.cat"});
  QSignalSpy inactiveRereads(form->FileListBox1, &platform::FileListBox::listChange);
  press(form->Button2);
  EXPECT_EQ(inactiveRereads.count(), 1);
  QTest::qWait(kFollowWithinMs);
  EXPECT_EQ(inactiveRereads.count(), 1);
  EXPECT_EQ(form->FileListBox2->names(), Names{"a.car"});
  form.reset();
}

INSTANTIATE_TEST_SUITE_P(Mounted, CoarseFolderTimesTest,
                         ::testing::Values(ImageKind::Fat, ImageKind::ExFat),
                         [](const ::testing::TestParamInfo<ImageKind>& info) {
                           return std::string(nameOf(info.param));
                         });

}  // namespace
}  // namespace paddock
#endif
