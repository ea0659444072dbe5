#include <locale.h>

#include "platform/text/unicode_names.h"
#include "platform/text/windows_1252.h"

namespace platform {

std::string nameFromUtf8(std::string_view utf8) {
  return std::string(utf8);
}

std::string utf8FromName(std::string_view name) {
  return utf8WithWindows1252Bytes(name);
}

// A thread's own locale (uselocale), so that the rest of the program keeps its own.
Utf8TextScope::Utf8TextScope() {
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (utf8 == static_cast<locale_t>(0)) {
    return;  // a system without C.UTF-8 converts as the process's locale says
  }
  locale_ = utf8;
  previous_ = uselocale(utf8);
}

Utf8TextScope::~Utf8TextScope() {
  if (locale_ != nullptr) {
    uselocale(static_cast<locale_t>(previous_));
    freelocale(static_cast<locale_t>(locale_));
  }
}

}  // namespace platform
