// The one error type thrown for every kind of failure that ends an event handler (files,
// pictures, floating point, refused set files), and the Windows error numbers and German texts
// the programs report failures by.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Windows error numbers that have texts of their own.
inline constexpr int kFileNotFound = 2;
inline constexpr int kBadName = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kSharingViolation = 32;
inline constexpr int kReadPastEnd = 100;
inline constexpr int kDiskFull = 101;
inline constexpr int kInvalidNumericInput = 106;

// Numbers used for failures that are not file errors; they never reach a message by number.
inline constexpr int kStreamOpenFailed = 1001;
inline constexpr int kStreamCreateFailed = 1002;
inline constexpr int kJpegFailed = 1003;
inline constexpr int kFloatingPointFailed = 1004;

// A failure that ends the handler it happens in, of any kind. The message is the text the error box
// shows before its "." rule is applied.
class ProgramError : public std::runtime_error {
 public:
  ProgramError(int number, const std::string& message);

  int number() const { return number_; }
  const std::string& message() const { return message_; }

 private:
  int number_;
  std::string message_;
};

// The message for a Windows error number: the German text, or "I/O-Fehler %d".
std::string messageForNumber(int number);

// The error for a Windows error number, carrying its message.
ProgramError fileErrorFromNumber(int number);

// A picture or set file that cannot be opened or created as a whole.
ProgramError streamCannotOpen(const std::string& name);
ProgramError streamCannotCreate(const std::string& name);

// A picture that cannot be decoded; code is the decoder's message code.
ProgramError jpegError(int code);

// An invalid floating-point operation.
ProgramError floatingPointError();

// The text the error box shows: the message with a "." appended unless it already ends in a
// character not above ".".
std::string errorBoxText(const std::string& message);

}  // namespace platform
