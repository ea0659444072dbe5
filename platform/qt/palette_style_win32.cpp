#include "platform/qt/palette_style.h"

namespace platform {

// Windows' own style draws in the window's colours.
void useStyleThatFollowsThePalette() {}

}  // namespace platform
