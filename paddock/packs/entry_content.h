// The bytes of one entry of a pack, read piece by piece as the walk comes to it: no entry is
// ever held whole.
#pragma once

#include <cstddef>
#include <span>

namespace paddock::packs {

class EntryContent {
 public:
  // Up to buffer.size() bytes, 0 at the end. Raises EntryRefused for a limit the entry breaks,
  // ArchiveFailed when its archive cannot be read on, WalkCancelled when the player cancelled.
  virtual std::size_t read(std::span<char> buffer) = 0;

 protected:
  ~EntryContent() = default;
};

}  // namespace paddock::packs
