// What a reviewed install did, as the undo journal keeps it: each car and picture it wrote, and
// for a car that replaced an older one, the older car and picture it sent to the trash first.
#pragma once

#include <string>

#include "paddock/packs/pack_install.h"
#include "paddock/undo_journal.h"

namespace paddock::packs {

// Undone car by car: the files written go to the trash while still as installed, then the
// older files come back from the trash under their names, never over a file that took a name
// since; a car that cannot be taken back whole is left as it is.
JournalEntry reviewedInstallEntry(const std::string& carFolder, const InstallReport& report);

}  // namespace paddock::packs
