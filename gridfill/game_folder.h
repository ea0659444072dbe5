// Whether a folder is the game folder the patcher looks after: the test that decides, at
// start-up, whether to ask for the game folder and whether to warn about the folder in use.
#pragma once

#include <string>
#include <string_view>

namespace gridfill {

// True when the folder holds the game's "race.bin" (a file, its name compared without regard
// to case), whatever its version.
bool isGameFolder(const std::string& folder);

// The question of the folder dialog that asks for the game folder at start-up.
inline constexpr std::string_view kGameFolderQuestion = "Select the Viper Racing game folder!";

// "The folder <folder> is not a Viper Racing game folder: it holds no race.bin."
std::string notGameFolderWarning(std::string_view folder);

// After a cancelled folder dialog: "No game folder was chosen, so Gridfill works in the folder
// <folder>, which is not a Viper Racing game folder."
std::string noFolderChosenNotice(std::string_view folder);

}  // namespace gridfill
