// Whether a folder is the game folder the car manager looks after: the test that decides, at
// start-up, whether to ask for the game folder and whether to warn about the folder in use.
#pragma once

#include <string>
#include <string_view>

namespace paddock {

// True when the folder holds any of the game's own files: a car file ("*.car" or "*.cat") that is
// not hidden, the default car "viper.car" or the game's "race.bin", names compared without regard
// to case. A folder that cannot be read is no game folder.
bool isGameFolder(const std::string& folder);

// The question of the folder dialog that asks for the game folder at start-up.
inline constexpr std::string_view kGameFolderQuestion = "Select the Viper Racing game folder!";

// "The folder <folder> is not a Viper Racing game folder: it holds no car files (*.car, *.cat),
// no viper.car and no race.bin."
std::string notGameFolderWarning(std::string_view folder);

// After a cancelled folder dialog: "No game folder was chosen, so Paddock shows the folder
// <folder>, which is not a Viper Racing game folder."
std::string noFolderChosenNotice(std::string_view folder);

}  // namespace paddock
