/*
 * Turns failures into FileError objects that carry a number and a German message. An errno value
 * is first mapped to a Windows number, and messageForNumber then picks the text for that number,
 * so EEXIST becomes 80 and shows as "I/O-Fehler 80". Stream, JPEG and floating-point errors skip
 * that lookup and bring their own text. errorBoxText works on the finished message only.
 */
#include "platform/file_error.h"

#include <cerrno>
#include <utility>

namespace platform {

FileError::FileError(int number, const std::string& message)
    : std::runtime_error(message), number_(number), message_(message) {}

std::string messageForNumber(int number) {
  switch (number) {
    case kFileNotFound:
      return "Datei nicht gefunden";
    case kBadName:
      return "Ungültiger Dateiname";
    case kTooManyOpenFiles:
      return "Zu viele Dateien geöffnet";
    case kAccessDenied:
      return "Dateizugriff verweigert";
    case kReadPastEnd:
      return "Lesen nach Dateiende (EOF)";
    case kDiskFull:
      return "Kapazität der Diskette/Festplatte erschöpft";
    case kInvalidNumericInput:
      return "Ungültige numerische Eingabe";
    default:
      return "I/O-Fehler " + std::to_string(number);
  }
}

FileError fileErrorFromNumber(int number) {
  return FileError(number, messageForNumber(number));
}

FileError fileErrorFromErrno(int errnoValue) {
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
      // messageForNumber has no case for this constant, so the user sees the numbered text.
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

// The text is built here because it holds the file name, which messageForNumber cannot know from a
// number.
FileError streamCannotOpen(const std::string& name) {
  return FileError(kStreamOpenFailed, "Datei " + name + " kann nicht geöffnet werden");
}

FileError streamCannotCreate(const std::string& name) {
  return FileError(kStreamCreateFailed, "Datei " + name + " kann nicht erstellt werden");
}

FileError jpegError(int code) {
  return FileError(kJpegFailed, "JPEG-Fehler #" + std::to_string(code));
}

FileError floatingPointError() {
  return FileError(kFloatingPointFailed, "Fehler bei Fließkommaoperation");
}

// Any last byte up to '.' (0x2E) counts as an ending, ')' and '!' included: "Lesen nach Dateiende
// (EOF)" stays as it is, while "Dateizugriff verweigert" gains a full stop. Without the cast, a
// message ending in a UTF-8 umlaut would gain none where char is signed, as its bytes would be
// negative.
std::string errorBoxText(const std::string& message) {
  if (message.empty() || static_cast<unsigned char>(message.back()) <= '.') {
    return message;
  }
  return message + ".";
}

}  // namespace platform
