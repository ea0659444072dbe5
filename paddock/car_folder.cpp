#include "paddock/car_folder.h"

#include <algorithm>
#include <utility>

#include "platform/file_error.h"
#include "platform/file_names.h"
#include "platform/file_system.h"

namespace paddock {

std::string CarFolder;

void RecordCarFolder(std::string folder) {
  CarFolder = folder.empty() ? platform::currentFolder() : std::move(folder);
}

std::string_view maskFor(CarState state) {
  return state == CarState::Active ? "*.car" : "*.cat";
}

std::string_view extensionFor(CarState state) {
  return state == CarState::Active ? kActiveExtension : kInactiveExtension;
}

bool CarList::anySelected() const {
  return std::find(selected.begin(), selected.end(), true) != selected.end();
}

std::vector<std::string> ReadList(CarState state) {
  return platform::FolderIndex(CarFolder).list(maskFor(state));
}

CarLists readBothLists() {
  platform::FolderIndex folder(CarFolder);
  return {folder.list(maskFor(CarState::Inactive)), folder.list(maskFor(CarState::Active))};
}

bool closeNeedsQuestion() {
  return !platform::fileExists(CarFolder, kDefaultCar);
}

bool ToolPresent(const SiblingTool& tool) {
  return platform::fileExists(CarFolder, tool.program);
}

bool ToolPresent(const platform::FolderIndex& folder, const SiblingTool& tool) {
  return folder.fileExists(tool.program);
}

std::vector<Conflict> FindConflicts(const std::vector<std::string>& inactiveNames) {
  if (inactiveNames.empty()) {
    return {};
  }
  return FindConflicts(platform::FolderIndex(CarFolder), inactiveNames);
}

std::vector<Conflict> FindConflicts(const platform::FolderIndex& folder,
                                    const std::vector<std::string>& inactiveNames) {
  std::vector<Conflict> conflicts;
  for (std::size_t i = inactiveNames.size(); i-- > 0;) {
    std::string name = platform::bareName(inactiveNames[i]);
    std::string twin = platform::replaceExtension(name, kActiveExtension);
    if (folder.fileExists(twin)) {
      conflicts.push_back({std::move(name), std::move(twin)});
    }
  }
  return conflicts;
}

std::string conflictCaption(const Conflict& conflict) {
  return "PANIC!!! " + conflict.twin + " on both sides!";
}

std::string conflictWarning(const Conflict& conflict) {
  return "Car exists in both states: " + conflict.name + " and " + conflict.twin + "!";
}

namespace {

// Moves the selected entries of list to the state whose extension is newExtension, walking from
// the last entry to the first. The names and the selection are those the list held before the
// walk, so every selected entry is visited once.
ListsChanged moveSelected(const CarList& list, std::string_view newExtension,
                          platform::MessageBoxes& boxes) {
  if (!list.anySelected()) {
    boxes.warning("Select at least one car first!");
    return ListsChanged::No;
  }
  platform::FolderIndex folder(CarFolder);
  for (std::size_t i = list.names.size(); i-- > 0;) {
    if (!list.isSelected(i)) {
      continue;
    }
    const std::string& oldName = list.names[i];
    std::string newName = platform::replaceExtension(oldName, newExtension);
    if (!RenameCar(folder, oldName, newName)) {
      boxes.warning(renameRefusedText(oldName, newName));
    }
  }
  return ListsChanged::Reread;
}

}  // namespace

ListsChanged ActivateSelected(const CarList& inactive, platform::MessageBoxes& boxes) {
  return moveSelected(inactive, kActiveExtension, boxes);
}

ListsChanged DeactivateSelected(const CarList& active, platform::MessageBoxes& boxes) {
  return moveSelected(active, kInactiveExtension, boxes);
}

ListsChanged DeactivateAll(const CarList& active, platform::MessageBoxes& boxes) {
  if (active.names.empty()) {
    return ListsChanged::Reread;
  }
  platform::FolderIndex folder(CarFolder);
  for (std::size_t i = active.names.size(); i-- > 0;) {
    const std::string& oldName = active.names[i];
    if (!RenameCar(folder, oldName, platform::replaceExtension(oldName, kInactiveExtension))) {
      boxes.warning("Unable to rename file!");
    }
  }
  return ListsChanged::Reread;
}

bool RenameCar(std::string_view oldName, std::string_view newName) {
  try {
    platform::FolderIndex folder(CarFolder);
    return RenameCar(folder, oldName, newName);
  } catch (const platform::FileError&) {
    return false;
  }
}

bool RenameCar(platform::FolderIndex& folder, std::string_view oldName, std::string_view newName) {
  // Car names are bare names: anything with a folder part would leave the car folder.
  if (platform::bareName(oldName) != oldName || platform::bareName(newName) != newName ||
      newName.empty()) {
    return false;
  }
  return folder.renameFile(oldName, newName);
}

std::string renameRefusedText(std::string_view oldName, std::string_view newName) {
  return "Unable to rename " + std::string(oldName) + " to " + std::string(newName) + "!";
}

std::string CountCaption(std::size_t entries) {
  return std::to_string(entries) + " cars";
}

bool LimitReached(std::size_t activeEntries) {
  return activeEntries > 17;
}

std::string PictureFor(std::string_view name) {
  std::string candidate = platform::replaceExtension(name, ".jpg");
  if (platform::fileExists(CarFolder, candidate)) {
    return candidate;
  }
  return std::string(kPlaceholderPicture);
}

}  // namespace paddock
