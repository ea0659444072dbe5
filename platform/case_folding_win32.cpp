#include "platform/case_folding.h"

#include <windows.h>

#include "platform/ascii_folding.h"

namespace platform {
namespace {

// The characters of an ANSI name, or nothing where its bytes are not valid in the code page
// (a double-byte code page can refuse a lead byte without its trail).
bool decodeAnsi(std::string_view name, std::wstring& wide) {
  int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name.data(),
                                   static_cast<int>(name.size()), nullptr, 0);
  if (length <= 0) {
    return false;
  }
  wide.resize(static_cast<std::size_t>(length));
  MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()),
                      wide.data(), length);
  return true;
}

// Simple case mapping of every UTF-16 unit, the way the system's own name comparison maps
// them, without regard to the user's language.
void mapCase(std::wstring& wide, DWORD mapping) {
  LCMapStringEx(LOCALE_NAME_INVARIANT, mapping, wide.data(), static_cast<int>(wide.size()),
                wide.data(), static_cast<int>(wide.size()), nullptr, nullptr, 0);
}

void appendUtf8(std::string& out, const std::wstring& wide) {
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                   0, nullptr, nullptr);
  std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(length));
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data() + start,
                      length, nullptr, nullptr);
}

}  // namespace

void appendFoldedName(std::string& out, std::string_view name) {
  if (appendFoldedIfAscii(out, name)) {
    return;
  }
  std::wstring wide;
  if (!decodeAnsi(name, wide)) {
    // The leading 0xFF byte can never start a UTF-8 key, so the two kinds of key cannot meet.
    out += '\xFF';
    appendAsciiFolded(out, name);
    return;
  }
  // Lower case of the upper case, as on POSIX, so that names sort alike on both systems.
  mapCase(wide, LCMAP_UPPERCASE);
  mapCase(wide, LCMAP_LOWERCASE);
  appendUtf8(out, wide);
}

}  // namespace platform
