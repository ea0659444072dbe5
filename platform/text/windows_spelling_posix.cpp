/*
 * Passes names that fail the UTF-8 check to the Windows-1252 conversion; valid ones, the empty
 * name included, give nothing.
 */
#include "platform/text/utf8.h"
#include "platform/text/windows_1252.h"
#include "platform/text/windows_spelling.h"

namespace platform {

std::optional<std::string> spellingFromWindows(std::string_view name) {
  if (isValidUtf8(name)) {
    return std::nullopt;
  }
  return windows1252ToUtf8(name);
}

}  // namespace platform
