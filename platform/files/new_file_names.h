// The temporary names of NewFile, shared by its two systems' halves.
#pragma once

#include <string>

namespace platform {

// ".paddock-" followed by 12 random hex digits and ".tmp".
std::string newTemporaryName();

}  // namespace platform
