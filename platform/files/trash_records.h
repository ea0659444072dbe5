// The system trash's bookkeeping beside each trashed file, which a file brought back leaves
// behind: the freedesktop trash's info file, the Recycle Bin's "$I" file.
#pragma once

#include <string>

namespace platform {

// Drops the record of the file that lay at trashedPath, where the trash keeps one; the file
// itself is not touched.
void dropTrashRecord(const std::string& trashedPath);

// True when the last failed rename of this thread failed because its two names lie on
// different disks.
bool lastRenameCrossedDisks();

}  // namespace platform
