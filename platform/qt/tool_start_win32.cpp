/*
 * Passes the start to the shell helper, with a native window handle or null as the owner.
 */
#include "platform/qt/tool_start.h"

#include <QWidget>

#include "platform/files/shell_start_win32.h"

namespace platform {

bool startDetachedProgram(std::string_view folder, std::string_view name, QWidget* owner) {
  void* ownerWindow =
      owner != nullptr ? reinterpret_cast<void*>(owner->window()->winId()) : nullptr;
  return shellStartProgram(folder, name, ownerWindow);
}

}  // namespace platform
