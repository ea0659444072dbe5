#include "platform/text/case_folding.h"

#include <windows.h>

#include "platform/text/ascii_folding.h"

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

// Upper case of every UTF-16 unit by the file system's own rule (no linguistic casing), the way
// the system compares names, without regard to the user's language.
void upperCase(wchar_t* units, int count) {
  LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, units, count, units, count, nullptr,
                nullptr, 0);
}

// The key spells ASCII letters in lower case, as the plain ASCII names' keys do.
void lowerAsciiLetters(std::wstring& wide) {
  for (wchar_t& unit : wide) {
    if (unit >= L'A' && unit <= L'Z') {
      unit = static_cast<wchar_t>(unit + (L'a' - L'A'));
    }
  }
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

char16_t upperCaseUnit(char16_t unit) {
  wchar_t units[1] = {static_cast<wchar_t>(unit)};
  upperCase(units, 1);
  return static_cast<char16_t>(units[0]);
}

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
  upperCase(wide.data(), static_cast<int>(wide.size()));
  lowerAsciiLetters(wide);
  appendUtf8(out, wide);
}

}  // namespace platform
