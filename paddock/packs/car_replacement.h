// A new car put in the place of the folder's car of its name: the old car and its picture go to
// the system's trash first, and only then are the new files named, so that the player is never
// left with neither. Whatever fails part-way, the old files come back from the trash under
// their names, and the result says what became of them.
#pragma once

#include <optional>
#include <string>

#include "platform/files/new_file.h"
#include "platform/files/trash.h"

namespace paddock::packs {

// A file of the car folder that went to the trash: its name there, and where the trash holds it.
struct TrashedFile {
  std::string name;
  std::string trashedPath;
};

// A replacement done, as the undo journal keeps it.
struct Replacement {
  std::string carName;                     // the new car's name in the car folder
  std::optional<std::string> pictureName;  // the new picture's, when the pack brought one
  TrashedFile oldCar;
  std::optional<TrashedFile> oldPicture;
};

enum class ReplaceOutcome {
  Replaced,
  OldStays,    // the trash did not take the old car: nothing changed
  OldBack,     // a later step failed: the old car is back under its name
  OldInTrash,  // a later step failed and the old car could not come back: it is in the trash
};

struct ReplaceResult {
  ReplaceOutcome outcome = ReplaceOutcome::OldStays;
  std::string why;          // not Replaced: the step that failed, in English words
  std::string trashedPath;  // OldInTrash: where the old car is
  Replacement replacement;  // Replaced
};

// Puts the finished new car (and its picture, when the pack brought one) in folder under
// carName (the older car's own name, in the drop's spelling) and pictureName in the place of
// oldCar, the folder's car of that name, and its picture oldPicture, when it has one. A picture the
// pack does not bring leaves the old picture in place: it is the picture of the car's name still.
ReplaceResult replaceCar(const std::string& folder, platform::NewFile& car,
                         platform::NewFile* picture, const std::string& carName,
                         const std::string& pictureName, const std::string& oldCar,
                         const std::optional<std::string>& oldPicture, platform::Trash& trash);

}  // namespace paddock::packs
