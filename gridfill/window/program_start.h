// The patcher as the shared start-up starts it: its words, its game-folder rule, its icon.
#pragma once

#include <string_view>

#include "platform/qt/program_start.h"

namespace gridfill {

inline constexpr std::string_view kGameName = "Viper Racing";
inline constexpr std::string_view kProgramSummary =
    "Gridfill, a patch for Viper Racing 1.2.3: makes the game's race.bin show more cars in the "
    "Options, Hacks screen.";
inline constexpr std::string_view kFolderHelp =
    "The game folder of Viper Racing, which holds race.bin. Without it the program works in the "
    "folder it is started in, and asks for the game folder when that holds no race.bin.";

// The name of the program's launcher on a Linux desktop (packaging/linux), by which the desktop
// finds its icon for the window.
inline constexpr std::string_view kDesktopFileName = "io.github.paddock_gridfill.gridfill";

platform::Program program(std::string_view version);

}  // namespace gridfill
