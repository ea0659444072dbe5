#include "platform/folder_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/case_folding.h"
#include "platform/file_error.h"
#include "platform/file_names.h"
#include "platform/file_system.h"

namespace platform {
namespace {

EntryKind kindOf(int folderFd, const dirent& entry) {
  if (entry.d_type == DT_REG) {
    return EntryKind::File;
  }
  if (entry.d_type == DT_DIR) {
    return EntryKind::Folder;
  }
  // Links and file systems without entry types: ask for what the name leads to.
  struct stat info {};
  if (fstatat(folderFd, entry.d_name, &info, 0) != 0) {
    return EntryKind::Other;
  }
  if (S_ISREG(info.st_mode)) {
    return EntryKind::File;
  }
  return S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

FolderIndex::FolderIndex(std::string folder) : folder_(std::move(folder)) {
  std::unique_ptr<DIR, DirCloser> dir(opendir(folder_.empty() ? "." : folder_.c_str()));
  if (!dir) {
    throw fileErrorFromErrno(errno);
  }
  int fd = dirfd(dir.get());
  while (const dirent* entry = readdir(dir.get())) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") {
      continue;
    }
    add({std::string(name), kindOf(fd, *entry)});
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
