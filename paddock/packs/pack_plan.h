// What a drop holds, read once before anything is written, for the player's review: the cars
// to install, those already in the car folder with the same bytes, those whose name is taken,
// and everything refused with its reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "paddock/car_folder.h"
#include "paddock/packs/content_digest.h"
#include "paddock/packs/pack_progress.h"
#include "paddock/packs/pack_walk.h"
#include "paddock/packs/refusal.h"
#include "platform/index/folder_index.h"

namespace paddock::packs {

enum class CarGroup {
  Install,    // its name is free in both states
  Identical,  // the car folder holds a car of its name with the same bytes: nothing to do
  NameTaken,  // a car of its name, in either state and any case, holds other bytes
};
// A car of the drop whose bytes are those of an earlier car of the drop with its name is one car
// with it, wherever either comes from: Identical, and takenBy names the earlier one.

struct PackPicture {
  std::string id;
  std::optional<std::uint64_t> size;
};

struct PlannedCar {
  std::string id;
  std::string where;  // UTF-8 text for the player
  std::string stem;   // the bare name without its extension, in the program's bytes
  CarGroup group;
  std::uint64_t size;
  std::optional<PackPicture> picture;  // the pack's picture of the car
  // Identical and NameTaken: the car folder's file of that name as the folder spells it, or,
  // when takenByDropCar, where of the drop's car that has it.
  std::string takenBy;
  bool takenByDropCar = false;
};

struct PackPlan {
  CarState state = CarState::Inactive;  // the list dropped on: the state the cars are installed in
  std::vector<PlannedCar> cars;
  std::vector<Refusal> refusals;
  bool cancelled = false;

  std::size_t count(CarGroup group) const;
};

// What a review keeps of the entries its plan reads: each car's and picture's bytes as they are
// read, so that nothing of the pack needs reading twice.
class EntryKeeper {
 public:
  virtual void begin(const PackEntry& entry) = 0;
  virtual void piece(std::span<const char> bytes) = 0;
  // The entry begun last was read whole.
  virtual void end() = 0;
  // What lies within id is refused: what was kept of it goes, the entry begun last too.
  virtual void refused(std::string_view id) = 0;
  // The digest of the bytes kept of the entry id; nothing when none are kept.
  virtual std::optional<Digest> digest(const std::string& id) = 0;

 protected:
  ~EntryKeeper() = default;
};

// Reads the dropped paths for the car folder of index, whose cars are to be installed in
// state. Without a keeper only what decides the plan is read: the bytes of a car whose name is
// taken (to compare them) and of entries whose headers do not give their size. With one, every
// car and picture is read whole and handed to it.
PackPlan planDrop(const std::vector<std::string>& paths, const platform::FolderIndex& index,
                  CarState state, PackProgress* progress = nullptr, EntryKeeper* keeper = nullptr);

// The extension cars installed in this state get: ".cat" or ".car".
std::string_view extensionFor(CarState state);

// The names of what was dropped, for the player: "Falcon.zip, Viper-GT.car".
std::string droppedNames(const std::vector<std::string>& paths);

}  // namespace paddock::packs
