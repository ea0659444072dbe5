// The folder a program works in from start-up to its end, for both programs: the game folder
// named on the command line, else the working folder when it is a game folder, else the one the
// player picks in a folder dialog; and the word about the folder in use when it is no game
// folder, which comes before anything else the start-up shows.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/qt/box_preface.h"
#include "platform/qt/remembered_game_folder.h"
#include "platform/qt/start_up.h"

class QWidget;

namespace platform {

// A program's own test of a game folder, its warning about a folder that is none, and the
// sentence that names the folder it shows when the player chose none.
struct GameFolderRule {
  std::function<bool(const std::string& folder)> isGameFolder;
  std::function<std::string(std::string_view folder)> notGameFolderWarning;
  std::string_view dialogTitle;  // the folder dialog's question
  std::function<std::string(std::string_view folder)> noFolderChosenNotice;
};

struct StartFolder {
  std::string path;
  std::string warning;  // empty: nothing to warn about
};

// A folder named on the command line is used as it is, with a warning when it is no game folder.
// Without one, a working folder that is a game folder is used without a question; any other
// working folder brings the folder dialog, opened in the game folder chosen last time (else in
// the working folder): the chosen folder is used, and remembered when it is a game folder (else
// warned about); a cancel keeps the working folder, with the sentence that names it.
StartFolder chooseStartFolder(const std::optional<std::string>& namedFolder,
                              const std::string& workingFolder, const GameFolderRule& rule,
                              RememberedGameFolder& remembered);

// The process working folder, or empty where the system cannot give it (a removed folder).
std::string workingFolderOrEmpty();

// Shows the start folder's warning, if it has one, in a warning box over window.
void warnAboutStartFolder(const StartFolder& folder, QWidget& window);

// A program's window on the folder chooseStartFolder picks. Its start-up runs before it is shown,
// so that from its first paint every control stands as the start-up leaves it; it is shown, with
// the folder's warning over it, before the first box of its start-up (a conflict, an error), or at
// the start-up's end when that shows none: the warning names what the player sees behind it and
// comes before anything else.
template <typename Window>
std::unique_ptr<Window> openOnStartFolder(const std::optional<std::string>& namedFolder,
                                          const std::string& workingFolder,
                                          const GameFolderRule& rule,
                                          RememberedGameFolder& remembered) {
  StartFolder folder = chooseStartFolder(namedFolder, workingFolder, rule, remembered);
  auto window = std::make_unique<Window>(folder.path, StartUp::WhenAsked);
  Window& shown = *window;
  BoxPreface shownWithItsWord([&shown, &folder] {
    shown.show();
    warnAboutStartFolder(folder, shown);
  });
  window->startUp();
  shownWithItsWord.runIfPending();
  return window;
}

}  // namespace platform
