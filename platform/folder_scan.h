// Reading the names of one folder's entries, with what each entry is.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class EntryKind { File, Folder, Other };

struct FolderEntry {
  std::string name;  // as the file system spells it
  EntryKind kind;
};

// Every entry of the folder except "." and "..", in the file system's order. A folder that
// cannot be read raises its file error.
std::vector<FolderEntry> scanFolder(const std::string& folder);

}  // namespace platform
