// POSIX failures as the Windows error numbers the programs report them by. On Windows the
// numbers come straight from the system and need no mapping.
#pragma once

#include "platform/errors/program_error.h"

namespace platform {

// The error for the errno value of a failed system call.
ProgramError fileErrorFromErrno(int errnoValue);

// Maps an errno value to the Windows error number the programs report it by.
int windowsNumberForErrno(int errnoValue);

}  // namespace platform
