// The placeholder picture a car without a picture shows: the game folder's own "nosuch.jpg", else
// the copy the program's installation brings, shown as if it lay in the game folder. A Linux game
// folder in a Wine prefix has none, nor has one the release zip was not unpacked into.
#pragma once

#include <string>
#include <string_view>

#include "platform/index/folder_index.h"

namespace paddock {

// The folder of the installation's copy: the package's data folder, on Windows the program's own
// folder. Found from the program's location unless set.
const std::string& InstalledPictureFolder();
// Sets it for the rest of the run (a test points it at a folder of its own).
void setInstalledPictureFolder(std::string folder);

struct PictureFile {
  std::string folder;
  std::string name;
};

// Where the picture of that name (as PictureFor gives it) is read from: the car folder, in the
// spelling its index knows; for the placeholder missing there, the installation's copy when that
// exists. Otherwise the car folder all the same, where reading it reports the file as missing.
PictureFile pictureFile(const platform::FolderIndex* carFolderIndex, const std::string& carFolder,
                        std::string_view name);

}  // namespace paddock
