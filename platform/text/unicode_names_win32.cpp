/*
 * Turns UTF-8 names into the ANSI code page by way of UTF-16, and gives the text scope an empty
 * constructor and destructor.
 */
#include <windows.h>

#include "platform/text/unicode_names.h"
#include "platform/text/wide_names_win32.h"

namespace platform {

std::string nameFromUtf8(std::string_view utf8) {
  // MultiByteToWideChar fails on a length of zero, so an empty name returns before it.
  if (utf8.empty()) {
    return {};
  }
  int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return fromWide(wide);
}

Utf8TextScope::Utf8TextScope() = default;
Utf8TextScope::~Utf8TextScope() = default;

}  // namespace platform
