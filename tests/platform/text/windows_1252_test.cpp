// Names and set lines written on Windows in the Western European code page, read on a system
// whose names are UTF-8.
#include "platform/text/windows_1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/text/utf8.h"
#include "platform/text/windows_spelling.h"

namespace platform {
namespace {

struct Case {
  std::string bytes;
  std::string asWindows1252;  // every byte read as Windows-1252
  std::string forDisplay;     // UTF-8 kept, the other bytes read as Windows-1252
};

const Case kCases[] = {
    {"plain.car", "plain.car", "plain.car"},
    {"Citro\xEBn DS.car", "Citro\xC3\xABn DS.car", "Citro\xC3\xABn DS.car"},
    // The upper control range holds the euro sign, typographic quotes and more ...
    {"\x80 \x8A\x9F \x93x\x94", "\xE2\x82\xAC \xC5\xA0\xC5\xB8 \xE2\x80\x9Cx\xE2\x80\x9D",
     "\xE2\x82\xAC \xC5\xA0\xC5\xB8 \xE2\x80\x9Cx\xE2\x80\x9D"},
    // ... and five unused bytes, kept as the control characters of their number.
    {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D",
     "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
    // A message in UTF-8 around a name from Windows: each part as it was meant.
    {"Datei Citro\xEBn.jpg kann nicht ge\xC3\xB6"
     "ffnet werden",
     "Datei Citro\xC3\xABn.jpg kann nicht ge\xC3\x83\xC2\xB6"
     "ffnet werden",
     "Datei Citro\xC3\xABn.jpg kann nicht ge\xC3\xB6"
     "ffnet werden"},
    // Cut, overlong and surrogate sequences are no UTF-8.
    {"\xC3", "\xC3\x83", "\xC3\x83"},
    {"\xC0\xAF", "\xC3\x80\xC2\xAF", "\xC3\x80\xC2\xAF"},
    {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
};

TEST(Windows1252Test, BytesReadAsTheCodePageAndForDisplay) {
  for (const Case& c : kCases) {
    EXPECT_EQ(windows1252ToUtf8(c.bytes), c.asWindows1252) << c.bytes;
    EXPECT_EQ(utf8WithWindows1252Bytes(c.bytes), c.forDisplay) << c.bytes;
    EXPECT_TRUE(isValidUtf8(c.forDisplay)) << c.bytes;
  }
}

TEST(Windows1252Test, EveryByteHasACharacterOfItsOwn) {
  std::string everyByte;
  for (int byte = 1; byte < 256; ++byte) {
    everyByte += static_cast<char>(byte);
  }
  std::string text = windows1252ToUtf8(everyByte);
  std::size_t pos = 0;
  std::u32string characters;
  while (pos < text.size()) {
    std::optional<char32_t> character = decodeUtf8(text, pos);
    ASSERT_TRUE(character.has_value());
    characters += *character;
  }
  ASSERT_EQ(characters.size(), 255u);
  std::u32string sorted = characters;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST(WindowsSpellingTest, OnlyNamesThatCannotBeNamesHereGetASecondSpelling) {
#ifdef _WIN32
  // Names on Windows are in the code page already.
  EXPECT_EQ(spellingFromWindows("Citro\xEBn DS.car"), std::nullopt);
#else
  EXPECT_EQ(spellingFromWindows("Citro\xEBn DS.car"), "Citro\xC3\xABn DS.car");
  EXPECT_EQ(spellingFromWindows("Citro\xC3\xABn DS.car"), std::nullopt);
#endif
  EXPECT_EQ(spellingFromWindows("plain.car"), std::nullopt);
}

}  // namespace
}  // namespace platform
