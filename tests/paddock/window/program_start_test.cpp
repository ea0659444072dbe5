// The car manager's start-up on a game folder named, found or asked for, with the folder dialog
// answered and the boxes recorded through the platform's seams.
#include "paddock/window/program_start.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "paddock/game_folder.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/file_list_box.h"
#include "platform/qt/widget_message_boxes.h"
#include "tests/support/recording_file_dialogs.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/temp_folder.h"

namespace paddock {
namespace {

using Names = std::vector<std::string>;

// Records, with each box, whether the car manager's window was already on screen under it.
class BoxesOverTheWindow : public testing_support::RecordingMessageBoxes {
 public:
  platform::BoxAnswer show(const platform::Box& box) override {
    windowShown.push_back(windowOnScreen());
    return RecordingMessageBoxes::show(box);
  }

  std::vector<bool> windowShown;

 private:
  static bool windowOnScreen() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (qobject_cast<TForm1*>(widget) != nullptr && widget->isVisible()) {
        return true;
      }
    }
    return false;
  }
};

class ProgramStartTest : public ::testing::Test {
 protected:
  ProgramStartTest() {
    game.write("nosuch.jpg");  // an empty picture shows nothing and raises nothing
    game.write("viper.car");
    game.write("ferrari.cat");
    elsewhere.write("notes.txt");
  }

  void open(const std::optional<std::string>& named, const std::string& working) {
    form = openMainWindow(named, working);
  }

  Names warnings() const {
    Names texts;
    for (const platform::Box& box : boxes.boxes()) {
      if (box.kind == platform::BoxKind::Warning) {
        texts.push_back(box.text);
      }
    }
    return texts;
  }

  testing_support::TempFolder game;
  testing_support::TempFolder elsewhere;
  BoxesOverTheWindow boxes;
  platform::ScopedBoxResponder boxResponder{boxes};
  testing_support::RecordingFileDialogs dialogs;
  platform::ScopedDialogResponder dialogResponder{dialogs};
  std::unique_ptr<TForm1> form;
};

TEST_F(ProgramStartTest, AGameFolderNamedOrWorkedInOpensWithoutAQuestion) {
  for (const auto& [named, working] :
       std::vector<std::pair<std::optional<std::string>, std::string>>{
           {game.path(), elsewhere.path()}, {std::nullopt, game.path()}}) {
    open(named, working);
    EXPECT_TRUE(dialogs.requests().empty());
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().front();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(CarFolder, game.path());
    EXPECT_EQ(form->FileListBox1->names(), Names{"ferrari.cat"});
    EXPECT_EQ(form->FileListBox2->names(), Names{"viper.car"});
  }
}

TEST_F(ProgramStartTest, ANamedFolderThatIsNoGameFolderIsUsedWithAWarningOverTheWindow) {
  elsewhere.write("nosuch.jpg.txt");
  elsewhere.write("placeholder.jpg");
  open(elsewhere.path(), game.path());
  EXPECT_TRUE(dialogs.requests().empty());
  EXPECT_EQ(CarFolder, elsewhere.path());
  EXPECT_EQ(warnings(), Names{notGameFolderWarning(elsewhere.path())});
  EXPECT_EQ(boxes.boxes().back().caption, "Warnung");
  EXPECT_TRUE(boxes.windowShown.back());
}

TEST_F(ProgramStartTest, OutsideTheGameFolderItAsksForItAndWorksInTheFolderChosen) {
  dialogs.chooseNext(game.path());
  open(std::nullopt, elsewhere.path());
  ASSERT_EQ(dialogs.requests().size(), 1u);
  const platform::FileDialogRequest& asked = dialogs.requests().front();
  EXPECT_EQ(asked.kind, platform::FileDialogKind::Folder);
  EXPECT_EQ(asked.title, "Select the Viper Racing game folder!");
  EXPECT_EQ(asked.folder, elsewhere.path());
  EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().front();
  EXPECT_EQ(CarFolder, game.path());
  EXPECT_EQ(form->FileListBox2->names(), Names{"viper.car"});
}

TEST_F(ProgramStartTest, AChosenFolderThatIsNoGameFolderEitherIsUsedWithAWarning) {
  testing_support::TempFolder empty;
  dialogs.chooseNext(empty.path());
  open(std::nullopt, elsewhere.path());
  EXPECT_EQ(dialogs.requests().size(), 1u);
  EXPECT_EQ(CarFolder, empty.path());
  EXPECT_EQ(warnings(), Names{notGameFolderWarning(empty.path())});
  EXPECT_TRUE(boxes.windowShown.back());
}

// A cancel leaves the program as it was before it asked: on the working folder, where the
// missing placeholder picture is reported as always, and without a warning of its own.
TEST_F(ProgramStartTest, ACancelledQuestionKeepsTheWorkingFolder) {
  dialogs.cancelNext();
  open(std::nullopt, elsewhere.path());
  EXPECT_EQ(dialogs.requests().size(), 1u);
  EXPECT_EQ(CarFolder, elsewhere.path());
  EXPECT_TRUE(warnings().empty()) << warnings().front();
  EXPECT_EQ(boxes.texts(), Names{"Datei nosuch.jpg kann nicht geöffnet werden."});
  EXPECT_TRUE(form->isVisible());
}

}  // namespace
}  // namespace paddock
