// Reading the names of one folder's entries, with what each entry is.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class EntryKind : unsigned char { File, Folder, Other };

struct FolderEntry {
  std::string name;  // as the file system spells it
  EntryKind kind;
};

// Receives the entries of a scan one by one; the name is valid during the call only. A hidden
// entry exists but is left out of listings: on POSIX a name beginning with ".", on Windows
// the hidden or system attribute.
class FolderVisitor {
 public:
  virtual void visit(std::string_view name, EntryKind kind, bool hidden) = 0;
  // Called before the first entry with the folder's size in bytes as the file system reports
  // it, a rough measure of how much its names take, so that buffers can be sized once.
  virtual void expectBytes(std::size_t /*bytes*/) {}
  // A visitor that has found what it looks for ends the scan before the next entry.
  virtual bool satisfied() const { return false; }

 protected:
  ~FolderVisitor() = default;
};

// Hands every entry of the folder except "." and ".." to visitor, in the file system's order.
// A folder that cannot be read raises its file error.
void scanFolder(const std::string& folder, FolderVisitor& visitor);

// What the file system says about a folder's last change: two equal stamps taken at different
// times mean, as far as the system tells, that no entry came, went or was renamed between them.
// An empty stamp (the folder could not be asked) equals no other.
struct FolderStamp {
  std::array<long long, 5> parts{};  // times and size, as the system gives them
  bool known = false;

  bool operator==(const FolderStamp& other) const {
    return known && other.known && parts == other.parts;
  }
};

FolderStamp folderStamp(const std::string& folder);

// Whether an entry renamed to newName is hidden, given whether it was before: on POSIX its new
// name tells, on Windows it keeps its attributes.
bool hiddenAfterRename(bool hiddenBefore, std::string_view newName);

}  // namespace platform
