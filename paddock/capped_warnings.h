// Warnings that one action may raise once for every car: the first ones one by one, then a single
// box for all the rest, so that a folder of a thousand refusals does not cost the player a
// thousand boxes to close one at a time.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/errors/message_boxes.h"

namespace paddock {

// The most warnings of one action shown one by one.
inline constexpr std::size_t kMostWarningsOneByOne = 20;

class CappedWarnings {
 public:
  explicit CappedWarnings(platform::MessageBoxes& boxes,
                          std::size_t mostOneByOne = kMostWarningsOneByOne)
      : boxes_(boxes), most_(mostOneByOne) {}

  // Shows the warning while fewer than the most have been shown, else counts it; true when it
  // was shown.
  bool warn(const std::string& text);

  // When warnings were counted rather than shown, shows the one warning moreText gives for
  // their number; true when it did.
  bool finish(const std::function<std::string(std::size_t)>& moreText);

 private:
  platform::MessageBoxes& boxes_;
  std::size_t most_;
  std::size_t raised_ = 0;
};

}  // namespace paddock
