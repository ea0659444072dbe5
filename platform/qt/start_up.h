// When a window runs its start-up: as it is built, or when asked to (startUp()), so that the
// program's start can run it before the window is shown and put the word about the folder before
// any box of it.
#pragma once

namespace platform {

enum class StartUp { AsBuilt, WhenAsked };

}  // namespace platform
