// One scan of a folder, indexed by names folded for case, so that lookups, listings and
// renames over thousands of names cost one folder read and no quadratic work.
#pragma once

#include <cstdint>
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

  const std::string& folder() const { return folder_; }

  // The entry whose name equals name without regard to case; the exact spelling wins where
  // several match.
  std::optional<FolderEntry> find(std::string_view name) const;

  // True when a file, not a folder, of that name exists.
  bool fileExists(std::string_view name) const;

  // The files matching mask, hidden files (names beginning with ".") and folders left out,
  // sorted by name without regard to case.
  std::vector<std::string> list(std::string_view mask) const;

  // Renames the file from to to within the folder, never replacing anything: it fails when
  // from is no file or when to exists under any spelling. Keeps the index in step.
  bool renameFile(std::string_view from, std::string_view to);

 private:
  using Slots = std::vector<std::uint32_t>;

  const Slots* slotsFor(const std::string& key) const;
  void add(FolderEntry entry);
  void forget(std::uint32_t slot);

  std::string folder_;
  std::vector<FolderEntry> entries_;  // a renamed-away entry stays as a tombstone of kind Other
  std::vector<std::string> keys_;     // the folded name of each entry
  // Built on the first lookup only: a plain listing needs no hash table.
  mutable std::unordered_map<std::string, Slots> byKey_;
  mutable bool indexed_ = false;
};

}  // namespace platform
