// The car folder: what a car is on disk, how the two car lists are read, and the operations
// that move cars between the active (".car") and inactive (".cat") state by renaming them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors/message_boxes.h"
#include "platform/index/folder_index.h"

namespace paddock {

// The full path of the car folder, recorded once at start-up; empty until then. Every car
// name is resolved against it, so a dialog that browsed elsewhere cannot misdirect a rename.
extern std::string CarFolder;

// Stores the folder (by default the process working folder) as CarFolder.
void RecordCarFolder(std::string folder = {});

enum class CarState { Inactive, Active };

inline constexpr std::string_view kInactiveExtension = ".cat";
inline constexpr std::string_view kActiveExtension = ".car";
inline constexpr std::string_view kDefaultCar = "viper.car";
inline constexpr std::string_view kPlaceholderPicture = "nosuch.jpg";
// Closing asks first when the game's default car is not active: no file "viper.car" in the car
// folder.
inline constexpr std::string_view kCloseQuestion =
    "The game will not run without the Viper car! Really close?";
bool closeNeedsQuestion();

std::string_view maskFor(CarState state);  // "*.cat" or "*.car"

// The entries of one car list as the window holds them, with their selection.
struct CarList {
  platform::NameList names;
  std::vector<bool> selected;  // empty, or one flag an entry

  bool isSelected(std::size_t index) const { return index < selected.size() && selected[index]; }
  bool anySelected() const;
};

// Every operation below works on an index of the car folder (platform::FolderIndex of
// CarFolder): the window keeps one between events and reads it again before each change, so
// that a start-up, a move and the re-read after it each cost one read of the folder.

// The names of the car folder's files in one state: folders and hidden files left out,
// sorted without regard to case, spelled as the file system spells them.
platform::NameList ReadList(const platform::FolderIndex& folder, CarState state);

// A sibling program that the window starts from the car folder when its file is there, and the
// warning when it cannot be started.
struct SiblingTool {
  std::string_view program;
  std::string_view startFailure;
};

inline constexpr SiblingTool kRimwright{"rimwright.exe", "Unable to run Rimwright!"};
inline constexpr SiblingTool kLapsmith{"lapsmith.exe", "Unable to run Lapsmith!"};

// True when the sibling tool's program file is present in the car folder.
bool ToolPresent(const platform::FolderIndex& folder, const SiblingTool& tool);

struct Conflict {
  std::string name;  // the inactive car
  std::string twin;  // its active twin
};

// "PANIC!!! <twin> on both sides!"
std::string conflictCaption(const Conflict& conflict);
// "Car exists in both states: <name> and <twin>!"
std::string conflictWarning(const Conflict& conflict);

// Cars present in both states, from the last inactive entry to the first. Inactive names listed
// by the index are matched with their twins in one pass over both sorted lists.
std::vector<Conflict> FindConflicts(const platform::FolderIndex& folder,
                                    const platform::NameList& inactiveNames);

// What the window must do after an operation.
enum class ListsChanged { No, Reread };

// One rename an operation made, in the spelling it was made with: what undo takes back.
struct CarRename {
  std::string from;
  std::string to;
};

// Each rename that fails is warned about and skipped; afterwards both lists are to be re-read
// (inactive first). ActivateSelected and DeactivateSelected warn and change nothing when no
// entry is selected. The index is read again first, so that a car or twin that came or went
// behind the program's back counts, and it follows every rename, so that the re-read afterwards
// finds the folder as it expects and need not sort it again. The renames that succeeded are added
// to done, when given, in the order made.
ListsChanged ActivateSelected(platform::FolderIndex& folder, const CarList& inactive,
                              platform::MessageBoxes& boxes,
                              std::vector<CarRename>* done = nullptr);
ListsChanged DeactivateSelected(platform::FolderIndex& folder, const CarList& active,
                                platform::MessageBoxes& boxes,
                                std::vector<CarRename>* done = nullptr);
ListsChanged DeactivateAll(platform::FolderIndex& folder, const CarList& active,
                           platform::MessageBoxes& boxes, std::vector<CarRename>* done = nullptr);

// Renames a car file within the car folder, keeping the index in step. Fails, without raising,
// when oldName does not exist, when newName exists under any spelling, or when the file cannot
// be renamed.
bool RenameCar(platform::FolderIndex& folder, std::string_view oldName, std::string_view newName);

// The warning for one refused rename: "Unable to rename <old> to <new>!".
std::string renameRefusedText(std::string_view oldName, std::string_view newName);

// "N cars" for every N.
std::string CountCaption(std::size_t entries);

// The car-limit indicator is shown from 18 active cars on.
bool LimitReached(std::size_t activeEntries);

// The car's picture when it has one, else the placeholder "nosuch.jpg". The picture found in the
// index is confirmed by one existence test, and one not found there is tested in the spelling
// asked for, so that a selection never reads the whole folder.
std::string PictureFor(const platform::FolderIndex& folder, std::string_view name);

}  // namespace paddock
