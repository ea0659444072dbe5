#include "paddock/window/program_start.h"

#include "paddock/game_folder.h"
#include "platform/qt/game_folder_start.h"

namespace paddock {

platform::ProgramDescription programDescription(std::string_view version) {
  return {kProgramTitle, version, kProgramSummary, kFolderHelp};
}

std::unique_ptr<TForm1> openMainWindow(const std::optional<std::string>& namedFolder,
                                       const std::string& workingFolder,
                                       platform::RememberedGameFolder& remembered) {
  platform::GameFolderRule rule{isGameFolder, notGameFolderWarning, kGameFolderQuestion,
                                noFolderChosenNotice};
  return platform::openOnStartFolder<TForm1>(namedFolder, workingFolder, rule, remembered);
}

}  // namespace paddock
