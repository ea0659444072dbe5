// The start-up both programs share, on a stand-in window and a stand-in game-folder rule: which
// folder the window opens on, when the folder dialog asks and where it opens, what is remembered,
// and the word about a folder that is no game folder: the window's start-up runs before the window
// is shown, and the word comes over the shown window before any box of that start-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/game_folder_start.h"
#include "platform/qt/program_start.h"
#include "platform/qt/widget_message_boxes.h"
#include "tests/support/recording_file_dialogs.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using Log = std::vector<std::string>;

// Every box and every window's start-up, in the order they came, with whether a window was on
// screen at each.
Log& events() {
  static Log log;
  return log;
}

std::string onScreen() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) {
      return " (shown)";
    }
  }
  return "";
}

class LoggedBoxes : public testing_support::RecordingMessageBoxes {
 public:
  BoxAnswer show(const Box& box) override {
    events().push_back("box: " + box.text + onScreen());
    return RecordingMessageBoxes::show(box);
  }
};

class StandInWindow : public QWidget {
 public:
  StandInWindow(std::string folder, StartUp when) : folder(std::move(folder)), when(when) {}
  void startUp() { events().push_back("start-up" + onScreen()); }

  std::string folder;
  StartUp when;
};

// A start-up that reports something, as the car manager's does for a car in both states.
class WindowWithAStartUpBox : public StandInWindow {
 public:
  using StandInWindow::StandInWindow;
  void startUp() {
    events().push_back("start-up" + onScreen());
    WidgetMessageBoxes(this).warning("from the start-up");
    events().push_back("start-up done");
  }
};

// A game folder holds "game.marker".
const GameFolderRule kRule{
    [](const std::string& folder) { return fileExists(folder, "game.marker"); },
    [](std::string_view folder) { return "not a game folder: " + std::string(folder); },
    "Select the game folder!",
    [](std::string_view folder) { return "none chosen, showing " + std::string(folder); }};

TEST(StartFolderTest, TheWindowOpensOnTheFolderTheStartFinds) {
  testing_support::TempFolder game;
  testing_support::TempFolder otherGame;
  testing_support::TempFolder plain;
  game.write("game.marker");
  otherGame.write("GAME.MARKER");
  const std::string gone = plain / "gone";

  enum class Answer { NotAsked, Cancel, Game, OtherGame, Plain };
  struct Start {
    const char* what;
    std::optional<std::string> named;
    std::string working;
    std::optional<std::string> remembered;  // before the start
    Answer answer;
    std::string opensOn;
    std::optional<std::string> dialogOpensIn;
    Log events;  // after the window's start-up, which always comes first, before the window shows
    std::optional<std::string> rememberedAfter;
  };
  const std::string warnPlain = "box: not a game folder: " + plain.path() + " (shown)";
  const Start starts[] = {
      {"named game folder",
       game.path(),
       plain.path(),
       otherGame.path(),
       Answer::NotAsked,
       game.path(),
       std::nullopt,
       {},
       otherGame.path()},
      {"named folder that is none",
       plain.path(),
       game.path(),
       std::nullopt,
       Answer::NotAsked,
       plain.path(),
       std::nullopt,
       {warnPlain},
       std::nullopt},
      {"working in a game folder",
       std::nullopt,
       game.path(),
       otherGame.path(),
       Answer::NotAsked,
       game.path(),
       std::nullopt,
       {},
       otherGame.path()},
      {"asked, game chosen",
       std::nullopt,
       plain.path(),
       std::nullopt,
       Answer::Game,
       game.path(),
       plain.path(),
       {},
       game.path()},
      {"asked again, opens in the last",
       std::nullopt,
       plain.path(),
       game.path(),
       Answer::OtherGame,
       otherGame.path(),
       game.path(),
       {},
       otherGame.path()},
      {"asked, none chosen",
       std::nullopt,
       plain.path(),
       game.path(),
       Answer::Plain,
       plain.path(),
       game.path(),
       {warnPlain},
       game.path()},
      {"asked, cancelled",
       std::nullopt,
       plain.path(),
       game.path(),
       Answer::Cancel,
       plain.path(),
       game.path(),
       {"box: none chosen, showing " + plain.path() + " (shown)"},
       game.path()},
      {"remembered folder gone",
       std::nullopt,
       plain.path(),
       gone,
       Answer::Cancel,
       plain.path(),
       plain.path(),
       {"box: none chosen, showing " + plain.path() + " (shown)"},
       std::nullopt},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.what);
    testing_support::TempFolder freshSettings;
    RememberedGameFolder remembered(QString::fromStdString(freshSettings / "start.ini"));
    if (start.remembered) {
      std::filesystem::create_directories(*start.remembered);
      remembered.remember(*start.remembered);
      if (*start.remembered == gone) {
        std::filesystem::remove(gone);
      }
    }
    LoggedBoxes boxes;
    ScopedBoxResponder boxResponder(boxes);
    testing_support::RecordingFileDialogs dialogs;
    ScopedDialogResponder dialogResponder(dialogs);
    switch (start.answer) {
      case Answer::Game:
        dialogs.chooseNext(game.path());
        break;
      case Answer::OtherGame:
        dialogs.chooseNext(otherGame.path());
        break;
      case Answer::Plain:
        dialogs.chooseNext(plain.path());
        break;
      case Answer::Cancel:
      case Answer::NotAsked:
        break;
    }
    events().clear();

    auto window = openOnStartFolder<StandInWindow>(start.named, start.working, kRule, remembered);

    EXPECT_EQ(window->folder, start.opensOn);
    EXPECT_EQ(window->when, StartUp::WhenAsked);
    if (start.dialogOpensIn) {
      ASSERT_EQ(dialogs.requests().size(), 1u);
      EXPECT_EQ(dialogs.requests()[0].kind, FileDialogKind::Folder);
      EXPECT_EQ(dialogs.requests()[0].title, "Select the game folder!");
      EXPECT_EQ(dialogs.requests()[0].folder, *start.dialogOpensIn);
    } else {
      EXPECT_TRUE(dialogs.requests().empty());
    }
    Log expected{"start-up"};
    expected.insert(expected.end(), start.events.begin(), start.events.end());
    EXPECT_EQ(events(), expected);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(remembered.folder(), start.rememberedAfter);
  }
}

