#include "paddock/car_sets.h"

#include <optional>

#include "paddock/car_set_file.h"
#include "platform/files/file_names.h"
#include "platform/index/folder_index.h"
#include "platform/text/windows_spelling.h"

namespace paddock {
namespace {

// A line passes when the car is there in either state: the file L itself (L is active, or
// names any other file), or L with the extension ".cat".
bool carExists(const platform::FolderIndex& folder, const std::string& line) {
  return isSetCarName(line) &&
         (folder.fileExists(line) ||
          folder.fileExists(platform::replaceExtension(line, kInactiveExtension)));
}

// The line as this system spells a name written on Windows, when a car of that spelling is there.
std::optional<std::string> windowsSpelledCar(const platform::FolderIndex& folder,
                                             const std::string& line) {
  std::optional<std::string> spelling = platform::spellingFromWindows(line);
  if (spelling && carExists(folder, *spelling)) {
    return spelling;
  }
  return std::nullopt;
}

// Lines tested between two reports of progress: few enough that a cancel answers at once,
// many enough that reporting costs nothing beside the tests.
constexpr std::size_t kLinesBetweenProgress = 256;

}  // namespace

std::string carNameInFolder(const platform::FolderIndex& folder, const std::string& line) {
  if (carExists(folder, line)) {
    return line;
  }
  return windowsSpelledCar(folder, line).value_or(line);
}

bool isSetCarName(std::string_view line) {
  // Set files are shared between players: every way a name could reach outside the car folder
  // on any platform (a folder part, a drive, the folder itself or its parent) is refused here.
  return line.find_first_of("/\\:") == std::string_view::npos &&
         platform::hasExtension(platform::nameAsStored(line), kActiveExtension);
}

std::string missingCarWarning(std::string_view line) {
  return "The car " + std::string(line) + " does not exist!";
}

std::string missingCarCaption(std::string_view line) {
  return "PANIC!!! " + std::string(line) + " does not exist!";
}

std::string moreMissingCarsWarning(std::size_t count) {
  return std::to_string(count) + " more cars of this set do not exist!";
}

std::string SetCheck::caption() const {
  return missing.empty() ? std::string() : missingCarCaption(missing.back());
}

SetCheck checkSetLines(const platform::FolderIndex& folder, const std::vector<std::string>& lines,
                       platform::MessageBoxes& boxes, const MissingCarShown& shown,
                       platform::Progress& progress) {
  SetCheck check;
  for (std::size_t i = lines.size(); i-- > 0;) {
    if (i % kLinesBetweenProgress == 0 && !progress.advance(lines.size() - i, lines.size())) {
      check.cancelled = true;
      return check;
    }
    const std::string& line = lines[i];
    if (carExists(folder, line) || windowsSpelledCar(folder, line)) {
      continue;
    }
    check.missing.push_back(line);
    if (check.missing.size() > kMostMissingCarWarnings) {
      continue;
    }
    boxes.warning(missingCarWarning(line));
    if (shown) {
      shown(missingCarCaption(line));
    }
  }
  if (check.missing.size() > kMostMissingCarWarnings) {
    boxes.warning(moreMissingCarsWarning(check.missing.size() - kMostMissingCarWarnings));
    if (shown) {
      shown(check.caption());
    }
  }
  return check;
}

SetCheck checkSetLines(const platform::FolderIndex& folder, const std::vector<std::string>& lines,
                       platform::MessageBoxes& boxes, const MissingCarShown& shown) {
  platform::NoProgress unwatched;
  return checkSetLines(folder, lines, boxes, shown, unwatched);
}

ListsChanged deactivateForSet(platform::FolderIndex& folder, const CarList& active,
                              platform::MessageBoxes& boxes, std::vector<CarRename>* done) {
  if (active.names.empty()) {
    return ListsChanged::Reread;
  }
  // Every car of the active list, each refusal named as for a selection.
  CarList everyCar{active.names, std::vector<bool>(active.names.size(), true)};
  return DeactivateSelected(folder, everyCar, boxes, done);
}

ListsChanged activateSetLines(platform::FolderIndex& folder, const std::vector<std::string>& lines,
                              platform::MessageBoxes& boxes, std::vector<CarRename>* done) {
  for (const std::string& setLine : lines) {
    std::string line = carNameInFolder(folder, setLine);
    std::string oldName = platform::replaceExtension(line, kInactiveExtension);
    if (!isSetCarName(line) || !RenameCar(folder, oldName, line)) {
      boxes.warning(renameRefusedText(oldName, line));
    } else if (done != nullptr) {
      done->push_back({std::move(oldName), std::move(line)});
    }
  }
  return ListsChanged::Reread;
}

std::string setNameRefusedWarning(std::string_view name) {
  return "Unable to save the set as " + std::string(name) +
         ": the name of a car set must end in .set!";
}

void saveSet(const std::string& path, const std::vector<std::string>& names,
             platform::MessageBoxes& boxes) {
  std::string name = platform::bareName(path);
  if (!IsSetFileName(name)) {
    boxes.warning(setNameRefusedWarning(name));
    return;
  }
  writeSetFile(path, names);
}

void applySet(platform::FolderIndex& folder, const CarList& active,
              const std::vector<std::string>& lines, platform::MessageBoxes& boxes,
              const std::function<void()>& rereadLists, std::vector<CarRename>* done) {
  deactivateForSet(folder, active, boxes, done);
  rereadLists();
  activateSetLines(folder, lines, boxes, done);
  rereadLists();
}

}  // namespace paddock
