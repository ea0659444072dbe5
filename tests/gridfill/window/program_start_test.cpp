// The patcher's start-up on a game folder named, found or asked for, with the folder dialog
// answered and the boxes recorded through the platform's seams.
#include "gridfill/window/program_start.h"

#include "gridfill/window/patcher_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "gridfill/game_folder.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/widget_message_boxes.h"
#include "tests/gridfill/game_file.h"
#include "tests/support/recording_file_dialogs.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/temp_folder.h"

namespace gridfill {
namespace {

using Texts = std::vector<std::string>;
const QString kCorrectText = "Correct version of race.bin! Click Apply patch!";

// Records, with each box, whether the patcher's window was already on screen under it, and
// whether its patch button was on offer there.
class BoxesOverTheWindow : public testing_support::RecordingMessageBoxes {
 public:
  platform::BoxAnswer show(const platform::Box& box) override {
    TForm1* window = windowOnScreen();
    windowShown.push_back(window != nullptr);
    patchOffered.push_back(window != nullptr && window->Button2->isEnabled());
    return RecordingMessageBoxes::show(box);
  }

  std::vector<bool> windowShown;
  std::vector<bool> patchOffered;

 private:
  static TForm1* windowOnScreen() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* window = qobject_cast<TForm1*>(widget); window != nullptr && window->isVisible()) {
        return window;
      }
    }
    return nullptr;
  }
};

class ProgramStartTest : public ::testing::Test {
 protected:
  // The game file is spelled Race.bin, so finding it must not depend on case, even where the file
  // system tells cases apart. The other folder is not empty but has no race.bin, so it must not
  // pass for the game's.
  ProgramStartTest() {
    game.write("Race.bin", testing_support::gameFileBytes());
    elsewhere.write("viper.car");
  }

  // Opens the window and checks the version, as the player's first click does.
  void openAndCheck(const std::optional<std::string>& named, const std::string& working) {
    // When a test calls this again, the new window is opened before the old one is destroyed,
    // since the assignment comes after the call.
    window =
        platform::openOnStartFolder<TForm1>(named, working, program("2.2").gameFolder, remembered);
    ASSERT_TRUE(window->isVisible());
    QTest::mouseClick(window->Button1, Qt::LeftButton);
  }

  testing_support::TempFolder game;
  testing_support::TempFolder elsewhere;
  testing_support::TempFolder settings;
  // The settings file lies in a temporary folder of its own, so each test starts with nothing
  // remembered that could answer in place of the dialog.
  platform::RememberedGameFolder remembered{QString::fromStdString(settings / "start.ini")};
  BoxesOverTheWindow boxes;
  platform::ScopedBoxResponder boxResponder{boxes};
  testing_support::RecordingFileDialogs dialogs;
  platform::ScopedDialogResponder dialogResponder{dialogs};
  std::unique_ptr<TForm1> window;
};

TEST_F(ProgramStartTest, AGameFolderNamedOrWorkedInIsCheckedWithoutAQuestion) {
  // The first pair names the game folder while working elsewhere, which shows that a named folder
  // outranks the working one. The second names none and works in the game folder itself.
  for (const auto& [named, working] :
       std::vector<std::pair<std::optional<std::string>, std::string>>{
           {game.path(), elsewhere.path()}, {std::nullopt, game.path()}}) {
    openAndCheck(named, working);
    EXPECT_TRUE(dialogs.requests().empty());
    // The streamed text is evaluated only if the expectation fails, which is exactly when there is
    // a first text to show.
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().front();
    EXPECT_EQ(window->Label5->text(), kCorrectText);
  }
}

TEST_F(ProgramStartTest, OutsideTheGameFolderItAsksForItAndChecksTheFolderChosen) {
  // The answer is queued beforehand, because the question is asked while the window is being
  // opened.
  dialogs.chooseNext(game.path());
  openAndCheck(std::nullopt, elsewhere.path());
  ASSERT_EQ(dialogs.requests().size(), 1u);
  const platform::FileDialogRequest& asked = dialogs.requests().front();
  EXPECT_EQ(asked.kind, platform::FileDialogKind::Folder);
  EXPECT_EQ(asked.title, "Select the Viper Racing game folder!");
  // The dialog has to start in the working folder.
  EXPECT_EQ(asked.folder, elsewhere.path());
  EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().front();
  EXPECT_EQ(window->Label5->text(), kCorrectText);
}

// Named or chosen, a folder without race.bin is used all the same, and the player is told so
// over the window, instead of a check that silently finds nothing. Apply patch waits for a check
// under the word already.
TEST_F(ProgramStartTest, AFolderWithoutRaceBinIsUsedWithAWarningOverTheWindow) {
  testing_support::TempFolder empty;
  dialogs.chooseNext(empty.path());
  for (const std::optional<std::string>& named :
       {std::optional<std::string>(elsewhere.path()), std::optional<std::string>()}) {
    boxes.clear();
    boxes.windowShown.clear();
    boxes.patchOffered.clear();
    openAndCheck(named, game.path() + "/gone");
    std::string folder = named ? *named : empty.path();
    EXPECT_EQ(boxes.texts(), Texts{notGameFolderWarning(folder)});
    EXPECT_EQ(boxes.boxes().front().kind, platform::BoxKind::Warning);
    EXPECT_EQ(boxes.windowShown, std::vector<bool>{true});
    EXPECT_EQ(boxes.patchOffered, std::vector<bool>{false});
    EXPECT_EQ(window->Label5->text(), "");
  }
  EXPECT_EQ(dialogs.requests().size(), 1u);
}

TEST_F(ProgramStartTest, ACancelledQuestionKeepsTheWorkingFolderAndNamesIt) {
  dialogs.cancelNext();
  testing_support::TempFolder working;
  openAndCheck(std::nullopt, working.path());
  EXPECT_EQ(dialogs.requests().size(), 1u);
  EXPECT_EQ(boxes.texts(), Texts{"No game folder was chosen, so Gridfill works in the folder " +
                                 working.path() + ", which is not a Viper Racing game folder."});
  EXPECT_EQ(boxes.windowShown, std::vector<bool>{true});
  EXPECT_EQ(boxes.patchOffered, std::vector<bool>{false});
  working.write("race.bin", testing_support::gameFileBytes());
  QTest::mouseClick(window->Button1, Qt::LeftButton);
  EXPECT_EQ(window->Label5->text(), kCorrectText);
}

}  // namespace
}  // namespace gridfill
