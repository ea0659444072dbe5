/*
 * Tests a folder for the game's file by name alone and words two messages about a folder without
 * it; the message functions don't run the test themselves.
 */
#include "gridfill/game_folder.h"

#include "gridfill/game_patch.h"
#include "platform/errors/program_error.h"
#include "platform/files/file_system.h"

namespace gridfill {

bool isGameFolder(const std::string& folder) {
  try {
    // An empty name gives false before any file lookup.
    return !folder.empty() && platform::fileExists(folder, GameFileName);
  } catch (const platform::ProgramError&) {
    return false;  // a folder that cannot be read
  }
}

std::string notGameFolderWarning(std::string_view folder) {
  // Each view is copied into a string because operator+ does not join a std::string and a
  // string_view before C++26.
  return "The folder " + std::string(folder) + " is not a Viper Racing game folder: it holds no " +
         std::string(GameFileName) + ".";
}

std::string noFolderChosenNotice(std::string_view folder) {
  return "No game folder was chosen, so Gridfill works in the folder " + std::string(folder) +
         ", which is not a Viper Racing game folder.";
}

}  // namespace gridfill
