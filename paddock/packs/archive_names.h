// The names libarchive gives an entry, read the way this system's libarchive keeps them.
#pragma once

#include <string>

struct archive_entry;

namespace paddock::packs {

// The entry's path as UTF-8 text. Bytes that no conversion took (a tar made on Windows keeps
// them as they were) are read as Windows-1252, as the program reads every name made there.
std::string entryPathUtf8(archive_entry* entry);

// Whether the entry is a hard link to another entry, whatever its target is called.
bool isHardLink(archive_entry* entry);

}  // namespace paddock::packs
