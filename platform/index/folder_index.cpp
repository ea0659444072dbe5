#include "platform/index/folder_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "platform/text/case_folding.h"

namespace platform {
namespace {

// Bytes loaded from text as an unsigned number, the first byte most significant, so that
// numbers order as the bytes do.
template <typename Unsigned>
Unsigned bigEndianFrom(const char* bytes, std::size_t count) {
  unsigned char padded[sizeof(Unsigned)] = {};
  std::memcpy(padded, bytes, count);
  Unsigned value;
  std::memcpy(&value, padded, sizeof value);
  if constexpr (std::endian::native == std::endian::little) {
#if defined(__GNUC__) || defined(__clang__)
    if constexpr (sizeof value == 8) {
      value = __builtin_bswap64(value);
    } else {
      value = __builtin_bswap32(value);
    }
#else
    Unsigned swapped = 0;
    for (std::size_t i = 0; i < sizeof value; ++i) {
      swapped = static_cast<Unsigned>((swapped << 8) | ((value >> (8 * i)) & 0xFF));
    }
    value = swapped;
#endif
  }
  return value;
}

// Eight bytes of a key from `from` on, padded with zeros: keys hold no zero byte, so comparing
// prefixes orders keys as comparing their bytes does, up to a tie.
std::uint64_t prefixOf(std::string_view key, std::size_t from = 0) {
  std::size_t count = key.size() > from ? std::min<std::size_t>(8, key.size() - from) : 0;
  return count == 0 ? 0 : bigEndianFrom<std::uint64_t>(key.data() + from, count);
}

// The last bytes of a key (at most four), most significant first.
std::uint32_t tailOf(std::string_view key) {
  std::size_t count = std::min<std::size_t>(4, key.size());
  if (count == 0) {
    return 0;
  }
  // Right-aligned: a shorter key's bytes are the low ones.
  return bigEndianFrom<std::uint32_t>(key.data() + key.size() - count, count) >> (8 * (4 - count));
}

// A folded mask of the form "*.car": any name that ends in up to four given bytes.
struct SuffixMask {
  std::size_t size;
  std::uint32_t tail;
};

std::optional<SuffixMask> suffixMaskOf(std::string_view foldedMask) {
  if (foldedMask.size() < 2 || foldedMask.size() > 5 || foldedMask.front() != '*' ||
      foldedMask.find_first_of("*?", 1) != std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view suffix = foldedMask.substr(1);
  return SuffixMask{suffix.size(), tailOf(suffix)};
}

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
    index_.text_->reserve(2 * bytes);
    index_.slots_.reserve(bytes / 12);
  }

  void visit(std::string_view name, EntryKind kind, bool hidden) override {
    index_.add(name, kind, hidden);
  }

 private:
  FolderIndex& index_;
};

// Compares a new read of the folder, entry by entry, with what the index holds: the entries of
// the last scan come in the same order (a folder's order changes only where names come and go),
// and the names renames added may come anywhere.
class FolderIndex::Verifier : public FolderVisitor {
 public:
  explicit Verifier(const FolderIndex& index)
      : index_(index), addedSeen_(index.slots_.size() - index.scannedSlots_, false) {
    for (std::size_t slot = index.scannedSlots_; slot < index.slots_.size(); ++slot) {
      if (!index.isTombstone(index.slots_[slot])) {
        ++addedLeft_;
      }
    }
  }

  void visit(std::string_view name, EntryKind kind, bool hidden) override {
    if (differs_) {
      return;
    }
    skipTombstones();
    if (next_ < index_.scannedSlots_ && holds(next_, name, kind, hidden)) {
      ++next_;
      return;
    }
    if (addedLeft_ > 0) {
      std::uint32_t slot = index_.slotOf(name);
      if (slot != kNone && slot >= index_.scannedSlots_ && holds(slot, name, kind, hidden) &&
          !addedSeen_[slot - index_.scannedSlots_]) {
        addedSeen_[slot - index_.scannedSlots_] = true;
        --addedLeft_;
        return;
      }
    }
    differs_ = true;
  }

  bool sameAsIndex() {
    skipTombstones();
    return !differs_ && next_ == index_.scannedSlots_ && addedLeft_ == 0;
  }

