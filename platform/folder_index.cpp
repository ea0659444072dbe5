#include "platform/folder_index.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "platform/case_folding.h"
#include "platform/file_names.h"
#include "platform/file_system.h"

namespace platform {

FolderIndex::FolderIndex(std::string folder) : folder_(std::move(folder)) {
  entries_ = scanFolder(folder_);
  keys_.reserve(entries_.size());
  for (const FolderEntry& entry : entries_) {
    keys_.push_back(foldedName(entry.name));
  }
}

const FolderIndex::Slots* FolderIndex::slotsFor(const std::string& key) const {
  if (!indexed_) {
    byKey_.reserve(entries_.size());
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
      byKey_[keys_[slot]].push_back(slot);
    }
    indexed_ = true;
  }
  auto bucket = byKey_.find(key);
  return bucket == byKey_.end() ? nullptr : &bucket->second;
}

void FolderIndex::add(FolderEntry entry) {
  auto slot = static_cast<std::uint32_t>(entries_.size());
  keys_.push_back(foldedName(entry.name));
  entries_.push_back(std::move(entry));
  if (indexed_) {
    byKey_[keys_.back()].push_back(slot);
  }
}

void FolderIndex::forget(std::uint32_t slot) {
  if (indexed_) {
    auto bucket = byKey_.find(keys_[slot]);
    std::erase(bucket->second, slot);
    if (bucket->second.empty()) {
      byKey_.erase(bucket);
    }
  }
  entries_[slot].kind = EntryKind::Other;
  entries_[slot].name.clear();
  keys_[slot].clear();
}

std::optional<FolderEntry> FolderIndex::find(std::string_view name) const {
  const Slots* slots = slotsFor(foldedName(name));
  if (slots == nullptr) {
    return std::nullopt;
  }
  for (std::uint32_t slot : *slots) {
    if (entries_[slot].name == name) {
      return entries_[slot];
    }
  }
  return entries_[slots->front()];
}

bool FolderIndex::fileExists(std::string_view name) const {
  std::optional<FolderEntry> entry = find(name);
  return entry && entry->kind == EntryKind::File;
}

std::vector<std::string> FolderIndex::list(std::string_view mask) const {
  std::string foldedMask = foldedName(mask);
  std::vector<std::uint32_t> matching;
  for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
    const FolderEntry& entry = entries_[slot];
    if (entry.kind == EntryKind::File && entry.name.front() != '.' &&
        foldedMatchesMask(keys_[slot], foldedMask)) {
      matching.push_back(slot);
    }
  }
  std::sort(matching.begin(), matching.end(), [this](std::uint32_t a, std::uint32_t b) {
    int order = keys_[a].compare(keys_[b]);
    return order != 0 ? order < 0 : entries_[a].name < entries_[b].name;
  });
  std::vector<std::string> names;
  names.reserve(matching.size());
  for (std::uint32_t slot : matching) {
    names.push_back(entries_[slot].name);
  }
  return names;
}

bool FolderIndex::renameFile(std::string_view from, std::string_view to) {
  const Slots* sources = slotsFor(foldedName(from));
  if (sources == nullptr || find(to)) {
    return false;
  }
  std::uint32_t source = sources->front();
  for (std::uint32_t slot : *sources) {
    if (entries_[slot].name == from) {
      source = slot;
    }
  }
  if (entries_[source].kind != EntryKind::File ||
      !renameNoReplace(joinPath(folder_, entries_[source].name), joinPath(folder_, to))) {
    return false;
  }
  forget(source);
  add({std::string(to), EntryKind::File});
  return true;
}

}  // namespace platform
