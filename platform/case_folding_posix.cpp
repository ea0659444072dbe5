#include "platform/case_folding.h"

#include <locale.h>
#include <wctype.h>

#include <optional>

#include "platform/ascii_folding.h"
#include "platform/utf8.h"

namespace platform {
namespace {

locale_t utf8Locale() {
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

// Simple case folding: lower case of the upper case, so that forms such as the long s and the
// final sigma meet their ordinary letters.
char32_t foldCodePoint(char32_t code) {
  locale_t locale = utf8Locale();
  if (locale == static_cast<locale_t>(nullptr)) {
    return code < 0x80 && code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code;
  }
  wint_t upper = towupper_l(static_cast<wint_t>(code), locale);
  return static_cast<char32_t>(towlower_l(upper, locale));
}

}  // namespace

void appendFoldedName(std::string& out, std::string_view name) {
  if (appendFoldedIfAscii(out, name)) {
    return;
  }
  std::size_t start = out.size();
  std::size_t pos = 0;
  while (pos < name.size()) {
    std::optional<char32_t> code = decodeUtf8(name, pos);
    if (!code) {
      // Not UTF-8: only its ASCII letters fold, as in an 8-bit code page. The leading 0xFF
      // byte can never start a UTF-8 key, so the two kinds of key cannot meet.
      out.resize(start);
      out += '\xFF';
      appendAsciiFolded(out, name);
      return;
    }
    appendUtf8(out, foldCodePoint(*code));
  }
}

}  // namespace platform
