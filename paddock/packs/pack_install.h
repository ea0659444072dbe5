// Writing a reviewed plan into the car folder: each car and its picture through a new file that
// no listing shows, made durable, then named only where no file of that name exists. What is not
// complete when the walk fails, the disk fills or the player cancels is removed again; cars
// completed before stay.
#pragma once

#include <string>
#include <vector>

#include "paddock/packs/car_replacement.h"
#include "paddock/packs/pack_plan.h"
#include "paddock/packs/pack_progress.h"
#include "paddock/packs/refusal.h"
#include "platform/index/folder_index.h"

namespace paddock::packs {

// What becomes of the cars whose name is taken by other bytes.
enum class ConflictChoice { Skip, FreeName };

struct InstallReport {
  std::vector<std::string> installed;  // the cars' names in the car folder, in the order written
  std::vector<std::string> installedFrom;  // where in the drop each came from, for the player
  // The pictures the install gave a name beside their cars (a picture of the name already there
  // is never replaced, and none of these); filled by the reviewed install.
  std::vector<std::string> installedPictures;
  std::vector<PlannedCar> identical;  // nothing to do
  std::vector<PlannedCar> skipped;    // their name was taken
  std::vector<PlannedCar> leftOut;    // unchecked in the review
  std::vector<Replacement> replaced;  // cars installed in the place of older ones
  // The plan's and those the writing found; a car that a refusal of its archive left out is
  // named on a line of its own.
  std::vector<Refusal> refusals;
  bool cancelled = false;
  // The failure that ended the writing early, in English words ("the disk is full"), or empty.
  std::string stoppedBy;
  // Where in the drop the cars are that the cancel or the failure left unwritten.
  std::vector<std::string> notWritten;
};

// Writes the plan's cars from the same dropped paths into the car folder of index. Free names
// ("Falcon-R (2).cat") are chosen against index, which is read again first when the folder
// changed since it was read.
InstallReport installPlan(const PackPlan& plan, ConflictChoice choice,
                          const std::vector<std::string>& paths, platform::FolderIndex& index,
                          PackProgress* progress = nullptr);

// The first name "stem (2)", "stem (3)" ... whose car in either state and whose picture are
// free in index and not among taken (folded stems the same drop uses).
std::string freeStem(const std::string& stem, const platform::FolderIndex& index,
                     const std::vector<std::string>& taken);

}  // namespace paddock::packs
