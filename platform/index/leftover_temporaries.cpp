#include "platform/index/leftover_temporaries.h"

#include "platform/files/new_file.h"

namespace platform {

bool removeLeftoverTemporaries(FolderIndex& index) {
  // Every temporary name is hidden and matches this mask; the removal tests each name exactly.
  bool removed = false;
  for (const std::string& name : index.hiddenFilesMatching(".paddock-*.tmp")) {
    removed = removeLeftoverTemporary(index.folder(), name) || removed;
  }
  if (removed) {
    index.reread();
  }
  return removed;
}

}  // namespace platform
