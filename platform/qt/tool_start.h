// Starting a sibling program that sits in a folder: detached, without a shell and without a
// command line, with no arguments and that folder as its working folder.
#pragma once

#include <string_view>

class QWidget;

namespace platform {

// Starts the program file name in folder (found without regard to case). A file that this
// system cannot run itself (a Windows program on Linux) is handed to "wine" when that is
// installed. On Windows the shell's "open" action starts it, with owner's window as the owner of
// any box the shell shows. Returns false when nothing could be started; nothing is waited for.
bool startDetachedProgram(std::string_view folder, std::string_view name, QWidget* owner = nullptr);

}  // namespace platform
