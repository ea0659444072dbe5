#include "paddock/packs/pack_install.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include "paddock/packs/failure_causes.h"
#include "paddock/packs/pack_limits.h"
#include "paddock/packs/pack_walk.h"
#include "platform/errors/program_error.h"
#include "platform/files/disk_space.h"
#include "platform/files/name_limits.h"
#include "platform/files/new_file.h"
#include "platform/index/leftover_temporaries.h"
#include "platform/text/case_folding.h"

namespace paddock::packs {
namespace {

constexpr std::string_view kPictureExtension = ".jpg";

// A failure of the car folder's disk: it ends the writing of the whole drop.
struct WriteFailed {
  std::string message;
};

// One car and the picture that goes with it: both become visible together, the car first.
struct Unit {
  std::string carId;
  std::string carWhere;
  std::string carName;
  std::optional<std::string> pictureId;  // while the picture is still to come
  std::string pictureName;
  std::uint64_t bytes = 0;
  std::unique_ptr<platform::NewFile> car;
  std::unique_ptr<platform::NewFile> picture;
  bool done = false;  // complete (waiting to be made durable and named) or abandoned
  bool named = false;
  // The refusal that left the car out: its own, or one of the archive or path it lies in.
  std::optional<Refusal> refusedBy;
};

// A JPEG picture begins with its start-of-image marker; anything else under a ".jpg" name would
// only bring the error box each time the car is clicked.
constexpr std::string_view kJpegStart = "\xFF\xD8";

bool nameIsFree(const platform::FolderIndex& index, const std::string& stem) {
  for (std::string_view extension : {kActiveExtension, kInactiveExtension, kPictureExtension}) {
    if (index.find(stem + std::string(extension))) {
      return false;
    }
  }
  return true;
}

// A step that writes into the car folder: its failure ends the drop, in English words.
template <typename Step>
auto writing(Step step) {
  try {
    return step();
  } catch (const platform::ProgramError& error) {
    throw WriteFailed{writeFailureCause(error)};
  }
}

class Installer : public PackVisitor {
 public:
  Installer(platform::FolderIndex& index, PackProgress* progress, InstallReport& report)
      : index_(index), progress_(progress), report_(report) {
    for (const Refusal& refusal : report.refusals) {
      reported_.emplace(refusal.id, refusal.reason, refusal.where);
    }
  }

  void add(Unit unit) {
    std::size_t at = units_.size();
    unitsById_[unit.carId] = at;
    if (unit.pictureId) {
      unitsById_[*unit.pictureId] = at;
    }
    bytesToWrite_ += unit.bytes;
    units_.push_back(std::move(unit));
  }

  std::uint64_t bytesToWrite() const { return bytesToWrite_; }

  void entry(const PackEntry& entry, EntryContent& content) override {
    auto found = unitsById_.find(entry.id);
    if (found == unitsById_.end() || units_[found->second].done) {
      return;
    }
    Unit& unit = units_[found->second];
    bool isCar = entry.id == unit.carId;
    std::unique_ptr<platform::NewFile> file = write(unit.carName, content, !isCar);
    (isCar ? unit.car : unit.picture) = std::move(file);
    if (!isCar) {
      unit.pictureId.reset();
    }
    if (unit.car && !unit.pictureId) {
      complete(unit);
    }
  }

  // The walk refuses again what the plan refused already: the player hears of it once, and the
  // plan has left out its cars and pictures. A pack of 100,000 refused entries must not compare
  // each with every other.
  void refused(const Refusal& refusal) override {
    if (!reported_.emplace(refusal.id, refusal.reason, refusal.where).second) {
      return;
    }
    report_.refusals.push_back(refusal);
    for (Unit& unit : units_) {
      if (unit.done) {
        continue;
      }
      if (unit.pictureId && idWithin(*unit.pictureId, refusal.id) &&
          !idWithin(unit.carId, refusal.id)) {
        // A refused picture leaves its car to go in without one.
        unit.pictureId.reset();
        unit.picture.reset();
        if (unit.car) {
          complete(unit);
        }
      } else if (idWithin(unit.carId, refusal.id)) {
        abandon(unit);
        unit.refusedBy = refusal;
      }
    }
  }

  bool cancelRequested() override { return progress_ != nullptr && progress_->cancelRequested(); }

  // After the walk: a car whose picture never came goes in without it.
  void finish() {
    for (Unit& unit : units_) {
      if (!unit.done && unit.car) {
        unit.picture.reset();
        complete(unit);
      }
    }
    settle();
  }

