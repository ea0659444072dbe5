// Where a program's installation keeps the files it brings besides the program itself.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// On Windows the program's own folder (the release zip is unpacked as one folder); elsewhere the
// package's data folder "share/<package>" beside the "bin" folder the program lies in. Empty
// where the system cannot tell where the program lies.
std::string installedFilesFolder(std::string_view package);

}  // namespace platform
