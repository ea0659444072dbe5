/*
 * Walks dropped files, folders and archives depth first and hands each car or picture that passes
 * the checks to the visitor, with a content that reads it on demand. walkPath starts one dropped
 * path; walkFolder, walkArchive and walkInner go down from there, passing on the id and the
 * player's text. An archive's content reads from the reader's current entry, so it has to be used
 * before the walk moves on. The exception type decides how much is lost: EntryRefused mostly costs
 * one entry, ArchiveFailed the archive, and WalkCancelled is caught nowhere here and ends the
 * walk.
 */
#include "paddock/packs/pack_walk.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "paddock/packs/archive_reader.h"
#include "paddock/packs/failure_causes.h"
#include "paddock/packs/pack_limits.h"
#include "platform/errors/program_error.h"
#include "platform/files/file.h"
#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "platform/files/folder_scan.h"
#include "platform/text/case_folding.h"
#include "platform/text/unicode_names.h"

namespace paddock::packs {
namespace {

// Refuses what outgrows the limits of its role while it is read: size for cars and pictures,
// the growth over its packed bytes for every entry (an archive in an archive too).
class LimitedContent : public EntryContent {
 public:
  LimitedContent(EntryRole role, PackVisitor& visitor) : role_(role), visitor_(visitor) {}

  // Cancelling is asked for before the read; the limits are checked after it but before the piece
  // is returned, so a reader never gets the piece that breaks one. They count the bytes really
  // read, whatever size a header claims.
  std::span<const char> next() override {
    if (visitor_.cancelRequested()) {
      throw WalkCancelled{};
    }
    std::span<const char> piece = nextRaw();
    produced_ += piece.size();
    // An entry of role Other is read as a possible archive and has no size limit, only the growth
    // limit below.
    if (role_ != EntryRole::Other && produced_ > kLargestEntry) {
      throw EntryRefused{Reason::EntryTooLarge};
    }
    // Up to the allowance the ratio is not applied, since a few packed bytes can honestly unpack
    // to many. The division rounds down: beyond the allowance and with a ratio of 1000, say,
    // 5,000,999 bytes from 5,000 packed ones pass, and 5,001,000 are refused.
    if (produced_ > kBombAllowance && produced_ / kBombRatio > packedSoFar()) {
      throw EntryRefused{Reason::Bomb};
    }
    return piece;
  }

 protected:
  virtual std::span<const char> nextRaw() = 0;
  virtual std::uint64_t packedSoFar() const = 0;

 private:
  EntryRole role_;
  PackVisitor& visitor_;
  std::uint64_t produced_ = 0;
};

class ArchivedContent final : public LimitedContent {
 public:
  // Has to be built once the reader stands at the entry and before any of it is read, because
  // packedAtStart_ marks where this entry's share of the packed bytes begins.
  ArchivedContent(ArchiveReader& reader, EntryRole role, PackVisitor& visitor)
      : LimitedContent(role, visitor), reader_(reader), packedAtStart_(reader.packedBytesUsed()) {}

 private:
  std::span<const char> nextRaw() override { return reader_.nextPiece(); }
  std::uint64_t packedSoFar() const override {
    // With 900 bytes used at the start, 1,000 now and 50 ahead, this entry has 150. The comparison
    // keeps the unsigned difference from wrapping round should the count be below its start.
    std::uint64_t used = reader_.packedBytesUsed();
    return (used > packedAtStart_ ? used - packedAtStart_ : 0) + reader_.packedAhead();
  }

  ArchiveReader& reader_;
  std::uint64_t packedAtStart_;
};

// A file on disk grows by nothing: its bytes are its packed bytes.
class FileContent final : public LimitedContent {
 public:
  FileContent(platform::File& file, EntryRole role, PackVisitor& visitor)
      : LimitedContent(role, visitor), file_(file), buffer_(kPiece) {}

 private:
  static constexpr std::size_t kPiece = 256 * 1024;

  std::span<const char> nextRaw() override {
    std::size_t got = file_.readSome(buffer_.data(), buffer_.size());
    read_ += got;
    // The span points into buffer_, so the next call overwrites it.
    return std::span<const char>(buffer_.data(), got);
  }
  std::uint64_t packedSoFar() const override { return read_; }

  platform::File& file_;
  std::vector<char> buffer_;
  std::uint64_t read_ = 0;
};

// Each part is closed by a slash, so "ab", "c" and "a", "bc" give different keys. A count of 0
// gives the empty key of the top folder.
std::string joinedFolded(const std::vector<std::string>& parts, std::size_t count) {
  std::string key;
  for (std::size_t i = 0; i < count; ++i) {
    platform::appendFoldedName(key, platform::nameFromUtf8(parts[i]));
    key += '/';
  }
  return key;
}

// Names on disk come in the program's own bytes; the player reads them as UTF-8.
std::string displayOf(std::string_view name) {
  return platform::utf8FromName(name);
}

class Walker {
 public:
  explicit Walker(PackVisitor& visitor) : visitor_(visitor) {}

