#include "paddock/game_folder.h"

#include "paddock/car_folder.h"
#include "platform/file_error.h"

namespace paddock {

bool isGameFolder(const platform::FolderIndex& folder) {
  return folder.fileExists(kDefaultCar) || folder.fileExists(kPlaceholderPicture) ||
         !folder.list(maskFor(CarState::Active)).empty() ||
         !folder.list(maskFor(CarState::Inactive)).empty();
}

bool isGameFolder(const std::string& folder) {
  try {
    return isGameFolder(platform::FolderIndex(folder));
  } catch (const platform::FileError&) {
    return false;
  }
}

std::string notGameFolderWarning(std::string_view folder) {
  return "The folder " + std::string(folder) +
         " is not a Viper Racing game folder: it holds no car files (*.car, *.cat), no " +
         std::string(kDefaultCar) + " and no " + std::string(kPlaceholderPicture) + ".";
}

}  // namespace paddock
