// A MessageBoxes that records every box and answers from a script: what tests use to see
// and answer the boxes a rule or a window shows.
#pragma once

#include <deque>
#include <vector>

#include "platform/errors/message_boxes.h"

namespace testing_support {

class RecordingMessageBoxes : public platform::MessageBoxes {
 public:
  platform::BoxAnswer show(const platform::Box& box) override;

  // Answers for the next boxes, in order. Without a scripted answer a box is answered with its
  // first button (OK, or Yes in a confirmation).
  void answerNext(platform::BoxAnswer answer) { answers_.push_back(answer); }

  const std::vector<platform::Box>& boxes() const { return boxes_; }
  std::vector<std::string> texts() const;
  void clear() { boxes_.clear(); }

 private:
  std::vector<platform::Box> boxes_;
  std::deque<platform::BoxAnswer> answers_;
};

}  // namespace testing_support
