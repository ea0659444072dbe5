// A MessageBoxes that records every box and answers from a script: the seam tests use to see
// and answer the boxes a rule or a window shows.
#pragma once

#include <deque>
#include <vector>

#include "platform/message_boxes.h"

namespace platform {

class RecordingMessageBoxes : public MessageBoxes {
 public:
  BoxAnswer show(const Box& box) override;

  // Answers for the next boxes, in order. Without a scripted answer a box is answered with its
  // first button (OK, or Yes in a confirmation).
  void answerNext(BoxAnswer answer) { answers_.push_back(answer); }

  const std::vector<Box>& boxes() const { return boxes_; }
  std::vector<std::string> texts() const;
  void clear() { boxes_.clear(); }

 private:
  std::vector<Box> boxes_;
  std::deque<BoxAnswer> answers_;
};

}  // namespace platform
