/*
 * Gathers the program's texts, icon and game-folder functions into one value for the shared
 * start-up; the caller supplies just the version.
 */
#include "paddock/window/program_start.h"

#include "paddock/game_folder.h"
#include "paddock/window/main_window.h"

namespace paddock {

platform::Program program(std::string_view version) {
  return {{kProgramTitle, version, kGameName, kProgramSummary, kFolderHelp, kFilesHelp},
          kDesktopFileName,
          ":/paddock.png",
          {isGameFolder, notGameFolderWarning, kGameFolderQuestion, noFolderChosenNotice}};
}

}  // namespace paddock