 private:
  void skipTombstones() {
    while (next_ < index_.scannedSlots_ && index_.isTombstone(index_.slots_[next_])) {
      ++next_;
    }
  }

  bool holds(std::size_t slot, std::string_view name, EntryKind kind, bool hidden) const {
    const Slot& held = index_.slots_[slot];
    return held.kind == kind && held.hidden == hidden && index_.nameOf(held) == name;
  }

  const FolderIndex& index_;
  std::size_t next_ = 0;
  std::vector<bool> addedSeen_;
  std::size_t addedLeft_ = 0;
  bool differs_ = false;
};

FolderIndex::FolderIndex(std::string folder)
    : folder_(std::move(folder)),
      text_(std::make_shared<std::string>()),
      stamp_(folderStamp(folder_)) {
  Builder builder(*this);
  scanFolder(folder_, builder);
  scannedSlots_ = slots_.size();
}

bool FolderIndex::reread() {
  // Past a few thousand renames since the scan a fresh scan is the cheaper check, and it sheds
  // the tombstones.
  if (slots_.size() - scannedSlots_ <= scannedSlots_ / 16 + 64) {
    FolderStamp stamp = folderStamp(folder_);
    Verifier verifier(*this);
    scanFolder(folder_, verifier);
    if (verifier.sameAsIndex()) {
      stamp_ = stamp;
      return false;
    }
  }
  *this = FolderIndex(folder_);
  return true;
}

void FolderIndex::add(std::string_view name, EntryKind kind, bool hidden) {
  std::size_t at = text_->size();
  if (at > UINT32_MAX - 2 * (std::size_t{UINT16_MAX} + 1)) {
    throw std::length_error("folder too large for the folder index");
  }
  *text_ += name;
  appendFoldedName(*text_, name);
  auto slot = static_cast<std::uint32_t>(slots_.size());
  std::string_view key(text_->data() + at + name.size(), text_->size() - at - name.size());
  slots_.push_back({static_cast<std::uint32_t>(at),
                    sizeOfPart(name.size()),
                    sizeOfPart(key.size()),
                    kind,
                    hidden,
                    tailOf(key),
                    {prefixOf(key), prefixOf(key, 8)}});
  if (ordered_) {
    pending_.push_back(slot);
  }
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

// The table is built only for renames, which keep it in step. Until then a listed folder is
// searched in its sorted order: building the table would cost a window's first click on a car a
// pass over the whole folder, and a folder read afresh behind the program's back would cost the
// next click that again.
std::uint32_t FolderIndex::listedSlotOf(std::string_view name) const {
  std::string key = foldedName(name);
  if (buckets_.empty() && ordered_ && pending_.empty()) {
    return slotOfBySearch(name, key);
  }
  if (buckets_.empty() && lookupsWithoutTable_ < 4) {
    ++lookupsWithoutTable_;
    return slotOfByPass(name, key);
  }
  buildLookup();
  std::uint32_t first = buckets_[bucketFor(key)];
  for (std::uint32_t slot = first; slot != kNone; slot = nextWithKey_[slot]) {
    if (nameOf(slots_[slot]) == name) {
      return slot;
    }
  }
  return first;
}

std::uint32_t FolderIndex::slotOfByPass(std::string_view name, std::string_view key) const {
  std::array<std::uint64_t, 2> prefix{prefixOf(key), prefixOf(key, 8)};
  std::uint32_t first = kNone;
  for (std::uint32_t slot = 0; slot < slots_.size(); ++slot) {
    const Slot& candidate = slots_[slot];
    if (candidate.keySize != key.size() || candidate.keyPrefix != prefix ||
        isTombstone(candidate) || keyOf(candidate) != key) {
      continue;
    }
    if (nameOf(candidate) == name) {
      return slot;
    }
    if (first == kNone) {
      first = slot;
    }
  }
  return first;
}

// Among several spellings of the key the first scanned comes first, as in the table's chains.
std::uint32_t FolderIndex::slotOfBySearch(std::string_view name, std::string_view key) const {
  auto keyBelow = [this](std::uint32_t slot, std::string_view wanted) {
    return keyOf(slots_[slot]) < wanted;
  };
  std::uint32_t first = kNone;
  for (auto at = std::lower_bound(order_.begin(), order_.end(), key, keyBelow);
       at != order_.end() && keyOf(slots_[*at]) == key; ++at) {
    if (nameOf(slots_[*at]) == name) {
      return *at;
    }
    first = std::min(first, *at);
  }
  return first;
}

void FolderIndex::forget(std::uint32_t slot) {
  buildLookup();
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
  slots_[slot] = {0, 0, 0, EntryKind::Other, false, 0, {0, 0}};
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

bool FolderIndex::lessByKey(std::uint32_t a, std::uint32_t b) const {
  const Slot& first = slots_[a];
  const Slot& second = slots_[b];
  // Word by word: comparing the arrays as a whole goes through memcmp.
  if (first.keyPrefix[0] != second.keyPrefix[0]) {
    return first.keyPrefix[0] < second.keyPrefix[0];
  }
  if (first.keyPrefix[1] != second.keyPrefix[1]) {
    return first.keyPrefix[1] < second.keyPrefix[1];
  }
  return lessByKeyBeyondPrefix(first, second);
}

bool FolderIndex::lessByKeyBeyondPrefix(const Slot& first, const Slot& second) const {
  // Equal prefixes: the keys agree in their first sixteen bytes, or both end within them.
  std::size_t known = std::min<std::size_t>({16, first.keySize, second.keySize});
  int order = keyOf(first).substr(known).compare(keyOf(second).substr(known));
  return order != 0 ? order < 0 : nameOf(first) < nameOf(second);
}

void FolderIndex::mergePending() const {
  auto byKey = [this](std::uint32_t a, std::uint32_t b) { return lessByKey(a, b); };
  auto isGone = [this](std::uint32_t slot) { return isTombstone(slots_[slot]); };
  if (!ordered_) {
    order_.clear();
    order_.reserve(slots_.size());
    for (std::uint32_t slot = 0; slot < slots_.size(); ++slot) {
      if (!isGone(slot)) {
        order_.push_back(slot);
      }
    }
    std::sort(order_.begin(), order_.end(), byKey);
    ordered_ = true;
    return;
  }
  if (pending_.empty()) {
    return;
  }
  // A few names moved: one pass that drops the renamed-away and merges the newcomers, instead of
  // sorting the whole folder again.
  std::erase_if(pending_, isGone);
  std::sort(pending_.begin(), pending_.end(), byKey);
  std::vector<std::uint32_t> merged;
  merged.reserve(order_.size() + pending_.size());
  auto next = pending_.begin();
  for (std::uint32_t slot : order_) {
    if (isGone(slot)) {
      continue;
    }
    for (; next != pending_.end() && byKey(*next, slot); ++next) {
      merged.push_back(*next);
    }
    merged.push_back(slot);
  }
  merged.insert(merged.end(), next, pending_.end());
  order_.swap(merged);
  pending_.clear();
}

NameList FolderIndex::list(std::string_view mask, Hidden hidden) const {
  mergePending();
  std::string foldedMask = foldedName(mask);
  std::optional<SuffixMask> suffix = suffixMaskOf(foldedMask);
  std::uint32_t tailBits =
      suffix && suffix->size < 4 ? (std::uint32_t{1} << (8 * suffix->size)) - 1 : UINT32_MAX;
  std::vector<NameList::Entry> entries;
  for (std::uint32_t index : order_) {
    const Slot& slot = slots_[index];
    if (slot.kind != EntryKind::File || (slot.hidden && hidden == Hidden::LeftOut)) {
      continue;
    }
    bool matches = suffix
                       ? slot.keySize >= suffix->size && (slot.keyTail & tailBits) == suffix->tail
                       : foldedMatchesMask(keyOf(slot), foldedMask);
    if (matches) {
      entries.push_back({slot.at, slot.nameSize, slot.keySize});
    }
  }
  return NameList(text_, std::move(entries));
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

bool FolderIndex::noteFileGone(std::string_view name) {
  std::uint32_t slot = slotOf(name);
  if (slot == kNone || slots_[slot].kind != EntryKind::File) {
    return false;
  }
  forget(slot);
  return true;
}

void FolderIndex::noteFileCame(std::string_view name) {
  add(name, EntryKind::File, hiddenAfterRename(false, name));
}

}  // namespace platform