  void walkPath(const std::string& path, const std::string& id) {
    // The limit on entries holds for one dropped path: the folders and archives below it share
    // this count.
    entries_ = 0;
    std::string where = displayOf(platform::bareName(path));
    try {
      switch (platform::kindOfPath(path)) {
        case platform::PathKind::Folder:
          walkFolder(path, id, where, "");
          break;
        case platform::PathKind::File:
          // Files dropped one by one get the key of their disk folder, so a car and its picture
          // dropped side by side still meet.
          walkFile(path, id, where, "disk:" + platform::foldedName(folderOf(path)));
          break;
        default:
          refuse(where, Reason::Unreadable, "", id);
      }
    } catch (const ArchiveFailed& failure) {
      refuse(where, failure.reason, failure.detail, id);
    } catch (const EntryRefused& refusal) {
      refuse(where, refusal.reason, refusal.detail, id);
    } catch (const platform::ProgramError& error) {
      refuse(where, Reason::Unreadable, readFailureCause(error), id);
    }
  }

 private:
  static std::string folderOf(const std::string& path) {
    return path.substr(0, path.size() - platform::bareName(path).size());
  }

  void refuse(std::string where, Reason reason, std::string detail, std::string id) {
    visitor_.refused({std::move(where), reason, std::move(detail), std::move(id)});
  }

  void countEntry() {
    if (visitor_.cancelRequested()) {
      throw WalkCancelled{};
    }
    if (++entries_ > kMostEntries) {
      throw EntryRefused{Reason::TooManyEntries};
    }
  }

  void walkFile(const std::string& path, const std::string& id, const std::string& where,
                const std::string& folderKey) {
    std::string name = platform::bareName(path);
    EntryRole role = roleOfName(name);
    if (role == EntryRole::Other) {
      // A file that is neither car nor picture is tried as an archive; when no reader comes back
      // it is passed over without a refusal.
      if (std::unique_ptr<ArchiveReader> archive = ArchiveReader::openFile(path)) {
        walkArchive(*archive, id, where, 1);
      }
      return;
    }
    if (std::optional<Reason> refusal = pathRefusal(name)) {
      refuse(where, *refusal, "", id);
      return;
    }
    platform::File file = platform::File::open("", path, platform::File::Access::Read);
    auto size = static_cast<std::uint64_t>(file.size());
    if (size > kLargestEntry) {
      refuse(where, Reason::EntryTooLarge, "", id);
      return;
    }
    FileContent content(file, role, visitor_);
    visit({id, where, name, folderKey, role, size}, content);
  }

