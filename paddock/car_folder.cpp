#include "paddock/car_folder.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/files/file_names.h"
#include "platform/files/file_system.h"

namespace paddock {

std::string CarFolder;

void RecordCarFolder(std::string folder) {
  CarFolder = folder.empty() ? platform::currentFolder() : std::move(folder);
}

std::string_view maskFor(CarState state) {
  return state == CarState::Active ? "*.car" : "*.cat";
}

bool CarList::anySelected() const {
  return std::find(selected.begin(), selected.end(), true) != selected.end();
}

platform::NameList ReadList(const platform::FolderIndex& folder, CarState state) {
  return folder.list(maskFor(state));
}

bool closeNeedsQuestion() {
  return !platform::fileExists(CarFolder, kDefaultCar);
}

bool ToolPresent(const platform::FolderIndex& folder, const SiblingTool& tool) {
  return folder.fileExists(tool.program);
}

namespace {

// The first entry of a sorted list whose key is not less than key.
std::size_t firstKeyNotLess(const platform::NameList& list, std::string_view key) {
  std::size_t low = 0;
  std::size_t high = list.size();
  while (low < high) {
    std::size_t middle = low + (high - low) / 2;
    if (list.key(middle) < key) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

// The entries of inactive whose active twin is among the folder's files, in list order: one
// pass over the inactive keys beside the files' keys, both sorted. A twin's key is the inactive
// key with its last four bytes, the folded ".cat", replaced; twin keys mostly come in order as
// well, and where one does not the pass finds its place again by a binary search.
std::vector<std::size_t> entriesWithTwins(const platform::FolderIndex& folder,
                                          const platform::NameList& inactive) {
  const platform::NameList twins =
      folder.list(maskFor(CarState::Active), platform::FolderIndex::Hidden::Included);
  std::vector<std::size_t> found;
  std::string twinKey;
  std::string previousTwinKey;
  std::size_t next = 0;
  for (std::size_t i = 0; i < inactive.size(); ++i) {
    std::string_view key = inactive.key(i);
    if (key.size() < 4 || key.substr(key.size() - 4) != kInactiveExtension) {
      if (folder.fileExists(platform::replaceExtension(inactive[i], kActiveExtension))) {
        found.push_back(i);
      }
      continue;
    }
    twinKey.assign(key.substr(0, key.size() - 4)).append(kActiveExtension);
    if (twinKey < previousTwinKey) {
      next = firstKeyNotLess(twins, twinKey);
    }
    while (next < twins.size() && twins.key(next) < twinKey) {
      ++next;
    }
    if (next < twins.size() && twins.key(next) == twinKey) {
      found.push_back(i);
    }
    std::swap(twinKey, previousTwinKey);
  }
  return found;
}

}  // namespace

std::vector<Conflict> FindConflicts(const platform::FolderIndex& folder,
                                    const platform::NameList& inactiveNames) {
  std::vector<Conflict> conflicts;
  std::vector<std::size_t> withTwins = entriesWithTwins(folder, inactiveNames);
  for (auto at = withTwins.rbegin(); at != withTwins.rend(); ++at) {
    std::string name = platform::bareName(inactiveNames[*at]);
    std::string twin = platform::replaceExtension(name, kActiveExtension);
    conflicts.push_back({std::move(name), std::move(twin)});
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

bool warnWhenNothingSelected(const CarList& list, platform::MessageBoxes& boxes) {
  if (list.anySelected()) {
    return false;
  }
  boxes.warning("Select at least one car first!");
  return true;
}

// Moves the selected entries of list to the state whose extension is newExtension, walking from
// the last entry to the first. The names and the selection are those the list held before the
// walk, so every selected entry is visited once.
ListsChanged moveSelected(platform::FolderIndex& folder, const CarList& list,
                          std::string_view newExtension, platform::MessageBoxes& boxes,
                          std::vector<CarRename>* done) {
  if (warnWhenNothingSelected(list, boxes)) {
    return ListsChanged::No;
  }
  for (std::size_t i = list.names.size(); i-- > 0;) {
    if (!list.isSelected(i)) {
      continue;
    }
    // A copy: the list may view the text of the index that the rename adds to.
    std::string oldName(list.names[i]);
    std::string newName = platform::replaceExtension(oldName, newExtension);
    if (!RenameCar(folder, oldName, newName)) {
      boxes.warning(renameRefusedText(oldName, newName));
    } else if (done != nullptr) {
      done->push_back({std::move(oldName), std::move(newName)});
    }
  }
  return ListsChanged::Reread;
}

// Every entry of the active list, last first, each refusal with the one fixed warning.
ListsChanged deactivateEvery(platform::FolderIndex& folder, const CarList& active,
                             platform::MessageBoxes& boxes, std::vector<CarRename>* done) {
  for (std::size_t i = active.names.size(); i-- > 0;) {
    std::string oldName(active.names[i]);
    std::string newName = platform::replaceExtension(oldName, kInactiveExtension);
    if (!RenameCar(folder, oldName, newName)) {
      boxes.warning("Unable to rename file!");
    } else if (done != nullptr) {
      done->push_back({std::move(oldName), std::move(newName)});
    }
  }
  return ListsChanged::Reread;
}

}  // namespace

ListsChanged ActivateSelected(platform::FolderIndex& folder, const CarList& inactive,
                              platform::MessageBoxes& boxes, std::vector<CarRename>* done) {
  if (inactive.anySelected()) {
    folder.reread();
  }
  return moveSelected(folder, inactive, kActiveExtension, boxes, done);
}

ListsChanged DeactivateSelected(platform::FolderIndex& folder, const CarList& active,
                                platform::MessageBoxes& boxes, std::vector<CarRename>* done) {
  if (active.anySelected()) {
    folder.reread();
  }
  return moveSelected(folder, active, kInactiveExtension, boxes, done);
}

ListsChanged DeactivateAll(platform::FolderIndex& folder, const CarList& active,
                           platform::MessageBoxes& boxes, std::vector<CarRename>* done) {
  if (active.names.empty()) {
    return ListsChanged::Reread;
  }
  folder.reread();
  return deactivateEvery(folder, active, boxes, done);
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

std::string PictureFor(const platform::FolderIndex& folder, std::string_view name) {
  std::string candidate = platform::replaceExtension(name, ".jpg");
  if (std::optional<platform::FolderEntry> found = folder.find(candidate);
      found && platform::fileExistsAsSpelled(folder.folder(), found->name)) {
    return found->name;
  }
  if (platform::fileExistsAsSpelled(folder.folder(), candidate)) {
    return candidate;
  }
  return std::string(kPlaceholderPicture);
}

}  // namespace paddock
