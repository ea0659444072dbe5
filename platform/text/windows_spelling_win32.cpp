/*
 * Answers nothing for whatever name it gets, without reading it.
 */
#include "platform/text/windows_spelling.h"

namespace platform {

std::optional<std::string> spellingFromWindows(std::string_view) {
  return std::nullopt;
}

}  // namespace platform
