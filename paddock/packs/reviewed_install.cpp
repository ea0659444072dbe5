#include "paddock/packs/reviewed_install.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "paddock/packs/failure_causes.h"
#include "paddock/packs/pack_limits.h"
#include "platform/errors/program_error.h"
#include "platform/text/case_folding.h"

namespace paddock::packs {
namespace {

constexpr std::string_view kPictureExtension = ".jpg";

// One car to name, with its picture, and for a replacement the folder's car it replaces.
struct Unit {
  const PlannedCar* car;
  CarChoice choice;
  std::string carName;
  std::string pictureName;
  std::unique_ptr<platform::NewFile> carFile;
  std::unique_ptr<platform::NewFile> pictureFile;  // none, or its name is taken
  std::string oldCar;                              // Replace: the folder's car, as it spells it
  std::optional<std::string> oldPicture;           // Replace: that car's picture, if any
  bool reached = false;                            // the naming came to it
  bool named = false;
  std::uint64_t bytes() const {
    return carFile->bytesWritten() + (pictureFile ? pictureFile->bytesWritten() : 0);
  }
};

std::optional<std::string> folderSpelling(const platform::FolderIndex& index,
                                          const std::string& name) {
  std::optional<platform::FolderEntry> found = index.find(name);
  if (found && found->kind == platform::EntryKind::File) {
    return found->name;
  }
  return std::nullopt;
}

CarState stateOfName(const std::string& name) {
  std::string folded = platform::foldedName(name);
  return folded.ends_with(platform::foldedName(kActiveExtension)) ? CarState::Active
                                                                  : CarState::Inactive;
}

// A car the choices leave out is skipped.
CarChoice choiceOf(const std::vector<CarChoice>& choices, std::size_t car) {
  return car < choices.size() ? choices[car] : CarChoice::Skip;
}

// The units to name, in the plan's order, names chosen against the folder as it is now.
std::vector<Unit> chooseNames(ReviewedDrop& drop, const std::vector<CarChoice>& choices,
                              const platform::FolderIndex& index, InstallReport& report) {
  const PackPlan& plan = drop.plan;
  std::vector<std::string> stemsUsed;
  for (std::size_t i = 0; i < plan.cars.size(); ++i) {
    if (choiceOf(choices, i) == CarChoice::Install || choiceOf(choices, i) == CarChoice::Replace) {
      stemsUsed.push_back(platform::foldedName(plan.cars[i].stem));
    }
  }
  std::vector<Unit> units;
  for (std::size_t i = 0; i < plan.cars.size(); ++i) {
    const PlannedCar& car = plan.cars[i];
    CarChoice choice = choiceOf(choices, i);
    if (car.group == CarGroup::Identical) {
      report.identical.push_back(car);
      continue;
    }
    if (choice == CarChoice::Skip) {
      (car.group == CarGroup::NameTaken ? report.skipped : report.leftOut).push_back(car);
      continue;
    }
    Unit unit{&car, choice, "", "", drop.takeFile(car.id), nullptr, "", std::nullopt, false, false};
    if (!unit.carFile) {
      continue;  // the review could not keep it: refused, with its reason
    }
    std::string stem = car.stem;
    if (choice == CarChoice::FreeName) {
      stem = freeStem(car.stem, index, stemsUsed);
      stemsUsed.push_back(platform::foldedName(stem));
    }
    unit.carName = stem + std::string(extensionFor(plan.state));
    unit.pictureName = stem + std::string(kPictureExtension);
    if (choice == CarChoice::Replace) {
      std::optional<std::string> old = folderSpelling(index, car.takenBy);
      if (old) {
        // In its place: the new car takes the older one's state, active or inactive.
        unit.carName = stem + std::string(extensionFor(stateOfName(*old)));
        unit.oldCar = *old;
        unit.oldPicture = folderSpelling(index, unit.pictureName);
      } else {
        unit.choice = CarChoice::Install;  // the older car went meanwhile: its name is free
      }
    }
    if (car.picture && (unit.choice == CarChoice::Replace || !index.find(unit.pictureName))) {
      unit.pictureFile = drop.takeFile(car.picture->id);
    }
    units.push_back(std::move(unit));
  }
  return units;
}

class ReviewedInstaller {
 public:
  ReviewedInstaller(platform::FolderIndex& index, platform::Trash& trash, PackProgress* progress,
                    InstallReport& report, std::uint64_t bytesToName, std::size_t units)
      : index_(index),
        trash_(trash),
        progress_(progress),
        report_(report),
        bytesToName_(bytesToName),
        units_(units) {}

  // Makes the batch durable and names its cars in order; a file that could not be made durable
  // stops the naming there, and the install with its message.
  bool settle(std::span<Unit> batch) {
    std::vector<platform::NewFile*> files;
    for (Unit& unit : batch) {
      files.push_back(unit.carFile.get());
      if (unit.pictureFile) {
        files.push_back(unit.pictureFile.get());
      }
    }
    std::optional<std::string> failure;
    try {
      platform::NewFile::finishTogether(files);
    } catch (const platform::ProgramError& error) {
      failure = writeFailureCause(error);
    }
    for (Unit& unit : batch) {
      if (!unit.carFile->finished() || (unit.pictureFile && !unit.pictureFile->finished())) {
        break;
      }
      name(unit);
    }
    if (failure) {
      report_.stoppedBy = *failure;
      return false;
    }
    return true;
  }

