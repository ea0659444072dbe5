// The guard around each event handler: a failure that ends the handler is shown in the error
// box, captioned with the program's title, and the program returns to its event loop.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "platform/errors/message_boxes.h"
#include "platform/errors/program_error.h"

namespace platform {

// Runs handler; a ProgramError or any other standard exception ends only this handler (the
// program throws no other kind). Letting one escape would unwind through Qt's event dispatch,
// which Qt does not survive.
template <typename Handler>
void runGuarded(const std::string& programTitle, MessageBoxes& boxes, Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const ProgramError& error) {
    boxes.error(programTitle, error.message());
  } catch (const std::exception& error) {
    boxes.error(programTitle, error.what());
  }
}

// One window's guard: its program's title and the boxes its handlers show their messages in.
class HandlerGuard {
 public:
  HandlerGuard(std::string_view programTitle, MessageBoxes& boxes)
      : programTitle_(programTitle), boxes_(&boxes) {}

  template <typename Handler>
  void operator()(Handler&& handler) const {
    runGuarded(programTitle_, *boxes_, std::forward<Handler>(handler));
  }

 private:
  std::string programTitle_;
  MessageBoxes* boxes_;
};

}  // namespace platform
