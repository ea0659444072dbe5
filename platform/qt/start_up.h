// When a window runs its start-up: as it is built, or once it is on screen, so that a word about
// the folder it shows can come before any box of its start-up.
#pragma once

namespace platform {

enum class StartUp { AsBuilt, OnceShown };

}  // namespace platform
