// The start-up both programs share: the command line answered or refused before any window, the
// application named and given its icon, the program's window opened on the game folder, and the
// event loop. Each program gives only its data: its words and version, its game-folder rule, its
// icon and its window class.
#pragma once

#include <QApplication>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/command_line.h"
#include "platform/qt/game_folder_start.h"
#include "platform/qt/remembered_game_folder.h"

namespace platform {

struct Program {
  ProgramDescription description;
  // The name of the program's launcher on a Linux desktop, by which the desktop finds its icon.
  std::string_view desktopFileName;
  // The window icon, a Qt resource compiled into the program.
  std::string_view iconResource;
  GameFolderRule gameFolder;
};

// The command line of argv read as readCommandLine reads it, after "--help" and "--version" were
// answered on the standard output (exit code 0); refusals go to the standard error.
CommandLine readStartCommandLine(int argc, char** argv, const ProgramDescription& program);

// The application's name, version, desktop file name and window icon.
void nameApplication(const Program& program);

// A window opens the files named on the command line once it has started up, where its class
// takes any (the car manager's packs); the others are refused by the command line already.
template <typename Window>
void openNamedFiles(Window& window, const std::vector<std::string>& files) {
  if constexpr (requires { window.openFiles(files); }) {
    if (!files.empty()) {
      window.openFiles(files);
    }
  }
}

// The whole start-up and the event loop: the program's exit code.
template <typename Window>
int runProgram(int argc, char** argv, const Program& program) {
  CommandLine commandLine = readStartCommandLine(argc, argv, program.description);
  if (commandLine.exitCode) {
    return *commandLine.exitCode;
  }
  QApplication application(argc, argv);
  nameApplication(program);
  RememberedGameFolder remembered = RememberedGameFolder::ofUser();
  std::unique_ptr<Window> window = openOnStartFolder<Window>(
      commandLine.gameFolder, workingFolderOrEmpty(), program.gameFolder, remembered);
  openNamedFiles(*window, commandLine.files);
  return QApplication::exec();
}

}  // namespace platform
