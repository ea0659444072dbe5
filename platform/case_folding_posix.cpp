#include "platform/case_folding.h"

#include <locale.h>
#include <wctype.h>

#include <optional>

#include "platform/ascii_folding.h"

namespace platform {
namespace {

locale_t utf8Locale() {
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

// Decodes one UTF-8 sequence at text[pos]; nullopt for an invalid or overlong sequence.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
  if (length == 0 || pos + length > text.size()) {
    return std::nullopt;
  }
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      return std::nullopt;
    }
    code = (code << 6) | (next & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return std::nullopt;
  }
  pos += length;
  return code;
}

void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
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
