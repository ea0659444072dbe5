#include "paddock/packs/car_replacement.h"

#include "paddock/packs/failure_causes.h"
#include "platform/errors/program_error.h"
#include "platform/files/file_names.h"

namespace paddock::packs {
namespace {

// Why the file could not be given its name, or empty when it was: another file took the name,
// or the system refused.
std::string nameRefusal(platform::NewFile& file, const std::string& name) {
  try {
    return file.giveName(name) ? std::string() : "the name " + name + " could not be given";
  } catch (const platform::ProgramError& error) {
    return "the name " + name + " could not be given (" + writeFailureCause(error) + ")";
  }
}

// The step that failed, and the old files brought back from the trash in reverse order.
ReplaceResult undone(const std::string& folder, std::string why, const TrashedFile& oldCar,
                     const std::optional<TrashedFile>& oldPicture, platform::Trash& trash) {
  ReplaceResult result;
  result.why = std::move(why);
  if (oldPicture) {
    trash.restore(oldPicture->trashedPath, platform::joinPath(folder, oldPicture->name));
  }
  platform::TrashResult back =
      trash.restore(oldCar.trashedPath, platform::joinPath(folder, oldCar.name));
  if (back.done) {
    result.outcome = ReplaceOutcome::OldBack;
  } else {
    result.outcome = ReplaceOutcome::OldInTrash;
    result.trashedPath = oldCar.trashedPath;
    result.why += "; " + back.reason;
  }
  return result;
}

}  // namespace

ReplaceResult replaceCar(const std::string& folder, platform::NewFile& car,
                         platform::NewFile* picture, const std::string& carName,
                         const std::string& pictureName, const std::string& oldCar,
                         const std::optional<std::string>& oldPicture, platform::Trash& trash) {
  platform::TrashResult carTrashed = trash.moveToTrash(platform::joinPath(folder, oldCar));
  if (!carTrashed.done) {
    return {ReplaceOutcome::OldStays, carTrashed.reason, "", {}};
  }
  TrashedFile trashedCar{oldCar, carTrashed.path};
  std::optional<TrashedFile> trashedPicture;
  if (picture != nullptr && oldPicture) {
    platform::TrashResult pictureTrashed =
        trash.moveToTrash(platform::joinPath(folder, *oldPicture));
    if (!pictureTrashed.done) {
      return undone(folder, pictureTrashed.reason, trashedCar, std::nullopt, trash);
    }
    trashedPicture = TrashedFile{*oldPicture, pictureTrashed.path};
  }
  if (std::string refused = nameRefusal(car, carName); !refused.empty()) {
    return undone(folder, std::move(refused), trashedCar, trashedPicture, trash);
  }
  ReplaceResult result;
  result.outcome = ReplaceOutcome::Replaced;
  result.replacement = {carName, std::nullopt, trashedCar, trashedPicture};
  if (picture != nullptr && nameRefusal(*picture, pictureName).empty()) {
    result.replacement.pictureName = pictureName;
  } else if (trashedPicture) {
    // The new car stands; the picture's name went to another file meanwhile: the old picture
    // comes back if it can, else it stays in the trash with the journal knowing where.
    if (trash.restore(trashedPicture->trashedPath, platform::joinPath(folder, *oldPicture)).done) {
      result.replacement.oldPicture.reset();
    }
  }
  return result;
}

}  // namespace paddock::packs
