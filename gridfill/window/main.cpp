// Start-up of the patcher: the application with its title and icon, and its one window on the
// game folder named on the command line or the working folder it is started in.
#include <QApplication>
#include <QIcon>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "gridfill/window/program_start.h"
#include "platform/qt/command_line.h"
#include "platform/qt/game_folder_start.h"
#include "platform/qt/text_conversion.h"
#include "program_version.h"

int main(int argc, char** argv) {
  const platform::ProgramDescription program = gridfill::programDescription(PROGRAM_VERSION_TEXT);
  // The whole command line is answered or refused before the application object, which a
  // terminal without a display cannot make; Qt's own options are left in argv for it.
  const std::vector<std::string> arguments = platform::argumentsOf(argc, argv);
  if (std::optional<int> answered =
          platform::answerTerminalQuestions(arguments, program, std::cout)) {
    return *answered;
  }
  platform::CommandLine commandLine = platform::readCommandLine(arguments, program, std::cerr);
  if (commandLine.exitCode) {
    return *commandLine.exitCode;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(platform::toDisplay(gridfill::kProgramTitle));
  QApplication::setApplicationDisplayName(platform::toDisplay(gridfill::kProgramTitle));
  QApplication::setApplicationVersion(platform::toDisplay(PROGRAM_VERSION_TEXT));
  QApplication::setDesktopFileName(platform::toDisplay(gridfill::kDesktopFileName));
  QApplication::setWindowIcon(QIcon(":/gridfill/gridfill.png"));
  platform::RememberedGameFolder remembered = platform::RememberedGameFolder::ofUser();
  std::unique_ptr<gridfill::TForm1> window = gridfill::openMainWindow(
      commandLine.gameFolder, platform::workingFolderOrEmpty(), remembered);
  return QApplication::exec();
}
