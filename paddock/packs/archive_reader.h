// One archive read through libarchive, entry by entry, from a file or from the content of an
// entry of another archive. Only the formats and filters a car pack comes in are enabled, and
// none that reads other files or starts programs.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "paddock/packs/entry_content.h"
#include "paddock/packs/refusal.h"

struct archive;

namespace platform {
class File;
}

namespace paddock::packs {

enum class ArchiveEntryKind { File, Folder, SymbolicLink, HardLink, Special };

struct ArchiveEntry {
  std::string path;  // as UTF-8 text
  ArchiveEntryKind kind;
  bool encrypted;
  std::optional<std::uint64_t> size;  // as the header says, when it says
};

class ArchiveReader {
 public:
  // The archive in a file, or nothing when its content is no archive of a known format. An
  // archive that cannot be read raises ArchiveFailed.
  static std::unique_ptr<ArchiveReader> openFile(const std::string& path);
  // The same for the content of an entry, read as libarchive asks for it.
  static std::unique_ptr<ArchiveReader> openContent(EntryContent& content);
  ~ArchiveReader();
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;

  // The next entry; nothing at the end. A damaged archive raises ArchiveFailed.
  std::optional<ArchiveEntry> next();
  // The next piece of the current entry, straight from libarchive's own buffer and valid until
  // the next call; empty only at its end. A hole in a sparse entry comes as zeros.
  std::span<const char> nextPiece();
  // The packed bytes libarchive has used so far, from the file or the outer content: bytes it
  // read ahead count once it uses them, bytes a seek or skip passes over never. The difference
  // over an entry is what the entry was unpacked from, whatever the format reads ahead or seeks.
  std::uint64_t packedBytesUsed() const;
  // Packed bytes used before an entry began that may count as its own: in a solid archive (7z,
  // RAR) entries share one packed stream, the decoder unpacks ahead of the entry being read,
  // and an entry that repeats an earlier one packs into next to nothing.
  std::uint64_t packedAhead() const;
  static constexpr std::uint64_t kSolidAhead = 16 * 1024;
  // The file is read in pieces of this size, as libarchive's own reader of files does.
  static constexpr std::size_t kReadPiece = 64 * 1024;
  // A seek is mostly to an entry's header, read and passed over by the review: the first read
  // after it fetches what a header with its name takes, not a whole piece.
  static constexpr std::size_t kReadAfterSeek = 1024;

 private:
  ArchiveReader();
  // Opens with the callbacks set up, reads the first header; false when no format knows it.
  bool start(int opened);
  [[noreturn]] void fail();
  std::string errorText() const;
  Reason reasonOf(const std::string& detail) const;
  // Bytes read from the input that libarchive holds, not yet used.
  std::uint64_t unusedAhead() const;
  // An exception raised in the outer content's read, held while libarchive unwinds and raised
  // again once its call has returned.
  void rethrowHeld();

 public:
  // libarchive's read callback for openContent: the next piece of the outer content, or -1 with
  // the outer failure held.
  long long pullContent(const void** buffer);
  // The same for openFile, and the seeks that some formats (7z, zip's central directory) make.
  long long pullFile(const void** buffer);
  long long seekFile(long long offset, int whence);
  long long skipFile(long long request);
  void moveTo(std::int64_t position);

 private:
  archive* archive_;
  EntryContent* content_ = nullptr;
  std::unique_ptr<platform::File> file_;
  std::unique_ptr<char[]> buffer_;
  // The current entry: its bytes handed out, and a block whose place lies past a hole.
  std::uint64_t entryOffset_ = 0;
  std::span<const char> pending_;
  std::uint64_t pendingOffset_ = 0;
  std::uint64_t packedRead_ = 0;
  std::uint64_t packedDiscarded_ = 0;  // read, then passed over by a seek
  std::uint64_t readSinceSeek_ = 0;
  std::int64_t position_ = 0;  // in the file
  bool justSought_ = false;
  std::exception_ptr held_;
  std::optional<ArchiveEntry> first_;
  bool firstTaken_ = false;
  bool ended_ = false;
};

}  // namespace paddock::packs
