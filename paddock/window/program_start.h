// The car manager as the shared start-up starts it: its words, its game-folder rule, its icon.
#pragma once

#include <string_view>

#include "platform/qt/program_start.h"

namespace paddock {

inline constexpr std::string_view kGameName = "Viper Racing";
inline constexpr std::string_view kProgramSummary =
    "Paddock, the car manager for Viper Racing: chooses which of the game's cars the game "
    "offers.";
inline constexpr std::string_view kFolderHelp =
    "The game folder of Viper Racing, which holds the cars (*.car, *.cat). Without it the "
    "program works in the folder it is started in, and asks for the game folder when that "
    "holds none of the game's files.";
inline constexpr std::string_view kFilesHelp =
    "Car packs to add as inactive cars after a review: archives (zip, 7z, rar, tar), car files "
    "and their pictures, and folders of them (after the game folder).";

// The name of the program's launcher on a Linux desktop (packaging/linux), by which the desktop
// finds its icon for the window.
inline constexpr std::string_view kDesktopFileName = "io.github.paddock_gridfill.paddock";

platform::Program program(std::string_view version);

}  // namespace paddock
