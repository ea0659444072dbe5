// The folder a program works in from start-up to its end, for both programs: the game folder
// named on the command line, else the working folder when it is a game folder, else the one the
// player picks in a folder dialog; and the warning when the folder in use is no game folder.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace platform {

// A program's own test of a game folder, and its warning about a folder that is none.
struct GameFolderRule {
  std::function<bool(const std::string& folder)> isGameFolder;
  std::function<std::string(std::string_view folder)> notGameFolderWarning;
  std::string_view dialogTitle;  // the folder dialog's question
};

struct StartFolder {
  std::string path;
  std::string warning;  // empty: nothing to warn about
};

// A folder named on the command line is used as it is, with a warning when it is no game folder.
// Without one, a working folder that is a game folder is used without a question; any other
// working folder brings the folder dialog, opened there: the chosen folder is used (with a
// warning when it is no game folder either), and a cancel keeps the working folder, as before
// there was a question.
StartFolder chooseStartFolder(const std::optional<std::string>& namedFolder,
                              const std::string& workingFolder, const GameFolderRule& rule);

// The process working folder, or empty where the system cannot give it (a removed folder).
std::string workingFolderOrEmpty();

// Shows the start folder's warning, if it has one, in a warning box over window.
void warnAboutStartFolder(const StartFolder& folder, QWidget& window);

// A program's window on the folder chooseStartFolder picks, shown, with the folder's warning over
// it: the warning names what the player sees behind it.
template <typename Window>
std::unique_ptr<Window> openOnStartFolder(const std::optional<std::string>& namedFolder,
                                          const std::string& workingFolder,
                                          const GameFolderRule& rule) {
  StartFolder folder = chooseStartFolder(namedFolder, workingFolder, rule);
  auto window = std::make_unique<Window>(folder.path);
  window->show();
  warnAboutStartFolder(folder, *window);
  return window;
}

}  // namespace platform
