// The car manager's start-up on a game folder named, found or asked for, with the folder dialog
// answered and the boxes recorded through the platform's seams.
#include "paddock/window/program_start.h"

#include "paddock/window/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "paddock/game_folder.h"
#include "paddock/placeholder_picture.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/file_list_box.h"
#include "platform/qt/widget_message_boxes.h"
#include "tests/support/recording_file_dialogs.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/temp_folder.h"

namespace paddock {
namespace {

using Names = std::vector<std::string>;

// What the player sees of the window behind a box.
struct WindowBehind {
  std::string inactiveCount;
  std::string activeCount;
  bool lapsmithOffered = false;

  bool operator==(const WindowBehind&) const = default;
};

void PrintTo(const WindowBehind& window, std::ostream* out) {
  *out << window.inactiveCount << " / " << window.activeCount << ", Lapsmith "
       << (window.lapsmithOffered ? "offered" : "not offered");
}

// Records, with each box, whether the car manager's window was already on screen under it, and
// how it stood there.
class BoxesOverTheWindow : public testing_support::RecordingMessageBoxes {
 public:
  platform::BoxAnswer show(const platform::Box& box) override {
    TForm1* window = windowOnScreen();
    windowShown.push_back(window != nullptr);
    if (window != nullptr) {
      behind.push_back({window->Label6->text().toStdString(), window->Label7->text().toStdString(),
                        window->Button10->isVisible() && window->Button10->isEnabled()});
    }
    return RecordingMessageBoxes::show(box);
  }

  std::vector<bool> windowShown;
  std::vector<WindowBehind> behind;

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
  ProgramStartTest() {
    game.write("nosuch.jpg");  // an empty picture shows nothing and raises nothing
    game.write("viper.car");
    game.write("ferrari.cat");
    elsewhere.write("notes.txt");
    setInstalledPictureFolder(noInstallation.path());
  }

  void open(const std::optional<std::string>& named, const std::string& working) {
    form.reset();
    boxes.clear();
    boxes.windowShown.clear();
    boxes.behind.clear();
    form =
        platform::openOnStartFolder<TForm1>(named, working, program("2.2").gameFolder, remembered);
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
  // No placeholder comes with the program: a folder without one brings the error box.
  testing_support::TempFolder noInstallation;
  testing_support::TempFolder settings;
  platform::RememberedGameFolder remembered{QString::fromStdString(settings / "start.ini")};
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

// The warning naming the folder comes first, over the window, and only then the error box of the
// start-up on a folder without a placeholder.
TEST_F(ProgramStartTest, AChosenFolderThatIsNoGameFolderEitherIsNamedBeforeAnyOtherBox) {
  testing_support::TempFolder empty;
  dialogs.chooseNext(empty.path());
  open(std::nullopt, elsewhere.path());
  EXPECT_EQ(dialogs.requests().size(), 1u);
  EXPECT_EQ(CarFolder, empty.path());
  EXPECT_EQ(boxes.texts(), (Names{notGameFolderWarning(empty.path()),
                                  "Datei nosuch.jpg kann nicht geöffnet werden."}));
  EXPECT_EQ(boxes.windowShown, (std::vector<bool>{true, true}));
}

// Under the word about the folder the window already stands as its start-up leaves it: the lists
// read and counted, a present tool offered. A folder holding only the
// placeholder and a tool has no cars, so it is no game folder.
TEST_F(ProgramStartTest, UnderTheWordAboutTheFolderTheWindowStandsAsItsStartUpLeavesIt) {
  testing_support::TempFolder toolsOnly;
  toolsOnly.write("nosuch.jpg");
  toolsOnly.write("lapsmith.exe");
  const WindowBehind started{"0 cars", "0 cars", true};
  open(toolsOnly.path(), game.path());
  EXPECT_EQ(boxes.texts(), Names{notGameFolderWarning(toolsOnly.path())});
  EXPECT_EQ(boxes.behind, std::vector<WindowBehind>{started});
  // A failing start-up step comes after the word, over the same window.
  testing_support::TempFolder noPlaceholder;
  noPlaceholder.write("lapsmith.exe");
  open(noPlaceholder.path(), game.path());
  EXPECT_EQ(boxes.texts(), (Names{notGameFolderWarning(noPlaceholder.path()),
                                  "Datei nosuch.jpg kann nicht geöffnet werden."}));
  const WindowBehind stopped{"0 cars", "0 cars", false};
  EXPECT_EQ(boxes.behind, (std::vector<WindowBehind>{stopped, stopped}));
}

// A cancel keeps the working folder, and one sentence names it before the start-up's error box.
TEST_F(ProgramStartTest, ACancelledQuestionNamesTheWorkingFolderBeforeAnyOtherBox) {
  dialogs.cancelNext();
  open(std::nullopt, elsewhere.path());
  EXPECT_EQ(dialogs.requests().size(), 1u);
  EXPECT_EQ(CarFolder, elsewhere.path());
  EXPECT_EQ(boxes.texts(),
            (Names{"No game folder was chosen, so Paddock shows the folder " + elsewhere.path() +
                       ", which is not a Viper Racing game folder.",
                   "Datei nosuch.jpg kann nicht geöffnet werden."}));
  EXPECT_EQ(boxes.boxes().front().kind, platform::BoxKind::Warning);
  EXPECT_TRUE(boxes.windowShown.front());
  EXPECT_TRUE(form->isVisible());
}

}  // namespace
}  // namespace paddock
