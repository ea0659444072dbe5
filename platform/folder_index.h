// One scan of a folder, indexed by names folded for case, so that lookups, listings and
// renames over thousands of names cost one folder read and no quadratic work.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
  // several match.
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

  struct Slot {
    std::string_view name;
    std::string_view key;  // the folded name
    EntryKind kind;
    bool hidden;
  };
  class Builder;

  std::uint32_t slotOf(std::string_view name) const;
  void buildLookup() const;
  void add(std::string_view name, EntryKind kind, bool hidden);
  void forget(std::uint32_t slot);

  std::string folder_;
  // Names and keys of the scan, back to back, so that ten thousand entries cost a handful of
  // allocations; names added by renames live in added_, whose elements never move.
  std::string scanned_;
  std::deque<std::string> added_;
  std::vector<Slot> slots_;  // a renamed-away entry stays as a tombstone of kind Other
  // Built on the first lookup only: a plain listing needs no hash table. Slots sharing a key
  // are chained through nextWithKey_.
  mutable std::unordered_map<std::string_view, std::uint32_t> firstWithKey_;
  mutable std::vector<std::uint32_t> nextWithKey_;
  mutable bool lookupBuilt_ = false;
};

}  // namespace platform
