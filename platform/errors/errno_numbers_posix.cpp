#include "platform/errors/errno_numbers_posix.h"

#include <cerrno>

namespace platform {

ProgramError fileErrorFromErrno(int errnoValue) {
  return fileErrorFromNumber(windowsNumberForErrno(errnoValue));
}

// The one table from operating-system failures to the numbers the messages are keyed by.
// Numbers without a German text of their own are the Windows system error codes for the same
// condition, shown as "I/O-Fehler %d".
int windowsNumberForErrno(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EILSEQ:
      return kBadName;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kAccessDenied;
    case ETXTBSY:
    case EBUSY:
      return kSharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EEXIST:
      return 80;  // ERROR_FILE_EXISTS
    case EINVAL:
      return 87;  // ERROR_INVALID_PARAMETER
    case ENOMEM:
      return 8;  // ERROR_NOT_ENOUGH_MEMORY
    case EBADF:
      return 6;  // ERROR_INVALID_HANDLE
    case EAGAIN:
      return 33;  // ERROR_LOCK_VIOLATION
    case ENXIO:
    case ENODEV:
      return 21;  // ERROR_NOT_READY
    case EXDEV:
      return 17;  // ERROR_NOT_SAME_DEVICE
    case ELOOP:
      return 1921;  // ERROR_CANT_RESOLVE_FILENAME
    default:
      return 31;  // ERROR_GEN_FAILURE, also for EIO
  }
}

}  // namespace platform
