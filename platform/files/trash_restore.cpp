#include "platform/files/file_system.h"
#include "platform/files/trash.h"
#include "platform/files/trash_records.h"

namespace platform {

// The trash keeps a file on the file system of the folder it came from (the freedesktop trash of
// that mount, the Recycle Bin of that drive), so bringing it back is a rename, which never
// copies: a file the player has moved to another disk since is not brought back.
TrashResult restoreFromTrash(const std::string& trashedPath, const std::string& path) {
  if (kindOfPath(trashedPath) != PathKind::File) {
    return {false, {}, "it is no longer in the trash"};
  }
  if (kindOfPath(path) != PathKind::Missing) {
    return {false, {}, "another file has taken its name"};
  }
  if (!renameNoReplace(trashedPath, path)) {
    if (lastRenameCrossedDisks()) {
      return {false, {}, "it lies in the trash of another disk"};
    }
    if (kindOfPath(path) != PathKind::Missing) {
      return {false, {}, "another file has taken its name"};
    }
    return {false, {}, "the system refused to move it back"};
  }
  dropTrashRecord(trashedPath);
  return {true, path, {}};
}

}  // namespace platform
