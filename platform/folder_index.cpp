#include "platform/folder_index.h"

#include <algorithm>
#include <utility>

#include "platform/case_folding.h"
#include "platform/file_names.h"
#include "platform/file_system.h"
#include "platform/folder_scan.h"

namespace platform {

FolderIndex::FolderIndex(std::string folder) : folder_(std::move(folder)) {
  for (FolderEntry& entry : scanFolder(folder_)) {
    add(std::move(entry));
  }
}

void FolderIndex::add(FolderEntry entry) {
  byFoldedName_[foldedName(entry.name)].push_back(entries_.size());
  entries_.push_back(std::move(entry));
}

void FolderIndex::remove(const std::string& name) {
  auto bucket = byFoldedName_.find(foldedName(name));
  if (bucket == byFoldedName_.end()) {
    return;
  }
  auto& slots = bucket->second;
  for (auto it = slots.begin(); it != slots.end(); ++it) {
    if (entries_[*it].name == name) {
      // The entry stays in entries_ as a tombstone; only the lookup forgets it.
      entries_[*it].kind = EntryKind::Other;
      entries_[*it].name.clear();
      slots.erase(it);
      break;
    }
  }
  if (slots.empty()) {
    byFoldedName_.erase(bucket);
  }
}

std::optional<FolderEntry> FolderIndex::find(std::string_view name) const {
  auto bucket = byFoldedName_.find(foldedName(name));
  if (bucket == byFoldedName_.end()) {
    return std::nullopt;
  }
  for (std::size_t slot : bucket->second) {
    if (entries_[slot].name == name) {
      return entries_[slot];
    }
  }
  return entries_[bucket->second.front()];
}

bool FolderIndex::fileExists(std::string_view name) const {
  std::optional<FolderEntry> entry = find(name);
  return entry && entry->kind == EntryKind::File;
}

std::vector<std::string> FolderIndex::list(std::string_view mask) const {
  std::string foldedMask = foldedName(mask);
  std::vector<std::pair<std::string, std::string>> keyed;  // folded key, name
  for (const auto& [key, slots] : byFoldedName_) {
    for (std::size_t slot : slots) {
      const FolderEntry& entry = entries_[slot];
      if (entry.kind != EntryKind::File || entry.name.front() == '.' ||
          !foldedMatchesMask(key, foldedMask)) {
        continue;
      }
      keyed.emplace_back(key, entry.name);
    }
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::string> names;
  names.reserve(keyed.size());
  for (auto& pair : keyed) {
    names.push_back(std::move(pair.second));
  }
  return names;
}

bool FolderIndex::renameFile(std::string_view from, std::string_view to) {
  std::optional<FolderEntry> source = find(from);
  if (!source || source->kind != EntryKind::File || find(to)) {
    return false;
  }
  if (!renameNoReplace(joinPath(folder_, source->name), joinPath(folder_, to))) {
    return false;
  }
  remove(source->name);
  add({std::string(to), EntryKind::File});
  return true;
}

}  // namespace platform
