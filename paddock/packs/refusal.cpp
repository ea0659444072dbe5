/*
 * Gives each Reason its English words, worded to finish a line that the callers begin: the review
 * puts them after an entry's place and a colon, the summary after "Not installed, ".
 */
#include "paddock/packs/refusal.h"

namespace paddock::packs {

// A new Reason needs a case here; as there is no default label, a compiler that warns about
// unhandled enumerators can point out the gap. The words begin in lower case and end without a
// full stop, because the callers add what surrounds them. They are string literals, so the view
// stays valid for the whole run.
std::string_view reasonText(Reason reason) {
  switch (reason) {
    case Reason::Climbs:
      return "its path climbs out of the pack (\"..\")";
    case Reason::AbsolutePath:
      return "its path is absolute";
    case Reason::DriveLetter:
      return "its path names a drive";
    case Reason::ControlCharacter:
      return "its name holds control characters";
    case Reason::ForbiddenCharacter:
      return "its name holds a character Windows does not allow in names";
    case Reason::ReservedName:
      return "its name is reserved by Windows";
    case Reason::TrailingDotOrBlank:
      return "a name in its path ends in a dot or a blank";
    case Reason::HiddenName:
      return "its name begins with a dot, which hides it";
    case Reason::NameTooLong:
      return "its name is longer than the file system allows";
    case Reason::SymbolicLink:
      return "it is a symbolic link";
    case Reason::HardLink:
      return "it is a hard link";
    case Reason::SpecialFile:
      return "it is a device or another special file";
    case Reason::CaseTwin:
      return "another entry of the pack has the same name in other case";
    case Reason::Encrypted:
      return "it is encrypted";
    case Reason::EntryTooLarge:
      // The figure is written out and not taken from kLargestEntry, which the walk checks, so the
      // two have to change together.
      return "it is larger than 256 MiB";
    case Reason::Bomb:
      // Tied to kBombRatio in the same way; the walk applies the ratio only past kBombAllowance.
      return "it expands more than 1,000 times its packed size";
    case Reason::TooManyEntries:
      // Tied to kMostEntries, which the walk counts over one dropped path, nested archives
      // included.
      return "the pack holds more than 100,000 entries";
    case Reason::PackTooLarge:
      return "its cars and pictures add up to more than 4 GiB";
    case Reason::DiskTooFull:
      return "it would leave less than 64 MiB free on the disk";
    case Reason::Damaged:
      return "the archive is damaged";
    case Reason::DamagedEntry:
      return "it is damaged in the archive";
    case Reason::UnreadableCompression:
      return "the pack uses a compression that cannot be read; unpack it with another tool or "
             "ask for a plain zip";
    case Reason::Unreadable:
      return "it cannot be read";
    case Reason::NotAJpegPicture:
      return "it is not a JPEG picture; its car goes in without it";
    case Reason::FolderNotWritable:
      return "the car folder cannot be written";
    case Reason::NameTakenMeanwhile:
      return "a file of its name appeared in the car folder meanwhile";
    case Reason::NameRefused:
      return "the car folder's file system refused to give it its name";
    case Reason::SevenZipInArchive:
      return "a 7z inside another archive cannot be read; unpack the outer archive first";
    case Reason::ReplaceRefused:
      return "the car it was to replace could not go to the trash, and stays";
    case Reason::ReplaceUndone:
      return "its name could not be given, and the car it was to replace is back in place";
    case Reason::ReplaceLeftInTrash:
      return "its name could not be given, and the car it was to replace could not come back: "
             "it is in the trash";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

}  // namespace paddock::packs
