// The widget style under the window's fixed light colours: one that draws in the window's
// palette, whatever the desktop's theme.
#pragma once

namespace platform {

// Makes the application's style one that follows the window's palette.
void useStyleThatFollowsThePalette();

}  // namespace platform
