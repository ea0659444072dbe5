#include "paddock/window/program_start.h"

#include "paddock/game_folder.h"
#include "platform/qt/game_folder_start.h"

namespace paddock {

platform::ProgramDescription programDescription(std::string_view version) {
  return {kProgramTitle, version, kProgramSummary, kFolderHelp};
}

std::unique_ptr<TForm1> openMainWindow(const std::optional<std::string>& namedFolder,
                                       const std::string& workingFolder) {
  platform::GameFolderRule rule{[](const std::string& folder) { return isGameFolder(folder); },
                                notGameFolderWarning, kGameFolderQuestion};
  platform::StartFolder folder = platform::chooseStartFolder(namedFolder, workingFolder, rule);
  auto form = std::make_unique<TForm1>(folder.path);
  form->show();
  platform::warnAboutStartFolder(folder, *form);
  return form;
}

}  // namespace paddock
