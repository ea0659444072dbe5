/*
 * Moves a set of cars to the trash, taking a picture along once every car that shows it has gone,
 * and builds the texts and the undo entry from the outcome. Pictures are first grouped with their
 * cars while the index still lists everything; then the cars go one by one, and the last of a
 * group triggers its picture. A picture that is refused sends its cars back. All of this gathers
 * in one report, which the text functions and the undo entry read afterwards. The folder index is
 * told of each move that succeeded, in either direction.
 */
#include "paddock/car_removal.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "paddock/listed_lines.h"
#include "platform/files/file_names.h"
#include "platform/text/case_folding.h"

namespace paddock {
namespace {

constexpr std::string_view kPictureExtension = ".jpg";

std::string carsCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " car" : " cars");
}

std::vector<std::string> reasonLines(const std::vector<CarNotRemoved>& cars) {
  std::vector<std::string> lines;
  for (const CarNotRemoved& car : cars) {
    lines.push_back(car.car + ": " + car.reason);
  }
  return lines;
}

// Compares folded names, so "VIPER.CAR" counts as the default car too, while the inactive
// "viper.cat" does not and goes without a question.
bool isDefaultCar(std::string_view name) {
  return platform::foldedName(name) == platform::foldedName(kDefaultCar);
}

// The picture the car shows, as the folder spells it; empty when it has none of its own (the
// placeholder serves every car without one, so it never goes).
std::string ownPicture(const platform::FolderIndex& folder, std::string_view car) {
  std::optional<platform::FolderEntry> found =
      folder.find(platform::replaceExtension(car, kPictureExtension));
  // A folder that happens to bear the picture's name is no picture. A car called "nosuch.car"
  // would lead to the placeholder itself, hence the second test.
  if (!found || found->kind != platform::EntryKind::File ||
      platform::foldedName(found->name) == platform::foldedName(kPlaceholderPicture)) {
    return {};
  }
  return found->name;
}

// The cars that show the same picture as car: it in either state.
std::vector<std::string> carsSharingPicture(const platform::FolderIndex& folder,
                                            std::string_view car) {
  std::vector<std::string> cars;
  for (std::string_view extension : {kActiveExtension, kInactiveExtension}) {
    std::optional<platform::FolderEntry> found =
        folder.find(platform::replaceExtension(car, extension));
    if (found && found->kind == platform::EntryKind::File) {
      cars.push_back(found->name);
    }
  }
  return cars;
}

// A picture and the removed cars that show it: it follows the last of them, and only when every
// car showing it went.
struct PictureGroup {
  std::string picture;
  std::size_t carsToGo = 0;
  bool staying = false;                  // a car that shows it stays
  std::vector<std::size_t> removedCars;  // indices into the report's removed cars
};

// Serves one run: the report is moved out at the end, and the groups and indices belong to that
// run alone.
class Removal {
 public:
  Removal(platform::FolderIndex& folder, platform::Trash& trash) : folder_(folder), trash_(trash) {}

  RemovalReport run(const std::vector<std::string>& cars) {
    std::vector<PictureGroup*> groupOf = groupPictures(cars);
    for (std::size_t i = 0; i < cars.size(); ++i) {
      removeCar(cars[i], groupOf[i]);
    }
    // Cars that came back are dropped only now: the groups and broughtBack_ hold indices into
    // report_.removed, which erasing during the walk would shift.
    std::vector<RemovedCar> removed;
    for (std::size_t i = 0; i < report_.removed.size(); ++i) {
      if (!broughtBack_.contains(i)) {
        removed.push_back(std::move(report_.removed[i]));
      }
    }
    report_.removed = std::move(removed);
    return std::move(report_);
  }

 private:
  std::string pathOf(std::string_view name) const {
    return platform::joinPath(folder_.folder(), name);
  }

  // Returns one entry per car, in the same order, null for a car without a picture of its own. It
  // must run before the first move, since the lookups need the cars still in the index. The
  // pointers stay good as groups_ grows, because an unordered_map does not move its elements when
  // it rehashes.
  std::vector<PictureGroup*> groupPictures(const std::vector<std::string>& cars) {
    std::unordered_set<std::string> going;
    for (const std::string& car : cars) {
      going.insert(platform::foldedName(car));
    }
    std::vector<PictureGroup*> groupOf;
    for (const std::string& car : cars) {
      std::string picture = ownPicture(folder_, car);
      if (picture.empty()) {
        groupOf.push_back(nullptr);
        continue;
      }
      PictureGroup& group = groups_[platform::foldedName(picture)];
      group.picture = picture;
      ++group.carsToGo;
      for (const std::string& sharing : carsSharingPicture(folder_, car)) {
        // With a.car and a.cat both in the folder and only a.cat going, a.car is not in going, so
        // a.jpg stays.
        group.staying = group.staying || !going.contains(platform::foldedName(sharing));
      }
      groupOf.push_back(&group);
    }
    return groupOf;
  }

