/*
 * Makes the errors that end a handler, each pairing a number with a finished text. File errors
 * look their text up by number, while stream, picture and floating-point errors bring their own.
 * The full stop is left to errorBoxText, applied only on display.
 */
#include "platform/errors/program_error.h"

#include <string_view>
#include <utility>

namespace platform {

ProgramError::ProgramError(int number, const std::string& message)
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
    // kSharingViolation has no case above, so 32 becomes "I/O-Fehler 32".
    default:
      return "I/O-Fehler " + std::to_string(number);
  }
}

ProgramError fileErrorFromNumber(int number) {
  return ProgramError(number, messageForNumber(number));
}

namespace {

std::string namedFileMessage(const std::string& name, std::string_view what) {
  std::string message = "Datei ";
  message.append(name).append(what);
  return message;
}

}  // namespace

ProgramError streamCannotOpen(const std::string& name) {
  return ProgramError(kStreamOpenFailed, namedFileMessage(name, " kann nicht geöffnet werden"));
}

ProgramError streamCannotCreate(const std::string& name) {
  return ProgramError(kStreamCreateFailed, namedFileMessage(name, " kann nicht erstellt werden"));
}

ProgramError jpegError(int code) {
  return ProgramError(kJpegFailed, "JPEG-Fehler #" + std::to_string(code));
}

ProgramError floatingPointError() {
  return ProgramError(kFloatingPointFailed, "Fehler bei Fließkommaoperation");
}

std::string errorBoxText(const std::string& message) {
  // The empty test comes first because back() needs a character. "!" (0x21) lies below "." (0x2E)
  // and stays as it is, while letters and digits get the stop: "I/O-Fehler 32" becomes "I/O-Fehler
  // 32.". The cast keeps bytes from 0x80 up, as in UTF-8 umlauts, from comparing as negative.
  if (message.empty() || static_cast<unsigned char>(message.back()) <= '.') {
    return message;
  }
  return message + ".";
}

}  // namespace platform
