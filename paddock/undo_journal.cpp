/*
 * Turns finished actions into journal entries and takes the latest one back. renamesEntry and
 * installEntry build an entry as cars with steps, record stacks it, and undoLast pops it, rereads
 * the folder and hands each car to undoCar. That function works through the steps backwards with
 * StepUndo, which checks the folder before each change and returns an empty string for success or
 * the reason for failure. Order matters throughout: cars and steps are undone last to first, and
 * the folder index has to be told of each file moved to or from the trash, because later checks
 * rely on it.
 */
#include "paddock/undo_journal.h"

#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/files/file_names.h"
#include "platform/text/case_folding.h"

namespace paddock {
namespace {

std::string carsCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " car" : " cars");
}

// Undoing one step, and doing it again where a later step of the same car cannot be undone.
class StepUndo {
 public:
  StepUndo(platform::FolderIndex& folder, platform::Trash& trash)
      : folder_(folder), trash_(trash) {}

  // Empty when done; otherwise why not, and nothing changed.
  std::string undo(JournalStep& step) {
    // The visit picks the overload for the step's type, so a new type in JournalStep needs both an
    // undoStep and a redoStep to compile.
    return std::visit([this](auto& one) { return undoStep(one); }, step);
  }
  // Empty when done again.
  std::string redo(JournalStep& step) {
    return std::visit([this](auto& one) { return redoStep(one); }, step);
  }

 private:
  std::string pathOf(std::string_view name) const {
    return platform::joinPath(folder_.folder(), name);
  }

  std::string undoStep(RenamedStep& step) {
    if (!folder_.fileExists(step.to)) {
      return step.to + " is no longer in the car folder";
    }
    if (folder_.find(step.from)) {
      return "another file has taken the name " + step.from;
    }
    if (!RenameCar(folder_, step.to, step.from)) {
      return "the system refused to rename " + step.to + " to " + step.from;
    }
    return {};
  }
  std::string redoStep(RenamedStep& step) {
    return RenameCar(folder_, step.from, step.to) ? std::string()
                                                  : renameRefusedText(step.from, step.to);
  }

  // Only the very file written, unchanged since: a car the player has replaced or edited under
  // the same name is theirs now.
  std::string undoStep(AddedStep& step) {
    std::optional<platform::FileIdentity> now = platform::fileIdentity(pathOf(step.name));
    if (!now || !folder_.fileExists(step.name)) {
      return step.name + " is no longer in the car folder";
    }
    if (*now != step.identity) {
      return step.name + " has changed since it was installed";
    }
    platform::TrashResult moved = trash_.moveToTrash(pathOf(step.name));
    if (!moved.done) {
      return step.name + " cannot go to the trash: " + moved.reason;
    }
    // The index is reread only once, at the start of undoLast. If a car's steps trashed an old
    // file and then added a new one of the same name, undoing the first of them later finds the
    // name free only because of this note.
    folder_.noteFileGone(step.name);
    // Keyed by the step's address, which holds as long as the entry's vectors are not changed
    // during the undo. redoStep needs the path to fetch the file back if an earlier step of the
    // car fails.
    undoneTrash_[&step] = moved.path;
    return {};
  }
  std::string redoStep(AddedStep& step) { return restore(undoneTrash_[&step], step.name); }

  std::string undoStep(TrashedStep& step) {
    if (folder_.find(step.name)) {
      return "another file has taken the name " + step.name;
    }
    return restore(step.trashedPath, step.name);
  }
  std::string redoStep(TrashedStep& step) {
    platform::TrashResult moved = trash_.moveToTrash(pathOf(step.name));
    if (!moved.done) {
      return step.name + " cannot go to the trash again: " + moved.reason;
    }
    folder_.noteFileGone(step.name);
    step.trashedPath = moved.path;
    return {};
  }

  // Shared by undoing a TrashedStep and redoing an AddedStep. An empty path means the file cannot
  // be located, so it is refused before the trash is asked.
  std::string restore(const std::string& trashedPath, const std::string& name) {
    if (trashedPath.empty()) {
      return name + " cannot come back: the trash did not tell where it keeps it";
    }
    platform::TrashResult back = trash_.restore(trashedPath, pathOf(name));
    if (!back.done) {
      return name + " cannot come back from the trash: " + back.reason;
    }
    folder_.noteFileCame(name);
    return {};
  }

  platform::FolderIndex& folder_;
  platform::Trash& trash_;
  std::unordered_map<const AddedStep*, std::string> undoneTrash_;
};

