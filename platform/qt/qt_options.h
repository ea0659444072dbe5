// Qt's standard command-line options (-platform, -style, -stylesheet, -reverse ...), which every
// Qt program accepts and its application object takes out of the command line: the programs read
// their own command line without them, so that none is taken for a program's option or folder.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The arguments with Qt's standard options and their values left out; the command stays first.
// An option is written with one dash or two, and its value follows it or is joined by "=".
std::vector<std::string> withoutQtOptions(const std::vector<std::string>& arguments);

}  // namespace platform
