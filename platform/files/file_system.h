// File-system facilities the programs need beyond one folder scan: the working folder,
// existence tests and name resolution without regard to case, and the rename that never
// replaces.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// What a path names, links followed. TooLong: the path is longer than the system allows, so
// whatever it reaches cannot be used through it.
enum class PathKind { Missing, File, Folder, Other, TooLong };
PathKind kindOfPath(const std::string& path);

// The full path of an existing path: a relative one taken from the working folder, "." and ".."
// resolved (on POSIX links too). The path as given where the system cannot resolve it.
std::string fullPath(const std::string& path);

// The full path of the process working folder.
std::string currentFolder();

// The path of name within folder, its last component spelled as the file system spells it when
// a match without regard to case exists (the exact spelling wins); otherwise joined unchanged.
std::string resolvePath(std::string_view folder, std::string_view name);

// The name of the entry that the system's own lookup of name in folder finds, where that lookup
// accepts names that no listing shows: Windows drops trailing blanks and dots from the name and
// finds a file by its 8.3 short name as well. Empty when it finds nothing, and always on POSIX,
// where a name finds only an entry spelled that way (up to case, which callers handle).
std::string systemLookupName(std::string_view folder, std::string_view name);

// True when a file, not a folder, of that name exists in folder, found without regard to case.
bool fileExists(std::string_view folder, std::string_view name);

// True when a file, not a folder, of exactly that spelling exists in folder: one test, no look
// through the folder (on Windows every test ignores case).
bool fileExistsAsSpelled(std::string_view folder, std::string_view name);

// Renames the file at path from to path to, both spelled exactly. Fails, and changes nothing,
// when to exists (errno EEXIST on POSIX, ERROR_ALREADY_EXISTS on Windows); any other failure
// leaves its own error. Uses an atomic no-replace rename; where the file system refuses that, a
// hard link and unlink; where it has no hard links either (FAT, exFAT), a test that no entry of
// to's name exists in any spelling and a plain rename, which another program renaming to the
// same name at the same instant could race.
bool renameNoReplace(const std::string& from, const std::string& to);

// Removes the name extra of a file when kept names that very file too (one device and inode; on
// Windows one volume and file index), as an interrupted rename by a link and an unlink leaves
// it: the file stays whole under kept, so no byte is lost. False, and nothing changes, when the
// two names are not one plain file or the name cannot be removed.
bool removeSecondName(const std::string& extra, const std::string& kept);

}  // namespace platform
