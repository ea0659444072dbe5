// The temporary files that writes a crash or a kill interrupted left in a folder, found through
// the folder's index and removed.
#pragma once

#include "platform/index/folder_index.h"

namespace platform {

// Removes, from the folder of index, every temporary file of a new or saved file that no running
// program still writes (platform::removeLeftoverTemporary); the index is read again when any
// went. True when any went.
bool removeLeftoverTemporaries(FolderIndex& index);

}  // namespace platform
