#include "platform/folder_index.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

#include "platform/case_folding.h"
#include "platform/file_names.h"
#include "platform/file_system.h"

namespace platform {
namespace {

std::uint16_t sizeOfPart(std::size_t size) {
  // File systems cap names far below this; a longer one would be cut short without the check.
  if (size > UINT16_MAX) {
    throw std::length_error("file name too long for the folder index");
  }
  return static_cast<std::uint16_t>(size);
}

}  // namespace

// Appends each scanned entry's name and key to the index's text and records its slot.
class FolderIndex::Builder : public FolderVisitor {
 public:
  explicit Builder(FolderIndex& index) : index_(index) {}

  // Reserving once spares the page faults of buffers that double their way up, which cost
  // more than the scan itself on large folders. Each entry takes at least 12 bytes of the
  // folder and about twice its name length here (name and key); untouched reserve costs
  // nothing.
  void expectBytes(std::size_t bytes) override {
    constexpr std::size_t kLargestReserve = std::size_t{64} << 20;
    bytes = std::min(bytes, kLargestReserve);
    index_.text_.reserve(2 * bytes);
    index_.slots_.reserve(bytes / 12);
  }

  void visit(std::string_view name, EntryKind kind, bool hidden) override {
    index_.add(name, kind, hidden);
  }

 private:
  FolderIndex& index_;
};

FolderIndex::FolderIndex(std::string folder) : folder_(std::move(folder)) {
  Builder builder(*this);
  scanFolder(folder_, builder);
}

void FolderIndex::add(std::string_view name, EntryKind kind, bool hidden) {
  std::size_t at = text_.size();
  text_ += name;
  appendFoldedName(text_, name);
  auto slot = static_cast<std::uint32_t>(slots_.size());
  slots_.push_back(
      {at, sizeOfPart(name.size()), sizeOfPart(text_.size() - at - name.size()), kind, hidden});
  if (buckets_.empty()) {
    return;
  }
  // A new name goes first in the chain of its key.
  std::size_t bucket = bucketFor(keyOf(slots_.back()));
  nextWithKey_.push_back(std::exchange(buckets_[bucket], slot));
}

void FolderIndex::buildLookup() const {
  if (!buckets_.empty()) {
    return;
  }
  // At most half full, and it stays so: a rename forgets one name before it adds one, so the
  // table never holds more keys than it was built with. Probes stay short and always end.
  std::size_t size = 16;
  while (size < 2 * slots_.size()) {
    size *= 2;
  }
  buckets_.assign(size, kNone);
  nextWithKey_.assign(slots_.size(), kNone);
  // Walking backwards leaves each chain in scan order.
  for (std::uint32_t slot = static_cast<std::uint32_t>(slots_.size()); slot-- > 0;) {
    if (isTombstone(slots_[slot])) {
      continue;
    }
    nextWithKey_[slot] = std::exchange(buckets_[bucketFor(keyOf(slots_[slot]))], slot);
  }
}

std::size_t FolderIndex::homeBucket(std::string_view key) const {
  return std::hash<std::string_view>{}(key) & (buckets_.size() - 1);
}

// The bucket holding key's chain, or the empty bucket where that chain would begin.
std::size_t FolderIndex::bucketFor(std::string_view key) const {
  std::size_t mask = buckets_.size() - 1;
  for (std::size_t bucket = homeBucket(key);; bucket = (bucket + 1) & mask) {
    if (buckets_[bucket] == kNone || keyOf(slots_[buckets_[bucket]]) == key) {
      return bucket;
    }
  }
}

// Empties a bucket and moves later entries of its probe run back, so that every key stays
// reachable from its home bucket without gaps.
void FolderIndex::clearBucket(std::size_t hole) {
  std::size_t mask = buckets_.size() - 1;
  for (std::size_t next = (hole + 1) & mask; buckets_[next] != kNone; next = (next + 1) & mask) {
    std::size_t home = homeBucket(keyOf(slots_[buckets_[next]]));
    if (((next - hole) & mask) <= ((next - home) & mask)) {
      buckets_[hole] = buckets_[next];
      hole = next;
    }
  }
  buckets_[hole] = kNone;
}

std::uint32_t FolderIndex::slotOf(std::string_view name) const {
  std::uint32_t slot = listedSlotOf(name);
  if (slot != kNone) {
    return slot;
  }
  // A name that no listed entry spells can still reach a file through the system's own lookup
  // (on Windows "a.car " and an 8.3 short name find "a.car" and the long name): it means that
  // file here too, as it would to any other program.
  std::string stored = systemLookupName(folder_, name);
  return stored.empty() || stored == name ? kNone : listedSlotOf(stored);
}

std::uint32_t FolderIndex::listedSlotOf(std::string_view name) const {
  buildLookup();
  std::uint32_t first = buckets_[bucketFor(foldedName(name))];
  for (std::uint32_t slot = first; slot != kNone; slot = nextWithKey_[slot]) {
    if (nameOf(slots_[slot]) == name) {
      return slot;
    }
  }
  return first;
}

void FolderIndex::forget(std::uint32_t slot) {
  std::size_t bucket = bucketFor(keyOf(slots_[slot]));
  if (buckets_[bucket] == slot) {
    if (nextWithKey_[slot] == kNone) {
      clearBucket(bucket);
    } else {
      buckets_[bucket] = nextWithKey_[slot];
    }
  } else {
    std::uint32_t previous = buckets_[bucket];
    while (nextWithKey_[previous] != slot) {
      previous = nextWithKey_[previous];
    }
    nextWithKey_[previous] = nextWithKey_[slot];
  }
  slots_[slot] = {0, 0, 0, EntryKind::Other, false};
}

std::optional<FolderEntry> FolderIndex::find(std::string_view name) const {
  std::uint32_t slot = slotOf(name);
  if (slot == kNone) {
    return std::nullopt;
  }
  return FolderEntry{std::string(nameOf(slots_[slot])), slots_[slot].kind};
}

bool FolderIndex::fileExists(std::string_view name) const {
  std::uint32_t slot = slotOf(name);
  return slot != kNone && slots_[slot].kind == EntryKind::File;
}

std::vector<std::string> FolderIndex::list(std::string_view mask) const {
  std::string foldedMask = foldedName(mask);
  std::vector<const Slot*> matching;
  for (const Slot& slot : slots_) {
    if (slot.kind == EntryKind::File && !slot.hidden &&
        foldedMatchesMask(keyOf(slot), foldedMask)) {
      matching.push_back(&slot);
    }
  }
  std::sort(matching.begin(), matching.end(), [this](const Slot* a, const Slot* b) {
    int order = keyOf(*a).compare(keyOf(*b));
    return order != 0 ? order < 0 : nameOf(*a) < nameOf(*b);
  });
  std::vector<std::string> names;
  names.reserve(matching.size());
  for (const Slot* slot : matching) {
    names.emplace_back(nameOf(*slot));
  }
  return names;
}

bool FolderIndex::renameFile(std::string_view from, std::string_view to) {
  std::uint32_t source = slotOf(from);
  if (source == kNone || slots_[source].kind != EntryKind::File || slotOf(to) != kNone) {
    return false;
  }
  if (!renameNoReplace(joinPath(folder_, nameOf(slots_[source])), joinPath(folder_, to))) {
    return false;
  }
  bool hidden = hiddenAfterRename(slots_[source].hidden, to);
  forget(source);
  add(to, EntryKind::File, hidden);
  return true;
}

}  // namespace platform
