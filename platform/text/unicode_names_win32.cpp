/*
 * Converts in both directions through UTF-16, since Windows has no direct conversion between UTF-8
 * and the ANSI code page: incoming names go UTF-8 to wide to ANSI, and names for display go back
 * the same way.
 */
#include <windows.h>

#include "platform/text/unicode_names.h"
#include "platform/text/wide_names_win32.h"

namespace platform {

std::string nameFromUtf8(std::string_view utf8) {
  // MultiByteToWideChar fails on a length of zero, so an empty name returns first.
  if (utf8.empty()) {
    return {};
  }
  int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return fromWide(wide);
}

std::string utf8FromName(std::string_view name) {
  std::wstring wide = toWide(name);
  if (wide.empty()) {
    return {};
  }
  int units = static_cast<int>(wide.size());
  // The size is passed explicitly, so length counts no terminator.
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

Utf8TextScope::Utf8TextScope() = default;
Utf8TextScope::~Utf8TextScope() = default;

}  // namespace platform
