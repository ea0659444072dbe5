#include "platform/case_folding.h"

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
      {"\xC5\xBF", "s"},                     // long s folds to s
      {"\xCF\x82", "\xCF\x83"},              // final sigma folds to sigma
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

TEST(CaseFoldingTest, OrderIgnoresCaseAndIsTotal) {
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
