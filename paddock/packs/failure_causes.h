// The causes of file failures in the program's own English words, for a pack's review and
// summary: the platform's texts belong to its error box.
#pragma once

#include <string>

#include "platform/errors/program_error.h"

namespace paddock::packs {

// Why a file of a pack could not be read: "access is refused".
std::string readFailureCause(const platform::ProgramError& error);

// Why the car folder could not take a file: "the disk is full".
std::string writeFailureCause(const platform::ProgramError& error);

}  // namespace paddock::packs
