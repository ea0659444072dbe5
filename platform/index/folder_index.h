// One scan of a folder, indexed by names folded for case, so that lookups, listings and
// renames over thousands of names cost one folder read and no quadratic work.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/folder_scan.h"
#include "platform/index/name_list.h"

namespace platform {

class FolderIndex {
 public:
  // Reads the folder once. A folder that cannot be read raises its file error.
  explicit FolderIndex(std::string folder);

  FolderIndex(const FolderIndex&) = delete;
  FolderIndex& operator=(const FolderIndex&) = delete;
  FolderIndex(FolderIndex&&) = default;
  FolderIndex& operator=(FolderIndex&&) = default;

  const std::string& folder() const { return folder_; }

  // The entry whose name equals name without regard to case; the exact spelling wins where
  // several match. A name the system itself accepts for an entry spelled otherwise (on Windows
  // trailing blanks and dots, or an 8.3 short name) finds that entry, as it does everywhere
  // else on the system. The same holds for every lookup below.
  std::optional<FolderEntry> find(std::string_view name) const;

  // True when a file, not a folder, of that name exists.
  bool fileExists(std::string_view name) const;

  // The files matching mask, hidden files (see FolderVisitor) and folders left out, sorted by
  // name without regard to case; with hidden files when asked.
  enum class Hidden { LeftOut, Included };
  NameList list(std::string_view mask, Hidden hidden = Hidden::LeftOut) const;

  // Reads the folder again. When it holds just what the index holds, scan and renames together,
  // the index stays as it is, with its sorted order, and false is returned; otherwise the index
  // is built afresh from this read and true is returned. Either way the index then shows the
  // folder as it is, for the price of a read that folds and sorts nothing when nothing changed
  // behind the program's back. A folder that cannot be read raises its file error and leaves
  // the index as it was.
  bool reread();

  // True when the folder, as far as the file system tells, has not changed since the index last
  // read it: a change notice that came from the program's own renames, read since, needs no read.
  bool unchangedSinceRead() const { return folderStamp(folder_) == stamp_; }

  // Reads the folder again only when it changed since the index last read it, as far as the
  // file system tells: a folder of 100,000 names that nothing touched costs one question. True
  // when the index changed (see reread).
  bool rereadIfChanged() { return !unchangedSinceRead() && reread(); }

  // Renames the file from to to within the folder, never replacing anything: it fails when
  // from is no file or when to exists under any spelling. Keeps the index in step.
  bool renameFile(std::string_view from, std::string_view to);

  // The index follows a file that the program itself took out of the folder (to the trash) or
  // brought into it (back from the trash), as it follows a rename, so that the next reread finds
  // the folder as it expects and need not index it afresh. noteFileGone is false, and changes
  // nothing, when the index holds no file of that name.
  bool noteFileGone(std::string_view name);
  void noteFileCame(std::string_view name);

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // An entry's name and folded key lie back to back in text_ from at on; offsets rather than
  // views, so that text_ may grow as renames add names. The first sixteen bytes of the key, most
  // significant first, order most names without touching the text; the last four bytes of the
  // key match a mask such as "*.car" the same way.
  struct Slot {
    std::uint32_t at;
    std::uint16_t nameSize;
    std::uint16_t keySize;
    EntryKind kind;
    bool hidden;
    std::uint32_t keyTail;
    std::array<std::uint64_t, 2> keyPrefix;
  };
  class Builder;
  class Verifier;

  void scan();
  bool lessByKey(std::uint32_t a, std::uint32_t b) const;
  bool lessByKeyBeyondPrefix(const Slot& first, const Slot& second) const;
  // Brings order_ up to date: names added since are sorted and merged in, tombstones left out.
  void mergePending() const;

  std::string_view nameOf(const Slot& slot) const {
    return {text_->data() + slot.at, slot.nameSize};
  }
  std::string_view keyOf(const Slot& slot) const {
    return {text_->data() + slot.at + slot.nameSize, slot.keySize};
  }
  bool isTombstone(const Slot& slot) const {
    return slot.kind == EntryKind::Other && slot.nameSize == 0;
  }

  // The slot an entry's name, or the system's own lookup of it, leads to.
  std::uint32_t slotOf(std::string_view name) const;
  // The slot of a listed entry equal to name without regard to case.
  std::uint32_t listedSlotOf(std::string_view name) const;
  // The same by one pass over the slots, for the first few lookups: a start-up that looks up two
  // tools needs no table.
  std::uint32_t slotOfByPass(std::string_view name, std::string_view key) const;
  // The same by a binary search of the sorted order, once a listing has made it.
  std::uint32_t slotOfBySearch(std::string_view name, std::string_view key) const;
  void add(std::string_view name, EntryKind kind, bool hidden);
  void forget(std::uint32_t slot);

  // The lookup: an open-addressing table of the first slot of each key, probed linearly.
  void buildLookup() const;
  std::size_t homeBucket(std::string_view key) const;
  std::size_t bucketFor(std::string_view key) const;
  void clearBucket(std::size_t bucket);

  std::string folder_;
  // Names and keys of the scan and of renames, back to back, so that ten thousand entries cost
  // a handful of allocations. Only ever appended to: the listings made from it share it, and a
  // name once listed keeps its bytes.
  std::shared_ptr<std::string> text_;
  FolderStamp stamp_;  // taken before the last read, so that a change during it counts as later
  std::vector<Slot> slots_;  // a renamed-away entry stays as a tombstone of kind Other
  // Slots from scannedSlots_ on were added by renames since the last scan.
  std::size_t scannedSlots_ = 0;
  // The entries (files and others) sorted by key, then by name, built on the first listing; the
  // slots added since wait in pending_ until the next listing merges them in.
  mutable std::vector<std::uint32_t> order_;
  mutable std::vector<std::uint32_t> pending_;
  mutable bool ordered_ = false;
  // Built on the first lookup only, and empty until then: a plain listing needs no table. Slots
  // sharing a key are chained through nextWithKey_, the table holding the first of each chain.
  mutable std::vector<std::uint32_t> buckets_;
  mutable std::vector<std::uint32_t> nextWithKey_;
  mutable unsigned lookupsWithoutTable_ = 0;
};

}  // namespace platform
