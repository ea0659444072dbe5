// Writing an RGBA picture as a PNG file, for the program icons. The data is stored without
// compression, which keeps the writer free of a compression library; icons are small.
#pragma once

#include <vector>

#include "tools/canvas.h"

namespace tools {

std::vector<unsigned char> encodePng(const Canvas& canvas);

}  // namespace tools
