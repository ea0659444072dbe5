#include "platform/text/case_folding.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {
namespace {

#ifdef _WIN32
// On Windows names are bytes in the ANSI code page; these cases are in the Western European one.
TEST(CaseFoldingTest, NamesThatDifferOnlyInCaseShareTheirKey) {
  if (GetACP() != 1252) {
    GTEST_SKIP() << "the cases are written in code page 1252";
  }
  const std::pair<const char*, const char*> same[] = {
      {"Viper.CAR", "viper.car"},
      {"\xC4RGER.cat", "\xE4rger.CAT"},  // Ä and ä
      {"STRASSE", "strasse"},
      {"\x8A"
       "koda",
       "\x9A"
       "KODA"},          // Š and š
      {"\x9F", "\xFF"},  // Ÿ and ÿ
  };
  for (auto [a, b] : same) {
    EXPECT_EQ(foldedName(a), foldedName(b)) << a << " / " << b;
  }
  const std::pair<const char*, const char*> different[] = {
      {"a.car", "a.cat"},
      {"\xE9.car", "e.car"},         // é is no e
      {"\xDF", "ss"},                // ß has no simple upper case
      {"\xE9.car", "\xC3\xA9.car"},  // é and the two characters UTF-8 would make of it
  };
  for (auto [a, b] : different) {
    EXPECT_NE(foldedName(a), foldedName(b)) << a << " / " << b;
  }
}
#else
TEST(CaseFoldingTest, NamesThatDifferOnlyInCaseShareTheirKey) {
  const std::pair<const char*, const char*> same[] = {
      {"Viper.CAR", "viper.car"},
      {"ÄRGER.cat", "ärger.CAT"},
      {"STRASSE", "strasse"},
      {"\xCE\xA3", "\xCF\x83"},              // capital sigma
      {"Fahrer\xE9.CAR", "fahrer\xE9.car"},  // not UTF-8: its ASCII letters still fold
  };
  for (auto [a, b] : same) {
    EXPECT_EQ(foldedName(a), foldedName(b)) << a << " / " << b;
  }
  const std::pair<const char*, const char*> different[] = {
      {"a.car", "a.cat"},
      {"\xE9.car", "\xC3\xA9.car"},  // Latin-1 é and UTF-8 é are different names
      {"\xC3\x89.car", "E.car"},
      {"\xC5\xBF", "s"},         // long s
      {"\xCF\x82", "\xCF\x83"},  // final sigma and sigma
  };
  for (auto [a, b] : different) {
    EXPECT_NE(foldedName(a), foldedName(b)) << a << " / " << b;
  }
}

// Where lower and upper case disagree, names are equal exactly when their upper cases are, as
// Windows compares them: the Kelvin and Angstrom signs are not K and Å, the sharp s is not its
// capital, and the dotless i, the long s and the final sigma, whose upper cases lead back to
// other letters, are not I, S and sigma.
TEST(CaseFoldingTest, NamesAreEqualWhenWindowsUpperCasesThemAlike) {
  const std::pair<const char*, const char*> same[] = {
      {"\xE2\x84\xAA.car", "\xE2\x84\xAA.CAR"},
      {"\xCF\x83.car", "\xCE\xA3.car"},  // sigma and capital sigma
      {"\xC3\xA5.car", "\xC3\x85.car"},  // å and Å
      {"\xC3\xBF.car", "\xC5\xB8.car"},  // ÿ and Ÿ
  };
  for (auto [a, b] : same) {
    EXPECT_EQ(foldedName(a), foldedName(b)) << a << " / " << b;
  }
  const std::pair<const char*, const char*> different[] = {
      {"\xE2\x84\xAA"
       "elvin.cat",
       "Kelvin.cat"},  // Kelvin sign
      {"\xE2\x84\xAA"
       "elvin.cat",
       "kelvin.cat"},
      {"\xE2\x84\xAB.car", "\xC3\x85.car"},  // Angstrom sign and Å
      {"\xE2\x84\xAB.car", "\xC3\xA5.car"},  // and å
      {"Stra\xC3\x9F"
       "e.car",
       "STRA\xE1\xBA\x9E"
       "E.car"},                                         // sharp s and capital sharp s
      {"\xF0\x90\x90\xA8.car", "\xF0\x90\x90\x80.car"},  // beyond 16 bits: two units, each kept
      {"\xC4\xB1.car", "I.car"},                         // dotless i
      {"\xC4\xB1.car", "i.car"},
      {"\xC5\xBF.car", "S.car"},         // long s
      {"\xCF\x82.car", "\xCE\xA3.car"},  // final sigma and capital sigma
  };
  for (auto [a, b] : different) {
    EXPECT_NE(foldedName(a), foldedName(b)) << a << " / " << b;
  }
}

TEST(CaseFoldingTest, InvalidUtf8IsNeverDecodedAsSomethingElse) {
  // An overlong encoding must not fold to the letter it would spell ("A").
  EXPECT_NE(foldedName("\xC1\x81"), foldedName("a"));
  // A name holding a surrogate is no UTF-8, so only its ASCII letters fold: the Ä after the
  // surrogate keeps its case.
  EXPECT_NE(foldedName("\xED\xA0\x80\xC3\x84"), foldedName("\xED\xA0\x80\xC3\xA4"));
}

#endif

// The units where lower and upper case disagree, mapped as the system's name comparison maps
// them on both systems.
TEST(CaseFoldingTest, UnitsTakeTheirSimpleUpperCase) {
  const std::pair<char16_t, char16_t> cases[] = {
      {u'k', u'K'},     {u'K', u'K'}, {u'_', u'_'}, {0x212A, 0x212A},  // Kelvin sign stays
      {0x212B, 0x212B},                                                // Angstrom sign stays
      {0x00E5, 0x00C5},                                                // å
      {0x0131, 0x0131},  // dotless i: I is i's capital
      {0x017F, 0x017F},  // long s: S is s's capital
      {0x03C2, 0x03C2},  // final sigma: capital sigma is sigma's capital
      {0x03C3, 0x03A3},  // sigma
      {0x00DF, 0x00DF},  // sharp s has no simple upper case
      {0x1E9E, 0x1E9E},  // capital sharp s
      {0x00FF, 0x0178},  // ÿ
      {0xD801, 0xD801},  // half of a pair
  };
  for (auto [unit, upper] : cases) {
    EXPECT_EQ(static_cast<int>(upperCaseUnit(unit)), static_cast<int>(upper))
        << std::hex << static_cast<int>(unit);
  }
}

TEST(CaseFoldingTest, OrderIgnoresCaseAndIsTotal) {
  EXPECT_TRUE(lessIgnoringCase("_x.car", "a.car"));
  EXPECT_TRUE(lessIgnoringCase("alpha.car", "Beta.car"));
  EXPECT_TRUE(lessIgnoringCase("Beta.car", "gamma.car"));
  EXPECT_FALSE(lessIgnoringCase("gamma.car", "Beta.car"));
  EXPECT_NE(lessIgnoringCase("X.car", "x.car"), lessIgnoringCase("x.car", "X.car"));
}

TEST(CaseFoldingTest, MasksMatchWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  } cases[] = {
      {"x.cat", "*.cat", true},        {"X.CAT", "*.cat", true},    {"a.b.cat", "*.cat", true},
      {".cat", "*.cat", true},         {"x.cart", "*.cat", false},  {"x.ca", "*.cat", false},
      {"xcat", "*.cat", false},        {"set.SET", "*.set", true},  {"a1.car", "a?.car", true},
      {"\xC3\x84.CAR", "*.car", true}, {"\xE4.CaR", "*.car", true}, {"anything", "*", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
  }
}

}  // namespace
}  // namespace platform
