// Starting a program file through the Windows shell's "open" action, the way the car manager
// starts its sibling tools.
#pragma once

#include <string_view>

namespace platform {

// Opens the program file name in folder (found without regard to case) through the shell, with
// no parameters, folder as its working folder and a normally shown window; owner is the window
// (an HWND) that owns any box the shell shows. A name that is no file, such as a folder, is
// refused before the shell sees it. Returns false when the shell reports an error (a result of
// 32 or less); nothing is waited for.
bool shellStartProgram(std::string_view folder, std::string_view name, void* owner = nullptr);

}  // namespace platform
