// The car manager's start-up: the command line it reads, and its window opened on the game folder.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "paddock/window/main_window.h"
#include "platform/qt/command_line.h"
#include "platform/qt/remembered_game_folder.h"

namespace paddock {

inline constexpr std::string_view kProgramSummary =
    "Paddock, the car manager for Viper Racing: chooses which of the game's cars the game "
    "offers.";
inline constexpr std::string_view kFolderHelp =
    "The game folder of Viper Racing, which holds the cars (*.car, *.cat). Without it the "
    "program works in the folder it is started in, and asks for the game folder when that "
    "holds none of the game's files.";

// The name of the program's launcher on a Linux desktop (packaging/linux), by which the desktop
// finds its icon for the window.
inline constexpr std::string_view kDesktopFileName = "io.github.paddock_gridfill.paddock";

platform::ProgramDescription programDescription(std::string_view version);

// Opens the window on the game folder: the one named on the command line, else workingFolder
// when it is a game folder, else the one the player picks in the folder dialog, which opens in the
// game folder chosen last time (the working folder when they cancel). The window is shown, with a
// warning over it when the folder in use is no game folder, before its start-up shows anything
// else. The car folder stays that folder until the program ends.
std::unique_ptr<TForm1> openMainWindow(const std::optional<std::string>& namedFolder,
                                       const std::string& workingFolder,
                                       platform::RememberedGameFolder& remembered);

}  // namespace paddock
