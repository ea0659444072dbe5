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
// An empty stamp (the folder could not be asked, or it keeps no times, as FAT's root folder)
// equals no other.
struct FolderStamp {
  // Nanoseconds since 1970 (UTC): the last change of the folder's entries and, where the system
  // keeps one, of its status (0 where not), and its size as the system gives it.
  long long modified = 0;
  long long changed = 0;
  long long size = 0;
  // The system clock when the stamp was taken, in the same unit; no part of what is compared.
  long long takenAt = 0;
  bool known = false;

  bool operator==(const FolderStamp& other) const {
    return known && other.known && modified == other.modified && changed == other.changed &&
           size == other.size;
  }

  // Whether any change after the stamp was taken is sure to give another stamp. A file system
  // keeps its times in steps (FAT 2 s, exFAT 1 s or 10 ms, NTFS 100 ns, ext4 1 ns): a change
  // within the step of the stamp's times gets those times again, and one a step later cannot.
  // Each step is found from the time itself, as the coarsest of 2 s, 1 s and the decimal
  // fractions of a second of which the time is a whole multiple.
  bool tellsLaterChanges() const;
};

FolderStamp folderStamp(const std::string& folder);

// Whether an entry renamed to newName is hidden, given whether it was before: on POSIX its new
// name tells, on Windows it keeps its attributes.
bool hiddenAfterRename(bool hiddenBefore, std::string_view newName);

}  // namespace platform
