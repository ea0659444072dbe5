/*
 * Keeps a copy of each box shown and takes answers from the front of the script while any are
 * left.
 */
#include "tests/support/recording_message_boxes.h"

namespace testing_support {

using platform::Box;
using platform::BoxAnswer;
using platform::BoxKind;

BoxAnswer RecordingMessageBoxes::show(const Box& box) {
  boxes_.push_back(box);
  if (!answers_.empty()) {
    BoxAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  // Reached once the script is used up. clear() forgets the boxes but keeps unused answers.
  return box.kind == BoxKind::Confirmation ? BoxAnswer::Yes : BoxAnswer::Ok;
}

std::vector<std::string> RecordingMessageBoxes::texts() const {
  std::vector<std::string> result;
  result.reserve(boxes_.size());
  for (const Box& box : boxes_) {
    result.push_back(box.text);
  }
  return result;
}

}  // namespace testing_support
