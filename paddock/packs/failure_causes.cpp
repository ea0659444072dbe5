/*
 * Turns a file error's number into a short clause without capital or full stop, which a caller can
 * set in brackets after its own words.
 */
#include "paddock/packs/failure_causes.h"

namespace paddock::packs {

std::string readFailureCause(const platform::ProgramError& error) {
  switch (error.number()) {
    case platform::kFileNotFound:
      return "the file is not there";
    case platform::kBadName:
      return "its name is not valid";
    case platform::kTooManyOpenFiles:
      return "too many files are open";
    case platform::kAccessDenied:
      return "access is refused";
    case platform::kSharingViolation:
      return "another program holds the file";
    case platform::kReadPastEnd:
      return "the file ends early";
    default:
      return "the system reports error " + std::to_string(error.number());
  }
}

std::string writeFailureCause(const platform::ProgramError& error) {
  switch (error.number()) {
    case platform::kDiskFull:
      return "the disk is full";
    case platform::kAccessDenied:
      return "the car folder cannot be written";
    // Other numbers share the reading words: a sharing violation while writing still gives
    // "another program holds the file", and an unlisted number is named as it is.
    default:
      return readFailureCause(error);
  }
}

}  // namespace paddock::packs
