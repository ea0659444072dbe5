// Removing cars: the selected cars, each with its picture when no other car uses it, go to the
// system's trash, where the player can find them again; a car the trash cannot take stays whole.
// Nothing is ever deleted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "paddock/undo_journal.h"
#include "platform/errors/message_boxes.h"
#include "platform/files/trash.h"
#include "platform/index/folder_index.h"

namespace paddock {

// Asked before the game's default car goes: the game does not run without it.
inline constexpr std::string_view kRemoveDefaultCarQuestion =
    "The game will not run without viper.car! Move it to the trash all the same?";

// A file that went to the trash: its name in the car folder and where the trash keeps it.
struct TrashedFile {
  std::string name;
  std::string trashedPath;
};

struct RemovedCar {
  TrashedFile car;
  std::vector<TrashedFile> pictures;  // its picture, when that went with it
};

struct CarNotRemoved {
  std::string car;
  std::string reason;
};

struct RemovalReport {
  std::vector<RemovedCar> removed;  // in the order of the list
  std::vector<CarNotRemoved> notRemoved;
  // Cars in the trash that should have come back (their picture could not follow them, and then
  // bringing them back failed): they are in the trash, listed among removed, and named here.
  std::vector<CarNotRemoved> leftInTrash;
};

// The selected names of a list, in its order.
std::vector<std::string> selectedCars(const CarList& list);

// Moves the cars (names as the list spells them) to the trash, each with its picture (the name's
// ".jpg", found without regard to case) when every car that uses that picture goes too; the
// placeholder picture never goes. "viper.car" goes only when the player says Yes to
// kRemoveDefaultCarQuestion. A car whose file the trash refuses stays; a car whose picture it
// refuses is brought back from the trash, so that nothing of it is removed. The index follows
// each file that leaves.
RemovalReport RemoveCars(platform::FolderIndex& folder, const std::vector<std::string>& cars,
                         platform::Trash& trash, platform::MessageBoxes& boxes);

// The boxes after a removal: the one warning for every car that stayed (empty when none did), and
// the summary of what went where (empty when nothing went).
std::string removalFailureText(const RemovalReport& report);
std::string removalSummaryText(const RemovalReport& report);

// What undo takes back of a removal: each car and its picture back from the trash.
JournalEntry removalEntry(const RemovalReport& report);

}  // namespace paddock