  void removeCar(const std::string& car, PictureGroup* group) {
    platform::TrashResult moved = trash_.moveToTrash(pathOf(car));
    if (moved.done) {
      folder_.noteFileGone(car);
      report_.removed.push_back({{car, moved.path}, {}});
    } else {
      report_.notRemoved.push_back({car, moved.reason});
    }
    if (group == nullptr) {
      return;
    }
    if (moved.done) {
      group->removedCars.push_back(report_.removed.size() - 1);
    } else {
      group->staying = true;
    }
    // Counts down for refused cars as well. If a.car goes and a.cat is refused, carsToGo runs 2,
    // 1, 0 but staying is set, so a.jpg remains for a.cat. Reaching zero without staying means
    // each car of the group went, so removedCars is not empty.
    if (--group->carsToGo == 0 && !group->staying) {
      removePicture(*group);
    }
  }

  void removePicture(const PictureGroup& group) {
    platform::TrashResult moved = trash_.moveToTrash(pathOf(group.picture));
    if (moved.done) {
      folder_.noteFileGone(group.picture);
      // The picture is entered once, under the last car of the group, so that the summary and the
      // undo entry name it a single time.
      report_.removed[group.removedCars.back()].pictures.push_back({group.picture, moved.path});
      return;
    }
    std::string reason =
        "its picture " + group.picture + " cannot go to the trash: " + moved.reason;
    for (std::size_t index : group.removedCars) {
      bringBack(index, reason);
    }
  }

  // The reference into report_.removed holds throughout, as only the other two lists grow here. A
  // car that cannot come back keeps its place in removed, so the undo entry still covers it.
  void bringBack(std::size_t index, const std::string& reason) {
    const TrashedFile& car = report_.removed[index].car;
    platform::TrashResult back = trash_.restore(car.trashedPath, pathOf(car.name));
    if (back.done) {
      folder_.noteFileCame(car.name);
      broughtBack_.insert(index);
      report_.notRemoved.push_back({car.name, reason});
    } else {
      report_.leftInTrash.push_back(
          {car.name, reason + ", and the car cannot come back: " + back.reason});
    }
  }

  platform::FolderIndex& folder_;
  platform::Trash& trash_;
  RemovalReport report_;
  std::unordered_map<std::string, PictureGroup> groups_;
  std::unordered_set<std::size_t> broughtBack_;
};

}  // namespace

std::vector<std::string> selectedCars(const CarList& list) {
  std::vector<std::string> cars;
  for (std::size_t i = 0; i < list.names.size(); ++i) {
    if (list.isSelected(i)) {
      cars.emplace_back(list.names[i]);
    }
  }
  return cars;
}

RemovalReport RemoveCars(platform::FolderIndex& folder, const std::vector<std::string>& cars,
                         platform::Trash& trash, platform::MessageBoxes& boxes) {
  std::vector<std::string> going = cars;
  // The question comes up once at most, and before anything moves. Any answer but Yes takes out
  // the default car alone; the others still go.
  if (std::any_of(going.begin(), going.end(), isDefaultCar) &&
      boxes.confirmation(std::string(kRemoveDefaultCarQuestion)) != platform::BoxAnswer::Yes) {
    std::erase_if(going, isDefaultCar);
  }
  if (going.empty()) {
    return {};
  }
  return Removal(folder, trash).run(going);
}

std::string removalFailureText(const RemovalReport& report) {
  std::string text;
  if (!report.notRemoved.empty()) {
    text =
        "Not moved to the trash, nothing of them removed: " + carsCount(report.notRemoved.size()) +
        "." + listedLines(reasonLines(report.notRemoved));
  }
  if (!report.leftInTrash.empty()) {
    // The blank line parts the two paragraphs only when the first one is there.
    text += std::string(text.empty() ? "" : "\n\n") +
            "In the trash without their picture: " + carsCount(report.leftInTrash.size()) + "." +
            listedLines(reasonLines(report.leftInTrash));
  }
  return text;
}

std::string removalSummaryText(const RemovalReport& report) {
  if (report.removed.empty()) {
    return {};
  }
  std::vector<std::string> lines;
  for (const RemovedCar& car : report.removed) {
    std::string line = car.car.name;
    for (const TrashedFile& picture : car.pictures) {
      line += " with " + picture.name;
    }
    lines.push_back(std::move(line));
  }
  return "Moved to the trash: " + carsCount(report.removed.size()) + "." + listedLines(lines) +
         "\n\nUndo (Ctrl+Z) brings them back, and so does the system's trash.";
}

// Each car's own step comes before its picture's. The names are also collected for the action
// text, and a report without removed cars gives an entry without cars.
JournalEntry removalEntry(const RemovalReport& report) {
  JournalEntry entry;
  std::vector<std::string> names;
  for (const RemovedCar& car : report.removed) {
    JournalCar journalCar{car.car.name, {TrashedStep{car.car.name, car.car.trashedPath}}};
    for (const TrashedFile& picture : car.pictures) {
      journalCar.steps.push_back(TrashedStep{picture.name, picture.trashedPath});
    }
    names.push_back(car.car.name);
    entry.cars.push_back(std::move(journalCar));
  }
  entry.action = actionText("moving", names, " to the trash");
  return entry;
}

}  // namespace paddock
