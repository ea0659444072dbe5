// Names written on Windows, where they are 8-bit text in the Western European code page, as this
// system spells them: a car set saved there names its cars so.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The spelling on this system of a name that cannot be one of its own names as it stands: on
// POSIX, where names are UTF-8, a name that is not valid UTF-8 read as Windows-1252 text and
// written as UTF-8. Nothing for a valid UTF-8 name, and nothing on Windows, where the name
// already is in the code page.
std::optional<std::string> spellingFromWindows(std::string_view name);

}  // namespace platform