  // Sorted, so that a second walk of the same folder numbers its entries the same.
  void walkFolder(const std::string& folder, const std::string& id, const std::string& where,
                  const std::string& relative) {
    struct Lister : platform::FolderVisitor {
      std::vector<platform::FolderEntry> entries;
      void visit(std::string_view name, platform::EntryKind kind, bool) override {
        entries.push_back({std::string(name), kind});
      }
    } lister;
    platform::scanFolder(folder, lister);
    std::sort(lister.entries.begin(), lister.entries.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    std::size_t ordinal = 0;
    for (const platform::FolderEntry& entry : lister.entries) {
      countEntry();
      // Entries that are then passed over use up a number too, so an id depends on what the folder
      // holds and not on what is taken from it.
      std::string entryId = id + "/" + std::to_string(ordinal++);
      std::string path = platform::joinPath(folder, entry.name);
      std::string entryWhere = where + "/" + displayOf(entry.name);
      if (entry.kind == platform::EntryKind::Folder) {
        walkFolder(path, entryId, entryWhere, relative + entry.name + "/");
      } else if (entry.kind == platform::EntryKind::File) {
        walkFolderFile(path, entryId, entryWhere, id + "|" + platform::foldedName(relative));
      }
    }
  }

  // An unreadable file costs only itself, and the folder goes on. EntryRefused passes through:
  // TooManyEntries from countEntry has to reach walkPath, which refuses the dropped path as a
  // whole.
  void walkFolderFile(const std::string& path, const std::string& id, const std::string& where,
                      const std::string& folderKey) {
    try {
      walkFile(path, id, where, folderKey);
    } catch (const ArchiveFailed& failure) {
      refuse(where, failure.reason, failure.detail, id);
    } catch (const platform::ProgramError& error) {
      refuse(where, Reason::Unreadable, readFailureCause(error), id);
    }
  }

  void walkArchive(ArchiveReader& archive, const std::string& id, const std::string& where,
                   int depth) {
    struct Seen {
      std::string id;
      std::string where;
    };
    // Hashed: the entries of a pack share long folder names that an ordered map compares again
    // and again.
    std::unordered_map<std::string, Seen> seenByFoldedPath;
    std::size_t ordinal = 0;
    while (std::optional<ArchiveEntry> entry = archive.next()) {
      countEntry();
      std::string entryId = id + "/" + std::to_string(ordinal++);
      std::vector<std::string> parts = pathParts(entry->path);
      // This also guards parts.back() below, which needs at least one part.
      if (parts.empty() || entry->kind == ArchiveEntryKind::Folder) {
        continue;
      }
      std::string entryWhere = where + ": " + entry->path;
      EntryRole role = roleOfName(parts.back());
      if (role == EntryRole::Other) {
        walkInner(archive, *entry, entryId, entryWhere, depth);
        continue;
      }
      // Comes before the twin map, so an entry refused here cannot make a twin of a good one.
      if (std::optional<Reason> refusal = refusalOf(*entry)) {
        refuse(entryWhere, *refusal, "", entryId);
        continue;
      }
      // Serves twice: as the start of the twin key and in the folderKey, where the archive's id in
      // front keeps equal folders of two archives apart.
      std::string folderFolded = joinedFolded(parts, parts.size() - 1);
      std::string folded = folderFolded;
      platform::appendFoldedName(folded, platform::nameFromUtf8(parts.back()));
      auto [twin, isNew] = seenByFoldedPath.try_emplace(folded, Seen{entryId, entryWhere});
      if (!isNew) {
        // The first twin has already gone to the visitor, so this refusal calls it back by its id.
        // A third twin refuses the first once more, so a visitor has to bear hearing the same id
        // again.
        refuse(twin->second.where, Reason::CaseTwin, "", twin->second.id);
        refuse(entryWhere, Reason::CaseTwin, "", entryId);
        continue;
      }
      ArchivedContent content(archive, role, visitor_);
      visit({entryId, entryWhere, platform::nameFromUtf8(parts.back()), id + "|" + folderFolded,
             role, entry->size},
            content);
    }
  }

  // The first reason found wins: path, kind, encryption, then size. An entry whose header gives no
  // size passes here and is stopped by LimitedContent while it is read.
  static std::optional<Reason> refusalOf(const ArchiveEntry& entry) {
    if (std::optional<Reason> refusal = pathRefusal(entry.path)) {
      return refusal;
    }
    switch (entry.kind) {
      case ArchiveEntryKind::SymbolicLink:
        return Reason::SymbolicLink;
      case ArchiveEntryKind::HardLink:
        return Reason::HardLink;
      case ArchiveEntryKind::Special:
        return Reason::SpecialFile;
      default:
        break;
    }
    if (entry.encrypted) {
      return Reason::Encrypted;
    }
    if (entry.size && *entry.size > kLargestEntry) {
      return Reason::EntryTooLarge;
    }
    return std::nullopt;
  }

  // An entry that is neither car nor picture may be an archive of its own, known by its
  // content whatever its name.
  void walkInner(ArchiveReader& archive, const ArchiveEntry& entry, const std::string& id,
                 const std::string& where, int depth) {
    // An archive found on disk has depth 1. If kDeepestArchive were 3, entries of an archive at
    // depth 3 would not be opened, and no refusal would tell of them.
    if (depth >= kDeepestArchive || entry.kind != ArchiveEntryKind::File) {
      return;
    }
    if (entry.encrypted) {
      refuse(where, Reason::Encrypted, "", id);
      return;
    }
    // The inner reader draws its bytes through content, so content is declared outside the try and
    // outlives it.
    ArchivedContent content(archive, EntryRole::Other, visitor_);
    // Caught here, a broken inner archive costs only itself, and walkArchive goes on with the next
    // entry of the outer one.
    try {
      if (std::unique_ptr<ArchiveReader> inner = ArchiveReader::openContent(content)) {
        walkArchive(*inner, id, where, depth + 1);
      }
    } catch (const ArchiveFailed& failure) {
      refuse(where, failure.reason, failure.detail, id);
    } catch (const EntryRefused& refusal) {
      refuse(where, refusal.reason, refusal.detail, id);
    }
  }

  // Turns a limit broken while the visitor reads into a refusal of this entry alone. ArchiveFailed
  // passes through, since the archive cannot be read on.
  void visit(const PackEntry& entry, EntryContent& content) {
    try {
      visitor_.entry(entry, content);
    } catch (const EntryRefused& refusal) {
      refuse(entry.where, refusal.reason, refusal.detail, entry.id);
    }
  }

  PackVisitor& visitor_;
  std::size_t entries_ = 0;
};

}  // namespace

void walkDrop(const std::vector<std::string>& paths, PackVisitor& visitor) {
  // libarchive spells names through the locale: UTF-8 for this walk, whatever the process uses.
  platform::Utf8TextScope utf8;
  Walker walker(visitor);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    walker.walkPath(paths[i], std::to_string(i));
  }
}

// The slash test keeps numbers whole: "0/12/3" lies within "0/12", but "0/123" does not. Comparing
// the sizes first keeps the index in range.
bool idWithin(std::string_view id, std::string_view other) {
  return id.starts_with(other) && (id.size() == other.size() || id[other.size()] == '/');
}

}  // namespace paddock::packs
