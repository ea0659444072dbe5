// Car sets: testing a loaded set's lines against the car folder, and applying a set, which
// leaves exactly the set's cars active. Set files come from anywhere, so a line can only ever
// name a car file inside the car folder.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "paddock/car_folder.h"
#include "platform/errors/message_boxes.h"
#include "platform/errors/progress.h"

namespace paddock {

// Whether a set line can name a car of the car folder at all: a bare name, with no folder part,
// no drive, and neither "." nor "..", that ends in ".car" in any case (as the system stores the
// name: on Windows after its trailing blanks and dots), as every line the program writes does. Any
// other line is a car that does not exist and is never renamed: a line "Zephyr.jpg" must not turn
// the car "Zephyr.cat" into a file of the picture's name.
bool isSetCarName(std::string_view line);

// The name under which the car folder holds a set line's car: the line itself when a car of
// that name is there, else, for a line written on Windows, the line as this system spells it
// (see platform::spellingFromWindows) when a car of that spelling is there; otherwise the line.
// A set saved on Windows thus finds "Citroën DS.car" on a system whose names are UTF-8.
std::string carNameInFolder(const platform::FolderIndex& folder, const std::string& line);

// "The car " + line + " does not exist!"
std::string missingCarWarning(std::string_view line);
// "PANIC!!! " + line + " does not exist!"
std::string missingCarCaption(std::string_view line);

// The outcome of testing a set's lines.
struct SetCheck {
  std::vector<std::string> missing;  // the missing lines in the order warned: last line first
  bool cancelled = false;            // the player stopped the test before its end

  // A set with a missing car cannot be applied.
  bool canApply() const { return missing.empty(); }
  // The caption naming the missing line found last, the first in file order; empty when none.
  std::string caption() const;
};

// The most missing cars warned about one by one. A set that names more (a set from another
// game folder, a file of junk) gets one more warning for all the rest, instead of a box for
// each that the player would have to close one at a time.
inline constexpr std::size_t kMostMissingCarWarnings = 20;

// The warning for the missing cars beyond the ones warned about one by one:
// count + " more cars of this set do not exist!"
std::string moreMissingCarsWarning(std::size_t count);

// Called after each missing car's warning with its caption, so the window can disable applying
// and show the caption (on red) while the next warning is up.
using MissingCarShown = std::function<void(const std::string& caption)>;

// Tests the lines from the last to the first: a car name (isSetCarName) passes when a file of its
// name, or of its name with the extension ".cat", exists in the car folder. Each missing line is
// warned about in turn, up to kMostMissingCarWarnings of them; any further ones share one last
// warning (moreMissingCarsWarning), followed by the caption of the last one found. The car folder
// is the index of the car folder as just read (the window keeps one between events, and reads it
// again before the test). Progress is counted in lines; a cancelled test stops where it is.
SetCheck checkSetLines(const platform::FolderIndex& folder, const std::vector<std::string>& lines,
                       platform::MessageBoxes& boxes, const MissingCarShown& shown,
                       platform::Progress& progress);
SetCheck checkSetLines(const platform::FolderIndex& folder, const std::vector<std::string>& lines,
                       platform::MessageBoxes& boxes, const MissingCarShown& shown = {});

// The first half of applying a set: every entry of the active list, from the last to the first,
// gets the extension ".cat". A refused rename warns "Unable to rename <old> to <new>!" and the
// walk goes on. Both lists are to be re-read afterwards.
ListsChanged deactivateForSet(platform::FolderIndex& folder, const CarList& active,
                              platform::MessageBoxes& boxes,
                              std::vector<CarRename>* done = nullptr);

// The second half: for each line L in file order, L with the extension ".cat" is renamed to L.
// A refused rename, and a line that is no car name (isSetCarName), warns
// "Unable to rename <L with .cat> to <L>!" and the walk goes on. Both lists are to be re-read
// afterwards.
ListsChanged activateSetLines(platform::FolderIndex& folder, const std::vector<std::string>& lines,
                              platform::MessageBoxes& boxes,
                              std::vector<CarRename>* done = nullptr);

// "Unable to save the set as <name>: the name of a car set must end in .set!"
std::string setNameRefusedWarning(std::string_view name);

// Saves names (the active list) as the set file at path. A name that does not end in ".set"
// is warned about and nothing is written: a new file "Zephyr.car" would be a car the game
// offers, holding a set's text.
void saveSet(const std::string& path, const std::vector<std::string>& names,
             platform::MessageBoxes& boxes);

// Both halves on the index of the car folder, with the window's re-read of the index and both
// lists (inactive first) after each. Each half adds the renames it made to done, when given.
void applySet(platform::FolderIndex& folder, const CarList& active,
              const std::vector<std::string>& lines, platform::MessageBoxes& boxes,
              const std::function<void()>& rereadLists, std::vector<CarRename>* done = nullptr);

}  // namespace paddock
