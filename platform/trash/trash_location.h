// What the system's trash needs before its first use in a session.
#pragma once

namespace platform {

// The freedesktop trash of the home lies in the user's data folder ($XDG_DATA_HOME, by default
// ~/.local/share), which a fresh account may not have yet; it is made here, as the trash's
// rules ask. Nothing on Windows, whose Recycle Bin is always there.
void prepareHomeTrash();

}  // namespace platform
