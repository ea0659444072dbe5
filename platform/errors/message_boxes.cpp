/*
 * Builds a box for each kind of message and hands it to show, which the implementing class
 * supplies. Of the four helpers only confirmation passes the answer back.
 */
#include "platform/errors/message_boxes.h"

#include "platform/errors/program_error.h"

namespace platform {

Box makeBox(BoxKind kind, const std::string& text, const std::string& programTitle) {
  switch (kind) {
    case BoxKind::Warning:
      return {kind, "Warnung", text, {"OK"}};
    case BoxKind::Information:
      return {kind, "Information", text, {"OK"}};
    case BoxKind::Confirmation:
      return {kind, "Bestätigen", text, {"&Ja", "&Nein"}};
    case BoxKind::Error:
      // Leaves the switch for the return below, the one place that uses programTitle; the other
      // kinds ignore it.
      break;
  }
  return {BoxKind::Error, programTitle, text, {"OK"}};
}

void MessageBoxes::warning(const std::string& text) {
  show(makeBox(BoxKind::Warning, text));
}

void MessageBoxes::information(const std::string& text) {
  show(makeBox(BoxKind::Information, text));
}

BoxAnswer MessageBoxes::confirmation(const std::string& text) {
  return show(makeBox(BoxKind::Confirmation, text));
}

// The closing "." is added here, so callers pass the bare message.
void MessageBoxes::error(const std::string& programTitle, const std::string& message) {
  show(makeBox(BoxKind::Error, errorBoxText(message), programTitle));
}

}  // namespace platform