// The car's steps undone from the last to the first; where one cannot be, those undone already
// are done again, so that the car is left as it was.
std::string undoCar(JournalCar& car, StepUndo& undo) {
  for (std::size_t i = car.steps.size(); i-- > 0;) {
    std::string reason = undo.undo(car.steps[i]);
    if (reason.empty()) {
      continue;
    }
    // The step that failed is taken to have changed nothing, so redoing starts after it and runs
    // forward, in the order first done: if step 0 of three fails, steps 1 and 2 are redone. A redo
    // that fails adds its reason and the loop goes on, to bring back as much as possible.
    for (std::size_t j = i + 1; j < car.steps.size(); ++j) {
      std::string again = undo.redo(car.steps[j]);
      if (!again.empty()) {
        reason += "; and half undone: " + again;
      }
    }
    return reason;
  }
  return {};
}

}  // namespace

std::string actionText(std::string_view verb, const std::vector<std::string>& cars,
                       std::string_view rest) {
  std::string text(verb);
  text += ' ';
  text += cars.size() == 1 ? cars.front() : carsCount(cars.size());
  text += rest;
  return text;
}

JournalEntry renamesEntry(std::string action, const std::vector<CarRename>& renames) {
  JournalEntry entry{std::move(action), {}};
  // The car whose name is now a rename's source, by that name folded.
  std::unordered_map<std::string, std::size_t> carNamed;
  for (const CarRename& rename : renames) {
    // A rename whose source is the present name of a car already in the entry extends that car's
    // step. Falcon.car to Falcon.cat and then back to Falcon.car gives one step from Falcon.car to
    // Falcon.car, which is dropped at the end.
    auto found = carNamed.find(platform::foldedName(rename.from));
    if (found == carNamed.end()) {
      carNamed[platform::foldedName(rename.to)] = entry.cars.size();
      entry.cars.push_back({rename.from, {RenamedStep{rename.from, rename.to}}});
      continue;
    }
    std::size_t car = found->second;
    // Erased before the new name is entered: when the two names differ only in case they fold to
    // the same key, and erasing afterwards would lose the car.
    carNamed.erase(found);
    carNamed[platform::foldedName(rename.to)] = car;
    std::get<RenamedStep>(entry.cars[car].steps.front()).to = rename.to;
  }
  // Done only after the loop, because carNamed holds positions in entry.cars that an earlier
  // removal would shift. The comparison is exact, so a rename that changed only the case stays.
  std::erase_if(entry.cars, [](const JournalCar& car) {
    const auto& step = std::get<RenamedStep>(car.steps.front());
    return step.from == step.to;
  });
  return entry;
}

JournalEntry installEntry(const std::string& carFolder, const std::vector<InstalledCar>& cars) {
  JournalEntry entry;
  std::vector<std::string> names;
  for (const InstalledCar& car : cars) {
    JournalCar journalCar{car.car, {}};
    for (const std::string& name : {car.car, car.picture}) {
      if (name.empty()) {
        continue;
      }
      // The identity taken here is what undoStep later compares with, so the entry should be built
      // right after the install; a change made before this point would pass as the installed file.
      if (auto identity = platform::fileIdentity(platform::joinPath(carFolder, name))) {
        journalCar.steps.push_back(AddedStep{name, *identity});
      }
    }
    // Only cars with a step left are named, so the count in the action text matches the entry.
    // With none left, entry.cars is empty and record drops the entry.
    if (!journalCar.steps.empty()) {
      names.push_back(car.car);
      entry.cars.push_back(std::move(journalCar));
    }
  }
  entry.action = actionText("installing", names);
  return entry;
}

std::string undoFailureText(const UndoReport& report) {
  std::string text =
      "Could not take back everything of " + report.action + "; these cars are left as they were:";
  for (const CarNotUndone& car : report.notUndone) {
    text += "\n    " + car.car + ": " + car.reason;
  }
  return text;
}

// Dropping empty entries keeps the last real action on top, for both undoText and undoLast.
void UndoJournal::record(JournalEntry entry) {
  if (!entry.cars.empty()) {
    entries_.push_back(std::move(entry));
  }
}

std::string UndoJournal::undoText() const {
  return entries_.empty() ? std::string("Undo") : "Undo " + entries_.back().action;
}

UndoReport UndoJournal::undoLast(platform::FolderIndex& folder, platform::Trash& trash) {
  UndoReport report;
  if (entries_.empty()) {
    return report;
  }
  JournalEntry entry = std::move(entries_.back());
  // Removed before anything is tried, so an undo that fails for some cars is not offered again;
  // the next call takes the action before it.
  entries_.pop_back();
  report.action = entry.action;
  folder.reread();
  StepUndo undo(folder, trash);
  // Backwards, since a later car may have taken a name an earlier one gave up: after A to B and
  // then C to A, B can become A again only once A is back at C.
  for (std::size_t i = entry.cars.size(); i-- > 0;) {
    JournalCar& car = entry.cars[i];
    std::string reason = undoCar(car, undo);
    if (reason.empty()) {
      report.undone.push_back(car.car);
    } else {
      report.notUndone.push_back({car.car, std::move(reason)});
    }
  }
  return report;
}

}  // namespace paddock
