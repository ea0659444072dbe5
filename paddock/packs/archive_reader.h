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
  // Up to buffer.size() bytes of the current entry, 0 at its end.
  std::size_t read(std::span<char> buffer);
  // The bytes read from the file or the outer content so far, as packed: every read counted
  // once, whatever the format seeks.
  std::uint64_t packedBytesRead() const { return packedRead_; }
  // libarchive reads its input in pieces of this size: the entry's first bytes may have come
  // in a piece read before the entry began.
  static constexpr std::size_t kReadPiece = 16 * 1024;

 private:
  ArchiveReader();
  // Opens with the callbacks set up, reads the first header; false when no format knows it.
  bool start(int opened);
  [[noreturn]] void fail();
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

 private:
  archive* archive_;
  EntryContent* content_ = nullptr;
  std::unique_ptr<platform::File> file_;
  std::unique_ptr<char[]> buffer_;
  std::uint64_t packedRead_ = 0;
  std::int64_t position_ = 0;  // in the file
  std::exception_ptr held_;
  std::optional<ArchiveEntry> first_;
  bool firstTaken_ = false;
  bool ended_ = false;
};

}  // namespace paddock::packs
