// Why an entry of a dropped pack, or the pack as a whole, is not installed: each reason with the
// English words the review and the summary give it.
#pragma once

#include <string>
#include <string_view>

namespace paddock::packs {

enum class Reason {
  Climbs,
  AbsolutePath,
  DriveLetter,
  ControlCharacter,
  ForbiddenCharacter,
  ReservedName,
  TrailingDotOrBlank,
  HiddenName,
  NameTooLong,
  SymbolicLink,
  HardLink,
  SpecialFile,
  CaseTwin,
  Encrypted,
  EntryTooLarge,
  Bomb,
  TooManyEntries,
  PackTooLarge,
  DiskTooFull,
  Damaged,
  DamagedEntry,
  UnreadableCompression,
  Unreadable,
  NotAJpegPicture,
  FolderNotWritable,
  NameTakenMeanwhile,
  NameRefused,
  SevenZipInArchive,
  ReplaceRefused,
  ReplaceUndone,
  ReplaceLeftInTrash,
};

// The reason's words, completing "... not installed: ".
std::string_view reasonText(Reason reason);

// One refusal: what it concerns (an entry, an archive or the whole drop), for the player, and
// the walk's identifier of it, so that everything it stands for is left out.
struct Refusal {
  std::string where;  // "Falcon.zip: cars/Falcon-R.car", as UTF-8 text
  Reason reason;
  std::string detail;  // the library's or the system's own words for the cause; else empty
  std::string id;      // the entry or archive; empty for the whole drop
};

// The exception that refuses the entry being read: a limit it broke while it was read, or
// damage the archive lets the reading pass over to the next entry.
struct EntryRefused {
  Reason reason;
  std::string detail = "";
};

// The exception that ends the walk of an archive: it cannot be read on.
struct ArchiveFailed {
  Reason reason;  // Damaged, Encrypted, UnreadableCompression, Unreadable or SevenZipInArchive
  std::string detail;
};

// The exception that ends a walk the player cancelled.
struct WalkCancelled {};

}  // namespace paddock::packs
