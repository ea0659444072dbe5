#include "platform/text/case_folding.h"

#include <locale.h>
#include <wctype.h>

#include <optional>

#include "platform/text/ascii_folding.h"
#include "platform/text/utf8.h"

namespace platform {
namespace {

locale_t utf8Locale() {
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

bool isSurrogate(char32_t code) {
  return code >= 0xD800 && code <= 0xDFFF;
}

// A character beyond the 16-bit plane is two UTF-16 units on Windows, each of which maps to
// itself: such characters keep their case.
char32_t foldCodePoint(char32_t code) {
  if (code > 0xFFFF) {
    return code;
  }
  char32_t upper = upperCaseUnit(static_cast<char16_t>(code));
  return upper < 0x80 ? static_cast<unsigned char>(asciiFolded(static_cast<char>(upper))) : upper;
}

}  // namespace

char16_t upperCaseUnit(char16_t unit) {
  locale_t locale = utf8Locale();
  if (isSurrogate(unit) || locale == static_cast<locale_t>(nullptr)) {
    return unit >= 'a' && unit <= 'z' ? static_cast<char16_t>(unit - ('a' - 'A')) : unit;
  }
  // Windows keeps only the upper cases that lead back to the unit: the dotless i, the long s and
  // the final sigma stay apart from I, S and capital sigma, whose lower cases are i, s and sigma.
  wint_t upper = towupper_l(static_cast<wint_t>(unit), locale);
  if (upper > 0xFFFF || towlower_l(upper, locale) != static_cast<wint_t>(unit)) {
    return unit;
  }
  return static_cast<char16_t>(upper);
}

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
