// The walk over what a player drops: files, folders to any depth, archives and the archives in
// them, entry by entry, each car or picture handed to a visitor with its bytes to read as it
// comes. Every entry a pack may not hold is refused on the way, with its reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "paddock/packs/entry_content.h"
#include "paddock/packs/entry_names.h"
#include "paddock/packs/refusal.h"

namespace paddock::packs {

struct PackEntry {
  // The entry's place in the walk: the dropped path's number, then the entry's number within
  // each archive or folder on the way ("0/12/3"). The same drop walked again gives each entry
  // the same id; an id stands for everything within it.
  std::string id;
  std::string where;  // for the player, as UTF-8 text: "Falcon.zip: cars/Falcon-R.car"
  std::string name;   // the bare name, in the bytes the program keeps names in
  // A car and its picture meet by this key and their stems: the same folder of the same pack.
  std::string folderKey;
  EntryRole role;
  std::optional<std::uint64_t> size;  // as the archive's header or the file system says
};

class PackVisitor {
 public:
  // A car or a picture. Its content may be read, in part or whole, or not at all.
  virtual void entry(const PackEntry& entry, EntryContent& content) = 0;
  // An entry or archive that is not taken, with everything within it (by its id).
  virtual void refused(const Refusal& refusal) = 0;
  // Asked before every entry and every piece read; true ends the walk with WalkCancelled.
  virtual bool cancelRequested() { return false; }

 protected:
  ~PackVisitor() = default;
};

// Walks the dropped paths in their order. Raises WalkCancelled when the visitor asks for it;
// any other failure is a refusal of the path or entry it concerns, and the walk goes on.
void walkDrop(const std::vector<std::string>& paths, PackVisitor& visitor);

// Whether an id stands for the entry of id other or lies within it.
bool idWithin(std::string_view id, std::string_view other);

}  // namespace paddock::packs
