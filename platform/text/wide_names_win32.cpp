/*
 * Converts names between the ANSI code page and UTF-16, in both directions with two calls: the
 * first, given no buffer, returns the length needed, and the second fills a string resized to it.
 */
#include "platform/text/wide_names_win32.h"

#include <windows.h>

namespace platform {

std::wstring toWide(std::string_view name) {
  std::wstring wide;
  // The conversion call reports a length of zero as an error, so an empty name never reaches it.
  if (name.empty()) {
    return wide;
  }
  int length =
      MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
  wide.resize(static_cast<std::size_t>(length));
  MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), wide.data(), length);
  return wide;
}

void assignFromWide(std::string& out, std::wstring_view name) {
  out.clear();
  if (name.empty()) {
    return;
  }
  // No best fit: "ā" must not turn into "a" and so into the name of a different file.
  int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.data(),
                                   static_cast<int>(name.size()), nullptr, 0, nullptr, nullptr);
  // The source length is passed explicitly, so length counts no terminating null and out ends with
  // the name's last byte.
  out.resize(static_cast<std::size_t>(length));
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.data(), static_cast<int>(name.size()),
                      out.data(), length, nullptr, nullptr);
}

std::string fromWide(std::wstring_view name) {
  std::string out;
  assignFromWide(out, name);
  return out;
}

}  // namespace platform