 private:
  void name(Unit& unit) {
    if (progress_ != nullptr) {
      progress_->writing(unit.carName, done_, units_, bytesDone_, bytesToName_);
    }
    bytesDone_ += unit.bytes();
    ++done_;
    unit.reached = true;
    if (unit.choice == CarChoice::Replace) {
      replace(unit);
      return;
    }
    try {
      if (!unit.carFile->giveName(unit.carName)) {
        report_.refusals.push_back({unit.carName, Reason::NameTakenMeanwhile, "", unit.car->id});
        return;
      }
    } catch (const platform::ProgramError& error) {
      report_.refusals.push_back(
          {unit.car->where, Reason::NameRefused, writeFailureCause(error), unit.car->id});
      return;
    }
    // A picture that took the name meanwhile stays; the car goes in without its own.
    bool withPicture = false;
    try {
      withPicture = unit.pictureFile && unit.pictureFile->giveName(unit.pictureName);
    } catch (const platform::ProgramError&) {
      withPicture = false;
    }
    installed(unit, withPicture ? unit.pictureName : "");
  }

  // The index learns each name given, so that the window's read afterwards confirms the folder
  // instead of indexing it afresh.
  void installed(Unit& unit, const std::string& picture) {
    unit.named = true;
    index_.noteFileCame(unit.carName);
    if (!picture.empty()) {
      index_.noteFileCame(picture);
    }
    report_.installed.push_back(unit.carName);
    report_.installedFrom.push_back(unit.car->where);
    if (!picture.empty()) {
      report_.installedPictures.push_back(picture);
    }
  }

  void replace(Unit& unit) {
    ReplaceResult result =
        replaceCar(index_.folder(), *unit.carFile, unit.pictureFile.get(), unit.carName,
                   unit.pictureName, unit.oldCar, unit.oldPicture, trash_);
    switch (result.outcome) {
      case ReplaceOutcome::Replaced:
        installed(unit, result.replacement.pictureName.value_or(""));
        report_.replaced.push_back(std::move(result.replacement));
        return;
      case ReplaceOutcome::OldStays:
        report_.refusals.push_back({unit.car->where, Reason::ReplaceRefused,
                                    unit.oldCar + ": " + result.why, unit.car->id});
        return;
      case ReplaceOutcome::OldBack:
        report_.refusals.push_back(
            {unit.car->where, Reason::ReplaceUndone, result.why, unit.car->id});
        return;
      case ReplaceOutcome::OldInTrash:
        index_.noteFileGone(unit.oldCar);
        report_.refusals.push_back({unit.car->where, Reason::ReplaceLeftInTrash,
                                    unit.oldCar + " at " + result.trashedPath + "; " + result.why,
                                    unit.car->id});
        return;
    }
  }

  platform::FolderIndex& index_;
  platform::Trash& trash_;
  PackProgress* progress_;
  InstallReport& report_;
  std::uint64_t bytesToName_;
  std::uint64_t bytesDone_ = 0;
  std::size_t units_;
  std::size_t done_ = 0;
};

}  // namespace

InstallReport installReviewed(ReviewedDrop& drop, const std::vector<CarChoice>& choices,
                              platform::FolderIndex& index, platform::Trash& trash,
                              PackProgress* progress) {
  InstallReport report;
  report.refusals = drop.plan.refusals;
  // Free names and replaced cars are chosen against the folder as it is now; the rename that
  // never replaces guards every name all the same.
  index.rereadIfChanged();
  std::vector<Unit> units = chooseNames(drop, choices, index, report);
  std::uint64_t bytes = 0;
  for (const Unit& unit : units) {
    bytes += unit.bytes();
  }
  ReviewedInstaller installer(index, trash, progress, report, bytes, units.size());
  std::size_t begin = 0;
  while (begin < units.size()) {
    if (progress != nullptr && progress->cancelRequested()) {
      report.cancelled = true;
      break;
    }
    std::size_t end = begin;
    std::uint64_t batchBytes = 0;
    while (end < units.size() && end - begin < kCarsSyncedTogether &&
           batchBytes < kBytesSyncedTogether) {
      batchBytes += units[end++].bytes();
    }
    if (!installer.settle(std::span<Unit>(units).subspan(begin, end - begin))) {
      break;
    }
    begin = end;
  }
  for (const Unit& unit : units) {
    if (!unit.reached) {
      report.notWritten.push_back(unit.car->where);
    }
  }
  // What the player left out goes now, not when the review is let go: on Windows its hidden
  // temporaries would stand in the folder until then.
  drop.releaseFiles();
  return report;
}

}  // namespace paddock::packs
