// The bytes of one entry of a pack, read piece by piece as the walk comes to it: no entry is
// ever held whole.
#pragma once

#include <cstddef>
#include <span>

namespace paddock::packs {

class EntryContent {
 public:
  // The next piece of the entry, as large as its source hands it over and valid until the next
  // call; empty only at the end. Raises EntryRefused for a limit the entry breaks, ArchiveFailed
  // when its archive cannot be read on, WalkCancelled when the player cancelled.
  virtual std::span<const char> next() = 0;

 protected:
  ~EntryContent() = default;
};

}  // namespace paddock::packs
