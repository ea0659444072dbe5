#include "paddock/packs/archive_reader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include <archive.h>
#include <archive_entry.h>

#include "paddock/packs/archive_names.h"
#include "paddock/packs/failure_causes.h"
#include "paddock/packs/refusal.h"
#include "platform/errors/program_error.h"
#include "platform/files/file.h"

namespace paddock::packs {
namespace {

// The formats a car pack comes in, each with its usual compressions. Left out on purpose:
// mtree, which names files on this machine to read; raw, which takes any file for an archive;
// and filters that start outside programs.
void enablePackFormats(archive* a) {
  archive_read_support_format_zip(a);
  archive_read_support_format_7zip(a);
  archive_read_support_format_rar(a);
  archive_read_support_format_rar5(a);
  archive_read_support_format_tar(a);
  archive_read_support_filter_gzip(a);
  archive_read_support_filter_bzip2(a);
  archive_read_support_filter_xz(a);
  archive_read_support_filter_lzma(a);
  // A zip made without the UTF-8 flag spells its names in the DOS code page of the machine
  // that made it; CP437 is what zip's own definition prescribes and most tools wrote.
  archive_read_set_format_option(a, "zip", "hdrcharset", "CP437");
}

ArchiveEntryKind kindOf(archive_entry* entry) {
  if (isHardLink(entry)) {
    return ArchiveEntryKind::HardLink;
  }
  switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
      return ArchiveEntryKind::File;
    case AE_IFDIR:
      return ArchiveEntryKind::Folder;
    case AE_IFLNK:
      return ArchiveEntryKind::SymbolicLink;
    default:
      return ArchiveEntryKind::Special;
  }
}

ArchiveEntry describe(archive_entry* entry) {
  std::optional<std::uint64_t> size;
  if (archive_entry_size_is_set(entry) && archive_entry_size(entry) >= 0) {
    size = static_cast<std::uint64_t>(archive_entry_size(entry));
  }
  return {entryPathUtf8(entry), kindOf(entry), archive_entry_is_encrypted(entry) != 0, size};
}

la_ssize_t readContent(archive*, void* self, const void** buffer) {
  return static_cast<la_ssize_t>(static_cast<ArchiveReader*>(self)->pullContent(buffer));
}

la_ssize_t readFile(archive*, void* self, const void** buffer) {
  return static_cast<la_ssize_t>(static_cast<ArchiveReader*>(self)->pullFile(buffer));
}

la_int64_t seekInFile(archive*, void* self, la_int64_t offset, int whence) {
  return static_cast<la_int64_t>(static_cast<ArchiveReader*>(self)->seekFile(offset, whence));
}

la_int64_t skipInFile(archive*, void* self, la_int64_t request) {
  return static_cast<la_int64_t>(static_cast<ArchiveReader*>(self)->skipFile(request));
}

}  // namespace

ArchiveReader::ArchiveReader() : archive_(archive_read_new()) {
  enablePackFormats(archive_);
}

ArchiveReader::~ArchiveReader() {
  archive_read_free(archive_);
}

std::unique_ptr<ArchiveReader> ArchiveReader::openFile(const std::string& path) {
  std::unique_ptr<ArchiveReader> reader(new ArchiveReader());
  reader->file_ = std::make_unique<platform::File>(
      platform::File::open("", path, platform::File::Access::Read));
  reader->buffer_ = std::make_unique<char[]>(kReadPiece);
  archive* a = reader->archive_;
  archive_read_set_callback_data(a, reader.get());
  archive_read_set_read_callback(a, &readFile);
  archive_read_set_seek_callback(a, &seekInFile);
  // The review passes over the data of every entry: a seek costs nothing, where libarchive
  // without a skip of its own would read every entry under 64 KiB through.
  archive_read_set_skip_callback(a, &skipInFile);
  return reader->start(archive_read_open1(a)) ? std::move(reader) : nullptr;
}

