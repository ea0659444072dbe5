#include "platform/folder_index.h"

#include <algorithm>
#include <utility>

#include "platform/case_folding.h"
#include "platform/file_names.h"
#include "platform/file_system.h"

namespace platform {

// Collects a scan into one buffer; views into it are taken once the buffer is complete.
class FolderIndex::Builder : public FolderVisitor {
 public:
  explicit Builder(std::string& text) : text_(text) {}

  // Reserving once spares the page faults of a buffer that doubles its way up, which cost more
  // than the scan itself on large folders. Each entry takes at least 12 bytes of the folder and
  // about twice its name length here (name and key); untouched reserve costs nothing.
  void expectBytes(std::size_t bytes) override {
    constexpr std::size_t kLargestReserve = std::size_t{64} << 20;
    bytes = std::min(bytes, kLargestReserve);
    text_.reserve(2 * bytes);
    spans_.reserve(bytes / 12);
  }

  void visit(std::string_view name, EntryKind kind, bool hidden) override {
    std::size_t nameAt = text_.size();
    text_ += name;
    std::size_t keyAt = text_.size();
    appendFoldedName(text_, name);
    spans_.push_back({nameAt, keyAt, text_.size(), kind, hidden});
  }

  std::vector<Slot> slots() const {
    std::string_view text = text_;
    std::vector<Slot> slots;
    slots.reserve(spans_.size());
    for (const Span& span : spans_) {
      slots.push_back({text.substr(span.nameAt, span.keyAt - span.nameAt),
                       text.substr(span.keyAt, span.end - span.keyAt), span.kind, span.hidden});
    }
    return slots;
  }

 private:
  struct Span {
    std::size_t nameAt, keyAt, end;
    EntryKind kind;
    bool hidden;
  };
  std::string& text_;
  std::vector<Span> spans_;
};

FolderIndex::FolderIndex(std::string folder) : folder_(std::move(folder)) {
  Builder builder(scanned_);
  scanFolder(folder_, builder);
  slots_ = builder.slots();
}

void FolderIndex::buildLookup() const {
  if (lookupBuilt_) {
    return;
  }
  firstWithKey_.reserve(slots_.size());
  nextWithKey_.assign(slots_.size(), kNone);
  // Walking backwards leaves each chain in scan order.
  for (std::uint32_t slot = static_cast<std::uint32_t>(slots_.size()); slot-- > 0;) {
    if (slots_[slot].kind == EntryKind::Other && slots_[slot].name.empty()) {
      continue;
    }
    auto [it, inserted] = firstWithKey_.try_emplace(slots_[slot].key, slot);
    if (!inserted) {
      nextWithKey_[slot] = std::exchange(it->second, slot);
    }
  }
  lookupBuilt_ = true;
}

std::uint32_t FolderIndex::slotOf(std::string_view name) const {
  buildLookup();
  auto first = firstWithKey_.find(foldedName(name));
  if (first == firstWithKey_.end()) {
    return kNone;
  }
  for (std::uint32_t slot = first->second; slot != kNone; slot = nextWithKey_[slot]) {
    if (slots_[slot].name == name) {
      return slot;
    }
  }
  return first->second;
}

void FolderIndex::add(std::string_view name, EntryKind kind, bool hidden) {
  std::string& text = added_.emplace_back(name);
  appendFoldedName(text, name);
  std::string_view view = text;
  auto slot = static_cast<std::uint32_t>(slots_.size());
  slots_.push_back({view.substr(0, name.size()), view.substr(name.size()), kind, hidden});
  if (lookupBuilt_) {
    auto [it, inserted] = firstWithKey_.try_emplace(slots_.back().key, slot);
    nextWithKey_.push_back(inserted ? kNone : std::exchange(it->second, slot));
  }
}

void FolderIndex::forget(std::uint32_t slot) {
  auto first = firstWithKey_.find(slots_[slot].key);
  if (first->second == slot) {
    if (nextWithKey_[slot] == kNone) {
      firstWithKey_.erase(first);
    } else {
      first->second = nextWithKey_[slot];
    }
  } else {
    std::uint32_t previous = first->second;
    while (nextWithKey_[previous] != slot) {
      previous = nextWithKey_[previous];
    }
    nextWithKey_[previous] = nextWithKey_[slot];
  }
  slots_[slot] = {{}, {}, EntryKind::Other, false};
}

std::optional<FolderEntry> FolderIndex::find(std::string_view name) const {
  std::uint32_t slot = slotOf(name);
  if (slot == kNone) {
    return std::nullopt;
  }
  return FolderEntry{std::string(slots_[slot].name), slots_[slot].kind};
}

bool FolderIndex::fileExists(std::string_view name) const {
  std::uint32_t slot = slotOf(name);
  return slot != kNone && slots_[slot].kind == EntryKind::File;
}

std::vector<std::string> FolderIndex::list(std::string_view mask) const {
  std::string foldedMask = foldedName(mask);
  std::vector<const Slot*> matching;
  for (const Slot& slot : slots_) {
    if (slot.kind == EntryKind::File && !slot.hidden && foldedMatchesMask(slot.key, foldedMask)) {
      matching.push_back(&slot);
    }
  }
  std::sort(matching.begin(), matching.end(), [](const Slot* a, const Slot* b) {
    int order = a->key.compare(b->key);
    return order != 0 ? order < 0 : a->name < b->name;
  });
  std::vector<std::string> names;
  names.reserve(matching.size());
  for (const Slot* slot : matching) {
    names.emplace_back(slot->name);
  }
  return names;
}

bool FolderIndex::renameFile(std::string_view from, std::string_view to) {
  std::uint32_t source = slotOf(from);
  if (source == kNone || slots_[source].kind != EntryKind::File || slotOf(to) != kNone) {
    return false;
  }
  if (!renameNoReplace(joinPath(folder_, slots_[source].name), joinPath(folder_, to))) {
    return false;
  }
  bool hidden = hiddenAfterRename(slots_[source].hidden, to);
  forget(source);
  add(to, EntryKind::File, hidden);
  return true;
}

}  // namespace platform
