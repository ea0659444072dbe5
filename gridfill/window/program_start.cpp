/*
 * Gathers the patcher's texts, launcher name, icon and game-folder functions into the one
 * description that main hands to the shared start-up.
 */
#include "gridfill/window/program_start.h"

#include "gridfill/game_folder.h"
#include "gridfill/window/patcher_window.h"

namespace gridfill {

platform::Program program(std::string_view version) {
  return {{kProgramTitle, version, kGameName, kProgramSummary, kFolderHelp, ""},
          kDesktopFileName,
          ":/gridfill.png",
          {isGameFolder, notGameFolderWarning, kGameFolderQuestion, noFolderChosenNotice}};
}

}  // namespace gridfill