std::unique_ptr<ArchiveReader> ArchiveReader::openContent(EntryContent& content) {
  std::unique_ptr<ArchiveReader> reader(new ArchiveReader());
  reader->content_ = &content;
  int opened = archive_read_open(reader->archive_, reader.get(), nullptr, &readContent, nullptr);
  return reader->start(opened) ? std::move(reader) : nullptr;
}

// Whether the content is an archive shows only when a format has bid for it: a failure before
// that means no format knows it, one after it a damaged archive.
bool ArchiveReader::start(int opened) {
  rethrowHeld();
  if (opened != ARCHIVE_OK) {
    if (archive_format(archive_) == 0) {
      return false;
    }
    fail();
  }
  archive_entry* entry = nullptr;
  int header = archive_read_next_header(archive_, &entry);
  rethrowHeld();
  if (header == ARCHIVE_EOF) {
    ended_ = true;
  } else if (header < ARCHIVE_WARN) {
    if (archive_format(archive_) == 0) {
      return false;
    }
    fail();
  } else {
    first_ = describe(entry);
  }
  return true;
}

std::optional<ArchiveEntry> ArchiveReader::next() {
  if (!firstTaken_) {
    firstTaken_ = true;
    return std::move(first_);
  }
  if (ended_) {
    return std::nullopt;
  }
  archive_entry* entry = nullptr;
  int header = archive_read_next_header(archive_, &entry);
  rethrowHeld();
  if (header == ARCHIVE_EOF) {
    ended_ = true;
    return std::nullopt;
  }
  if (header < ARCHIVE_WARN) {
    fail();
  }
  entryOffset_ = 0;
  pending_ = {};
  return describe(entry);
}

// A warning while reading data is a wrong checksum: the bytes read are not the bytes packed. A
// failure short of a fatal one concerns this entry alone (a zip's entries are packed each on its
// own): the entry is refused and the next one can still be read.
std::span<const char> ArchiveReader::nextPiece() {
  while (pending_.empty()) {
    const void* data = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    int status = archive_read_data_block(archive_, &data, &size, &offset);
    rethrowHeld();
    if (status == ARCHIVE_EOF) {
      return {};
    }
    if (status <= ARCHIVE_FATAL) {
      fail();
    }
    if (status < ARCHIVE_OK) {
      std::string detail = errorText();
      Reason reason = reasonOf(detail);
      throw EntryRefused{reason == Reason::Damaged ? Reason::DamagedEntry : reason, detail};
    }
    if (offset < 0 || static_cast<std::uint64_t>(offset) < entryOffset_) {
      throw ArchiveFailed{Reason::Damaged, "the blocks of an entry overlap"};
    }
    pending_ = std::span<const char>(static_cast<const char*>(data), size);
    pendingOffset_ = static_cast<std::uint64_t>(offset);
  }
  if (pendingOffset_ > entryOffset_) {
    static constexpr std::array<char, 64 * 1024> kZeros{};
    std::size_t hole = static_cast<std::size_t>(
        std::min<std::uint64_t>(pendingOffset_ - entryOffset_, kZeros.size()));
    entryOffset_ += hole;
    return std::span<const char>(kZeros.data(), hole);
  }
  entryOffset_ += pending_.size();
  return std::exchange(pending_, {});
}

// libarchive's position in its input (the last filter's, the one that reads through our
// callbacks) is the offset up to which it has used what it read: in the file, or in the bytes
// handed over from the outer content, which no seek moves. Only bytes read since the last seek
// can be waiting: a seek that asks for the file's size moves our position without a read, and
// libarchive's only with the seek that follows it.
std::uint64_t ArchiveReader::unusedAhead() const {
  std::int64_t readUpTo = file_ ? position_ : static_cast<std::int64_t>(packedRead_);
  std::int64_t usedUpTo = archive_filter_bytes(archive_, -1);
  if (usedUpTo < 0 || usedUpTo > readUpTo) {
    return 0;
  }
  return std::min(readSinceSeek_, static_cast<std::uint64_t>(readUpTo - usedUpTo));
}

