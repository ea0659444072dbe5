// Undo: what each of the program's own actions of this run did to the files of the car folder,
// kept so that the last action can be taken back, file by file, in reverse order; never over a
// file that has taken a name since. Nothing of it outlives the run.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "paddock/car_folder.h"
#include "platform/files/file_identity.h"
#include "platform/files/trash.h"
#include "platform/index/folder_index.h"

namespace paddock {

// One file of the car folder renamed: undone by the rename back.
struct RenamedStep {
  std::string from;
  std::string to;
};

// One file the action wrote into the car folder (an install): undone by moving it to the trash,
// but only while it is still the very file written, unchanged.
struct AddedStep {
  std::string name;
  platform::FileIdentity identity;
};

// One file the action moved to the trash: undone by bringing it back under its name.
struct TrashedStep {
  std::string name;
  std::string trashedPath;
};

using JournalStep = std::variant<RenamedStep, AddedStep, TrashedStep>;

// What an action did to one car (the car file and its picture), in the order done. Undo takes a
// car back whole or not at all.
struct JournalCar {
  std::string car;
  std::vector<JournalStep> steps;
};

struct JournalEntry {
  std::string action;  // what the player did, as the menu names it: "activating 3 cars"
  std::vector<JournalCar> cars;
};

// "<verb> <the car's name>" for one car, "<verb> N cars" for several, then the rest:
// actionText("moving", {"Falcon.cat"}, " to the trash") is "moving Falcon.cat to the trash".
std::string actionText(std::string_view verb, const std::vector<std::string>& cars,
                       std::string_view rest = {});

// An entry for renames of cars, one car each; a car renamed twice by one action (a set applied
// deactivates a car and activates it again) is one rename from its first name to its last, and
// none when it ends where it began.
JournalEntry renamesEntry(std::string action, const std::vector<CarRename>& renames);

// A car an install wrote, with its picture where the install wrote one (else empty).
struct InstalledCar {
  std::string car;
  std::string picture;
};

// An entry for the cars an install wrote into the car folder, each file as it is now; a file
// already gone is left out.
JournalEntry installEntry(const std::string& carFolder, const std::vector<InstalledCar>& cars);

struct CarNotUndone {
  std::string car;
  std::string reason;
};

struct UndoReport {
  std::string action;
  std::vector<std::string> undone;
  std::vector<CarNotUndone> notUndone;
};

// "Could not take back everything of <action>; these cars are left as they were:" and a line for
// each car with its reason.
std::string undoFailureText(const UndoReport& report);

class UndoJournal {
 public:
  // An action that changed no car is not recorded.
  void record(JournalEntry entry);
  bool canUndo() const { return !entries_.empty(); }
  // "Undo <action>" for the last action, or "Undo" when there is none.
  std::string undoText() const;
  // Takes back the last action, its cars from the last to the first, and forgets it. The folder
  // index is read again first, so that what changed behind the program's back counts, and it
  // follows each file moved.
  UndoReport undoLast(platform::FolderIndex& folder, platform::Trash& trash);

 private:
  std::vector<JournalEntry> entries_;
};

}  // namespace paddock
