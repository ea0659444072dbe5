// The edge where names cross the Windows API: the programs keep names as bytes in the ANSI code
// page, the system takes and gives them as UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The UTF-16 form of a name held in the ANSI code page.
std::wstring toWide(std::string_view name);

// The ANSI code page form of a name the system gave. A character the code page lacks becomes
// "?", which no file name may hold, so such a name can never lead to another file than its own.
std::string fromWide(std::wstring_view name);

// fromWide into out, reusing its storage.
void assignFromWide(std::string& out, std::wstring_view name);

}  // namespace platform
