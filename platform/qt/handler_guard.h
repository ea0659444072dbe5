// The guard around each event handler: a failure that ends the handler is shown in the error
// box, captioned with the program's title, and the program returns to its event loop.
#pragma once

#include <string>
#include <utility>

#include "platform/file_error.h"
#include "platform/message_boxes.h"

namespace platform {

template <typename Handler>
void runGuarded(const std::string& programTitle, MessageBoxes& boxes, Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const FileError& error) {
    boxes.error(programTitle, error.message());
  }
}

}  // namespace platform
