/*
 * Stores a copy of each box before answering it, so boxes and texts() keep the order shown,
 * scripted or not.
 */
#include "platform/recording_message_boxes.h"

namespace platform {

BoxAnswer RecordingMessageBoxes::show(const Box& box) {
  boxes_.push_back(box);
  if (!answers_.empty()) {
    BoxAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  // After one answerNext(No), two confirmations get No, then Yes.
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

}  // namespace platform
