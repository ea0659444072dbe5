// The guard around each event handler: a failure that ends the handler is shown in the error
// box, captioned with the program's title, and the program returns to its event loop.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "platform/file_error.h"
#include "platform/message_boxes.h"

namespace platform {

// Runs handler; a FileError or any other standard exception ends only this handler (the
// program throws no other kind). Letting one escape would unwind through Qt's event dispatch,
// which Qt does not survive.
template <typename Handler>
void runGuarded(const std::string& programTitle, MessageBoxes& boxes, Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const FileError& error) {
    boxes.error(programTitle, error.message());
  } catch (const std::exception& error) {
    boxes.error(programTitle, error.what());
  }
}

}  // namespace platform
