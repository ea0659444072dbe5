// Reading the names of one folder's entries, with what each entry is.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class EntryKind { File, Folder, Other };

struct FolderEntry {
  std::string name;  // as the file system spells it
  EntryKind kind;
};

// Receives the entries of a scan one by one; the name is valid during the call only.
class FolderVisitor {
 public:
  virtual void visit(std::string_view name, EntryKind kind) = 0;

 protected:
  ~FolderVisitor() = default;
};

// Hands every entry of the folder except "." and ".." to visitor, in the file system's order.
// A folder that cannot be read raises its file error.
void scanFolder(const std::string& folder, FolderVisitor& visitor);

}  // namespace platform