// The word about the folder comes before the first box of the window's start-up, over the window
// as the start-up has left it so far; a word-less start shows the window before that box too.
TEST(StartFolderTest, TheWordAboutTheFolderComesBeforeTheStartUpsOwnBoxes) {
  testing_support::TempFolder game;
  testing_support::TempFolder plain;
  game.write("game.marker");
  testing_support::TempFolder settings;
  RememberedGameFolder remembered(QString::fromStdString(settings / "start.ini"));
  LoggedBoxes boxes;
  ScopedBoxResponder boxResponder(boxes);
  for (const auto& [named, word] :
       {std::pair{plain.path(), Log{"box: not a game folder: " + plain.path() + " (shown)"}},
        std::pair{game.path(), Log{}}}) {
    SCOPED_TRACE(named);
    events().clear();
    auto window = openOnStartFolder<WindowWithAStartUpBox>(named, plain.path(), kRule, remembered);
    Log expected{"start-up"};
    expected.insert(expected.end(), word.begin(), word.end());
    expected.insert(expected.end(), {"box: from the start-up (shown)", "start-up done"});
    EXPECT_EQ(events(), expected);
  }
  // Once the start is over, a box has nothing before it.
  events().clear();
  WidgetMessageBoxes().warning("later");
  EXPECT_EQ(events(), Log{"box: later"});
}

class WindowThatOpensFiles : public StandInWindow {
 public:
  using StandInWindow::StandInWindow;
  void openFiles(const std::vector<std::string>& files) {
    events().push_back("files: " + std::to_string(files.size()));
  }
};

// Files named on the command line reach a window that opens files, once it has started up, and
// only when there are any; a window that takes none is never asked.
TEST(StartFolderTest, FilesNamedGoToAWindowThatOpensFiles) {
  WindowThatOpensFiles opens("", StartUp::WhenAsked);
  StandInWindow takesNone("", StartUp::WhenAsked);
  events().clear();
  openNamedFiles(opens, {});
  openNamedFiles(opens, {"/downloads/a.zip", "/downloads/b.7z"});
  openNamedFiles(takesNone, {"/downloads/a.zip"});
  EXPECT_EQ(events(), Log{"files: 2"});
}

}  // namespace
}  // namespace platform