std::uint64_t ArchiveReader::packedAhead() const {
  switch (archive_format(archive_) & ARCHIVE_FORMAT_BASE_MASK) {
    case ARCHIVE_FORMAT_7ZIP:
    case ARCHIVE_FORMAT_RAR:
    case ARCHIVE_FORMAT_RAR_V5:
      return kSolidAhead;
    default:
      return 0;
  }
}

std::uint64_t ArchiveReader::packedBytesUsed() const {
  std::uint64_t notUsed = packedDiscarded_ + unusedAhead();
  return notUsed > packedRead_ ? 0 : packedRead_ - notUsed;
}

std::string ArchiveReader::errorText() const {
  const char* message = archive_error_string(archive_);
  return message != nullptr ? message : "";
}

// A 7z keeps its index at its end and must be read by seeking, which the content of an entry,
// read as it comes, does not allow: it is not damaged, and unpacked it reads as any other.
// libarchive names an encryption or a compression it cannot undo in its message only. A
// compression it lacks (Deflate64, which 7-Zip writes) does not make the download damaged.
Reason ArchiveReader::reasonOf(const std::string& detail) const {
  if (content_ != nullptr &&
      (archive_format(archive_) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_7ZIP) {
    return Reason::SevenZipInArchive;
  }
  if (detail.find("ncrypt") != std::string::npos) {
    return Reason::Encrypted;
  }
  if (detail.find("nsupported") != std::string::npos &&
      detail.find("ompression") != std::string::npos) {
    return Reason::UnreadableCompression;
  }
  return Reason::Damaged;
}

void ArchiveReader::fail() {
  std::string detail = errorText();
  throw ArchiveFailed{reasonOf(detail), detail};
}

void ArchiveReader::rethrowHeld() {
  if (held_) {
    std::rethrow_exception(std::exchange(held_, nullptr));
  }
}

long long ArchiveReader::pullContent(const void** buffer) {
  try {
    // The outer entry's piece is handed on where it lies: it stays valid until the next call.
    std::span<const char> piece = content_->next();
    *buffer = piece.data();
    packedRead_ += piece.size();
    readSinceSeek_ += piece.size();
    return static_cast<long long>(piece.size());
  } catch (...) {
    // Nothing may unwind through libarchive's C code: the exception waits for its call to end.
    held_ = std::current_exception();
    archive_set_error(archive_, -1, "the outer archive could not be read on");
    return -1;
  }
}

}  // namespace paddock::packs

namespace paddock::packs {

long long ArchiveReader::pullFile(const void** buffer) {
  try {
    *buffer = buffer_.get();
    std::size_t piece = std::exchange(justSought_, false) ? kReadAfterSeek : kReadPiece;
    std::size_t got = file_->readSome(buffer_.get(), piece);
    packedRead_ += got;
    readSinceSeek_ += got;
    position_ += static_cast<std::int64_t>(got);
    return static_cast<long long>(got);
  } catch (const platform::ProgramError& error) {
    archive_set_error(archive_, -1, "%s", readFailureCause(error).c_str());
    return -1;
  }
}

long long ArchiveReader::seekFile(long long offset, int whence) {
  try {
    std::int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_END ? file_->size() : position_;
    packedDiscarded_ += unusedAhead();
    moveTo(base + offset);
    return position_;
  } catch (const platform::ProgramError&) {
    return ARCHIVE_FATAL;
  }
}

// Skipped bytes are not read: libarchive has used everything read before it skips.
long long ArchiveReader::skipFile(long long request) {
  try {
    moveTo(position_ + request);
    return request;
  } catch (const platform::ProgramError&) {
    return ARCHIVE_FATAL;
  }
}

// The next read starts at position, and is short (see kReadAfterSeek).
void ArchiveReader::moveTo(std::int64_t position) {
  readSinceSeek_ = 0;
  position_ = position;
  file_->seek(position_);
  justSought_ = true;
}

}  // namespace paddock::packs
