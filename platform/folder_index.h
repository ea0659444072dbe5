// One scan of a folder, indexed by names folded for case, so that lookups, listings and
// renames over thousands of names cost one folder read and no quadratic work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folder_scan.h"

namespace platform {

class FolderIndex {
 public:
  // Reads the folder once. A folder that cannot be read raises its file error.
  explicit FolderIndex(std::string folder);

  FolderIndex(const FolderIndex&) = delete;
  FolderIndex& operator=(const FolderIndex&) = delete;

  const std::string& folder() const { return folder_; }

  // The entry whose name equals name without regard to case; the exact spelling wins where
  // several match. A name the system itself accepts for an entry spelled otherwise (on Windows
  // trailing blanks and dots, or an 8.3 short name) finds that entry, as it does everywhere
  // else on the system. The same holds for every lookup below.
  std::optional<FolderEntry> find(std::string_view name) const;

  // True when a file, not a folder, of that name exists.
  bool fileExists(std::string_view name) const;

  // The files matching mask, hidden files (see FolderVisitor) and folders left out, sorted by
  // name without regard to case.
  std::vector<std::string> list(std::string_view mask) const;

  // Renames the file from to to within the folder, never replacing anything: it fails when
  // from is no file or when to exists under any spelling. Keeps the index in step.
  bool renameFile(std::string_view from, std::string_view to);

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // An entry's name and folded key lie back to back in text_ from at on; offsets rather than
  // views, so that text_ may grow as renames add names.
  struct Slot {
    std::size_t at;
    std::uint16_t nameSize;
    std::uint16_t keySize;
    EntryKind kind;
    bool hidden;
  };
  class Builder;

  std::string_view nameOf(const Slot& slot) const {
    return {text_.data() + slot.at, slot.nameSize};
  }
  std::string_view keyOf(const Slot& slot) const {
    return {text_.data() + slot.at + slot.nameSize, slot.keySize};
  }
  bool isTombstone(const Slot& slot) const {
    return slot.kind == EntryKind::Other && slot.nameSize == 0;
  }

  // The slot an entry's name, or the system's own lookup of it, leads to.
  std::uint32_t slotOf(std::string_view name) const;
  // The slot of a listed entry equal to name without regard to case.
  std::uint32_t listedSlotOf(std::string_view name) const;
  void add(std::string_view name, EntryKind kind, bool hidden);
  void forget(std::uint32_t slot);

  // The lookup: an open-addressing table of the first slot of each key, probed linearly.
  void buildLookup() const;
  std::size_t homeBucket(std::string_view key) const;
  std::size_t bucketFor(std::string_view key) const;
  void clearBucket(std::size_t bucket);

  std::string folder_;
  // Names and keys of the scan and of renames, back to back, so that ten thousand entries cost
  // a handful of allocations.
  std::string text_;
  std::vector<Slot> slots_;  // a renamed-away entry stays as a tombstone of kind Other
  // Built on the first lookup only, and empty until then: a plain listing needs no table. Slots
  // sharing a key are chained through nextWithKey_, the table holding the first of each chain.
  mutable std::vector<std::uint32_t> buckets_;
  mutable std::vector<std::uint32_t> nextWithKey_;
};

}  // namespace platform
