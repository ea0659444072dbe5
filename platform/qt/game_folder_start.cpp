/*
 * Settles which folder a program starts in and carries any warning about it along with the path.
 * The choice is made without showing the warning, so that the caller can open its window first and
 * then call warnAboutStartFolder over it.
 */
#include "platform/qt/game_folder_start.h"

#include "platform/errors/program_error.h"
#include "platform/files/file_system.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/widget_message_boxes.h"

namespace platform {
namespace {

StartFolder checked(std::string folder, const GameFolderRule& rule) {
  // Built before folder is moved from in the return below.
  std::string warning =
      rule.isGameFolder(folder) ? std::string() : rule.notGameFolderWarning(folder);
  return {std::move(folder), std::move(warning)};
}

}  // namespace

std::string workingFolderOrEmpty() {
  try {
    return currentFolder();
  } catch (const ProgramError&) {
    return {};
  }
}

StartFolder chooseStartFolder(const std::optional<std::string>& namedFolder,
                              const std::string& workingFolder, const GameFolderRule& rule,
                              RememberedGameFolder& remembered) {
  // A named folder skips the dialog and leaves the remembered folder as it was.
  if (namedFolder) {
    return checked(*namedFolder, rule);
  }
  if (rule.isGameFolder(workingFolder)) {
    return {workingFolder, {}};
  }
  std::string openIn = remembered.folder().value_or(workingFolder);
  std::optional<std::string> chosen = WidgetFileDialogs().choose(
      {FileDialogKind::Folder, std::string(rule.dialogTitle), "", "", true, openIn});
  if (!chosen) {
    return {workingFolder, rule.noFolderChosenNotice(workingFolder)};
  }
  StartFolder folder = checked(*chosen, rule);
  // An empty warning means the folder passed the rule; a failed pick does not replace the
  // remembered one.
  if (folder.warning.empty()) {
    remembered.remember(folder.path);
  }
  return folder;
}

void warnAboutStartFolder(const StartFolder& folder, QWidget& window) {
  if (!folder.warning.empty()) {
    WidgetMessageBoxes(&window).warning(folder.warning);
  }
}

}  // namespace platform
