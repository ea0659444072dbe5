#include "platform/index/leftover_temporaries.h"

#include "platform/files/new_file.h"

namespace platform {

bool removeLeftoverTemporaries(FolderIndex& index) {
  // Every temporary name matches this mask; the removal tests each name exactly.
  NameList candidates = index.list(".paddock-*.tmp", FolderIndex::Hidden::Included);
  bool removed = false;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    removed = removeLeftoverTemporary(index.folder(), candidates[i]) || removed;
  }
  if (removed) {
    index.reread();
  }
  return removed;
}

}  // namespace platform