  // The complete cars still waiting are made durable together and named: a car completed
  // before the walk stopped stays, as if each had been settled on its own. When a file cannot
  // be made durable, the cars before it are named and the writing stops.
  void settle() {
    std::vector<platform::NewFile*> files;
    for (std::size_t at : waiting_) {
      files.push_back(units_[at].car.get());
      if (units_[at].picture) {
        files.push_back(units_[at].picture.get());
      }
    }
    std::optional<WriteFailed> failure;
    try {
      platform::NewFile::finishTogether(files);
    } catch (const platform::ProgramError& error) {
      failure = WriteFailed{writeFailureCause(error)};
    }
    std::size_t named = 0;
    for (std::size_t at : waiting_) {
      Unit& unit = units_[at];
      if (!unit.car->finished() || (unit.picture && !unit.picture->finished())) {
        break;
      }
      giveNames(unit);
      ++named;
    }
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(named));
    waitingBytes_ = 0;
    for (std::size_t at : waiting_) {
      waitingBytes_ += units_[at].bytes;
    }
    if (failure) {
      throw *failure;
    }
  }

  // Every car of the review that did not go in is named with its reason: one that a refusal of
  // its archive or path left out on a line of its own, one that the writing never reached
  // among those not written.
  void reportUnwritten() {
    for (const Unit& unit : units_) {
      if (unit.named) {
        continue;
      }
      if (!unit.refusedBy) {
        report_.notWritten.push_back(unit.carWhere);
      } else if (unit.refusedBy->id != unit.carId) {
        report_.refusals.push_back({unit.carWhere, unit.refusedBy->reason, "", unit.carId});
      }
    }
  }

  // Each car of the review is refused with the whole drop.
  void refuseAll(const Refusal& refusal) {
    report_.refusals.push_back(refusal);
    for (Unit& unit : units_) {
      unit.refusedBy = refusal;
    }
    reportUnwritten();
  }

  // What is not named yet, waiting or not complete, is removed with its unnamed files.
  void abandonAll() {
    for (std::size_t at : waiting_) {
      units_[at].car.reset();
      units_[at].picture.reset();
    }
    waiting_.clear();
    for (Unit& unit : units_) {
      if (!unit.done) {
        abandon(unit);
      }
    }
  }

 private:
  // Only a failure of the car folder's disk ends the drop; one of reading the pack refuses the
  // entry (the walk's own refusal).
  std::unique_ptr<platform::NewFile> write(const std::string& carName, EntryContent& content,
                                           bool picture) {
    std::unique_ptr<platform::NewFile> file =
        writing([&] { return std::make_unique<platform::NewFile>(index_.folder()); });
    report(carName);
    std::string head;
    for (std::span<const char> piece = content.next(); !piece.empty(); piece = content.next()) {
      if (picture && head.size() < kJpegStart.size()) {
        head.append(piece.data(), std::min(piece.size(), kJpegStart.size() - head.size()));
        if (!kJpegStart.starts_with(head)) {
          throw EntryRefused{Reason::NotAJpegPicture};
        }
      }
      writing([&] {
        file->write(std::string_view(piece.data(), piece.size()));
        return 0;
      });
      bytesDone_ += piece.size();
      report(carName);
    }
    // An empty picture shows nothing and harms nothing; a single byte is no picture.
    if (picture && head.size() == 1) {
      throw EntryRefused{Reason::NotAJpegPicture};
    }
    return file;
  }

  void report(const std::string& carName) {
    if (progress_ != nullptr) {
      progress_->writing(carName, completed_, units_.size(), bytesDone_, bytesToWrite_);
    }
  }

  // Both files are written: the car waits to be made durable with the next ones.
  void complete(Unit& unit) {
    unit.done = true;
    ++completed_;
    waiting_.push_back(static_cast<std::size_t>(&unit - units_.data()));
    waitingBytes_ += unit.bytes;
    if (waiting_.size() >= kCarsSyncedTogether || waitingBytes_ >= kBytesSyncedTogether) {
      settle();
    }
  }

  // A file that took the car's name meanwhile (another program) keeps it; an existing picture
  // is never replaced: the new one is dropped. A name the file system refuses for any other
  // reason is reported with the system's cause. The index learns each name given, so that the
  // window's re-read afterwards confirms the folder instead of indexing it afresh.
  void giveNames(Unit& unit) {
    try {
      if (unit.car->giveName(unit.carName)) {
        unit.named = true;
        index_.noteFileCame(unit.carName);
        report_.installed.push_back(unit.carName);
        report_.installedFrom.push_back(unit.carWhere);
        givePictureName(unit);
      } else {
        Refusal refusal{unit.carName, Reason::NameTakenMeanwhile, "", unit.carId};
        report_.refusals.push_back(refusal);
        unit.refusedBy = refusal;
      }
    } catch (const platform::ProgramError& error) {
      Refusal refusal{unit.carName, Reason::NameRefused, writeFailureCause(error), unit.carId};
      report_.refusals.push_back(refusal);
      unit.refusedBy = refusal;
    }
    unit.car.reset();
    unit.picture.reset();
  }

