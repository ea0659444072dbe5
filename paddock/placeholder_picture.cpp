/*
 * Decides which folder and spelling a picture is read from: the car folder first, then, for the
 * placeholder alone, the installation's folder. That second folder is looked up on first need and
 * kept in one process-wide value, which the setter replaces.
 */
#include "paddock/placeholder_picture.h"

#include <optional>

#include "paddock/car_folder.h"
#include "platform/files/file_system.h"
#include "platform/files/installed_files.h"

namespace paddock {
namespace {

constexpr std::string_view kPackageFolder = "paddock-gridfill";

// Unset means not looked up yet; an empty text counts as set.
std::optional<std::string>& installedPictureFolderSet() {
  static std::optional<std::string> folder;
  return folder;
}

// The car folder's spelling of name, when it holds such a file.
std::optional<std::string> inCarFolder(const platform::FolderIndex* index,
                                       const std::string& carFolder, std::string_view name) {
  // Without an index the disk is asked, and the name comes back as it was given.
  if (index == nullptr) {
    return platform::fileExists(carFolder, name) ? std::optional(std::string(name)) : std::nullopt;
  }
  std::optional<platform::FolderEntry> known = index->find(name);
  // One test of the spelling the index knows, for a file taken away since it was read.
  if (known && platform::fileExistsAsSpelled(carFolder, known->name)) {
    return known->name;
  }
  return std::nullopt;
}

}  // namespace

// The reference is to the shared value, so a later setInstalledPictureFolder changes what it
// shows.
const std::string& InstalledPictureFolder() {
  std::optional<std::string>& folder = installedPictureFolderSet();
  if (!folder) {
    folder = platform::installedFilesFolder(kPackageFolder);
  }
  return *folder;
}

void setInstalledPictureFolder(std::string folder) {
  installedPictureFolderSet() = std::move(folder);
}

PictureFile pictureFile(const platform::FolderIndex* carFolderIndex, const std::string& carFolder,
                        std::string_view name) {
  if (std::optional<std::string> found = inCarFolder(carFolderIndex, carFolder, name)) {
    return {carFolder, *found};
  }
  // The name is compared first, so other pictures cause no lookup of the installation.
  if (name == kPlaceholderPicture && !InstalledPictureFolder().empty() &&
      platform::fileExistsAsSpelled(InstalledPictureFolder(), kPlaceholderPicture)) {
    return {InstalledPictureFolder(), std::string(kPlaceholderPicture)};
  }
  return {carFolder, std::string(name)};
}

}  // namespace paddock