  // The car went in: a picture that cannot have its name is left out, as one whose name is
  // taken.
  void givePictureName(Unit& unit) {
    if (!unit.picture) {
      return;
    }
    try {
      if (unit.picture->giveName(unit.pictureName)) {
        index_.noteFileCame(unit.pictureName);
        report_.installedPictures.push_back(unit.pictureName);
      }
    } catch (const platform::ProgramError&) {
    }
  }

  static void abandon(Unit& unit) {
    unit.done = true;
    unit.car.reset();
    unit.picture.reset();
  }

  platform::FolderIndex& index_;
  PackProgress* progress_;
  InstallReport& report_;
  std::set<std::tuple<std::string, Reason, std::string>> reported_;  // id, reason, where
  std::vector<Unit> units_;
  std::map<std::string, std::size_t> unitsById_;
  std::uint64_t bytesToWrite_ = 0;
  std::uint64_t bytesDone_ = 0;
  std::size_t completed_ = 0;
  // The complete units not yet durable, in the order written, and their bytes.
  std::vector<std::size_t> waiting_;
  std::uint64_t waitingBytes_ = 0;
};

// The units to write, names chosen: taken names under free ones when the player chose so.
void planUnits(const PackPlan& plan, ConflictChoice choice, const platform::FolderIndex& index,
               Installer& installer, InstallReport& report) {
  std::vector<std::string> stemsUsed;
  const platform::NameLimit nameLimit(index.folder());
  for (const PlannedCar& car : plan.cars) {
    if (car.group == CarGroup::Install) {
      stemsUsed.push_back(platform::foldedName(car.stem));
    }
  }
  for (const PlannedCar& car : plan.cars) {
    if (car.group == CarGroup::Identical) {
      report.identical.push_back(car);
      continue;
    }
    std::string stem = car.stem;
    if (car.group == CarGroup::NameTaken) {
      if (choice == ConflictChoice::Skip) {
        report.skipped.push_back(car);
        continue;
      }
      stem = freeStem(car.stem, index, stemsUsed);
      stemsUsed.push_back(platform::foldedName(stem));
      if (!nameLimit.fits(stem + std::string(extensionFor(plan.state)))) {
        report.refusals.push_back({car.where, Reason::NameTooLong, "", car.id});
        continue;
      }
    }
    Unit unit;
    unit.carId = car.id;
    unit.carWhere = car.where;
    unit.carName = stem + std::string(extensionFor(plan.state));
    unit.bytes = car.size;
    std::string pictureName = stem + std::string(kPictureExtension);
    if (car.picture && !index.find(pictureName)) {
      unit.pictureId = car.picture->id;
      unit.pictureName = pictureName;
      unit.bytes += car.picture->size.value_or(0);
    }
    installer.add(std::move(unit));
  }
}

// The cars complete when the writing stopped stay; the rest goes.
void settleCompleted(Installer& installer, InstallReport& report) {
  try {
    installer.settle();
  } catch (const WriteFailed& failure) {
    if (report.stoppedBy.empty()) {
      report.stoppedBy = failure.message;
    }
  }
  installer.abandonAll();
}

}  // namespace

std::string freeStem(const std::string& stem, const platform::FolderIndex& index,
                     const std::vector<std::string>& taken) {
  for (unsigned number = 2;; ++number) {
    std::string candidate = stem + " (" + std::to_string(number) + ")";
    if (nameIsFree(index, candidate) &&
        std::find(taken.begin(), taken.end(), platform::foldedName(candidate)) == taken.end()) {
      return candidate;
    }
  }
}

InstallReport installPlan(const PackPlan& plan, ConflictChoice choice,
                          const std::vector<std::string>& paths, platform::FolderIndex& index,
                          PackProgress* progress) {
  InstallReport report;
  report.refusals = plan.refusals;
  // Free names are chosen against the folder as it is now; a folder of 100,000 cars that has
  // not changed since the review read it is not read again. Either way the rename that never
  // replaces guards every name.
  index.rereadIfChanged();
  platform::removeLeftoverTemporaries(index);
  Installer installer(index, progress, report);
  planUnits(plan, choice, index, installer, report);
  std::optional<std::uint64_t> free = platform::freeDiskBytes(index.folder());
  if (installer.bytesToWrite() > 0 && free && *free < installer.bytesToWrite() + kFreeSpaceKept) {
    installer.refuseAll({droppedNames(paths), Reason::DiskTooFull, "", ""});
    return report;
  }
  try {
    walkDrop(paths, installer);
    installer.finish();
  } catch (const WalkCancelled&) {
    report.cancelled = true;
    settleCompleted(installer, report);
  } catch (const WriteFailed& failure) {
    report.stoppedBy = failure.message;
    settleCompleted(installer, report);
  }
  installer.reportUnwritten();
  return report;
}

}  // namespace paddock::packs
