// The filter words of the cars-at-a-glance window, read and applied as tables of cases.
#include "paddock/car_filter.h"

#include <gtest/gtest.h>

#include <bit>

#include "platform/text/case_folding.h"

namespace paddock {
namespace {

// Gives a float's bit pattern, which is the form figureValues takes each figure in. An ordinary
// conversion would turn 450.0f into the integer 450, which is a different pattern altogether.
std::uint32_t bits(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

// Each row states all four parts of the result, so a word sorted into the wrong part shows up as
// one missing there and one too many elsewhere.
TEST(CarFilterTest, WordsAreReadAsNamePartsStatesAndConditions) {
  struct Case {
    const char* text;
    char separator;
    std::vector<std::string> nameParts;
    std::optional<CarState> state;
    std::vector<FigureCondition> conditions;
    std::vector<std::string> unknown;
  };
  // An empty state means that no state word was given. Quotes make "active" a name part instead of
  // a state. "hp!" holds no comparison and so stays a name part, while "hp<" has a comparison
  // without a number and is unknown. The separator decides about "7,5": it reads as 7.5 under ','
  // and makes the word unknown under '.'.
  const Case cases[] = {
      {"", '.', {}, {}, {}, {}},
      {"  Falcon  ", '.', {"falcon"}, {}, {}, {}},
      {"hp>400 lb<3000 inactive",
       '.',
       {},
       CarState::Inactive,
       {{Figure::Power, Comparison::Greater, 400}, {Figure::Weight, Comparison::Less, 3000}},
       {}},
      {"HP>=400.5 weight<=3000 ACTIVE",
       '.',
       {},
       CarState::Active,
       {{Figure::Power, Comparison::GreaterOrEqual, 400.5},
        {Figure::Weight, Comparison::LessOrEqual, 3000}},
       {}},
      {"lbhp<7,5", ',', {}, {}, {{Figure::PoundsPerHorsepower, Comparison::Less, 7.5}}, {}},
      {"lb/hp<7.5", ',', {}, {}, {{Figure::PoundsPerHorsepower, Comparison::Less, 7.5}}, {}},
      {"torque=480 lbftrpm>4000 hprpm<7000",
       '.',
       {},
       {},
       {{Figure::Torque, Comparison::Equal, 480},
        {Figure::TorqueRpm, Comparison::Greater, 4000},
        {Figure::PowerRpm, Comparison::Less, 7000}},
       {}},
      {"xyz>3 hp>fast hp! hp<", '.', {"hp!"}, {}, {}, {"xyz>3", "hp>fast", "hp<"}},
      {"\"active\" \"two words\"", '.', {"active", "two words"}, {}, {}, {}},
      {"lb<7,5", '.', {}, {}, {}, {"lb<7,5"}},
  };
  for (const Case& c : cases) {
    CarFilter filter = parseCarFilter(c.text, c.separator);
    EXPECT_EQ(filter.nameParts, c.nameParts) << c.text;
    EXPECT_EQ(filter.state, c.state) << c.text;
    EXPECT_EQ(filter.conditions, c.conditions) << c.text;
    EXPECT_EQ(filter.unknownWords, c.unknown) << c.text;
  }
}

TEST(CarFilterTest, ACarPassesWhenEveryWordHoldsForIt) {
  // These figures sit on the edges that the rows try: 450 fails hp>450 but passes hp>=450, and
  // 3300 / 450 is about 7.33, just under the 7.4 of the lbhp rows.
  CarFigureValues figures = figureValues(bits(3300), bits(450), bits(6000), bits(480), bits(4500));
  std::string name = platform::foldedName("Falcon-R.car");
  // The three cars share name and state and differ only in the read flag and the figures pointer,
  // so differing answers come from those two alone.
  FilteredCar read{name, CarState::Active, true, &figures};
  FilteredCar unreadable{name, CarState::Active, true, nullptr};
  FilteredCar notYetRead{name, CarState::Active, false, nullptr};
  struct Case {
    const char* text;
    bool read;
    bool unreadable;
    bool notYetRead;
  };
  // A condition on a figure fails wherever the figures are null, whichever way it compares.
  // "unreadable" needs the read flag set and no figures, so a car not yet read is neither readable
  // nor unreadable.
  const Case cases[] = {
      {"", true, true, true},
      {"falcon", true, true, true},
      {"FALCON-r", true, true, true},
      {"hornet", false, false, false},
      {"active", true, true, true},
      {"inactive", false, false, false},
      {"hp>400", true, false, false},
      {"hp>450", false, false, false},
      {"hp>=450 lb<=3300", true, false, false},
      {"lbhp<7.4", true, false, false},
      {"lbhp>7.4", false, false, false},
      {"readable", true, false, false},
      {"unreadable", false, true, false},
  };
  for (const Case& c : cases) {
    CarFilter filter = parseCarFilter(c.text, '.');
    EXPECT_EQ(passesFilter(filter, read), c.read) << c.text;
    EXPECT_EQ(passesFilter(filter, unreadable), c.unreadable) << c.text;
    EXPECT_EQ(passesFilter(filter, notYetRead), c.notYetRead) << c.text;
  }
}

TEST(CarFilterTest, PoundsPerHorsepowerOnlyWhereThePowerIsAboveZero) {
  EXPECT_DOUBLE_EQ(*figureValues(bits(3300), bits(450), 0, 0, 0)[Figure::PoundsPerHorsepower],
                   3300.0 / 450.0);
  EXPECT_FALSE(figureValues(bits(3300), bits(0), 0, 0, 0)[Figure::PoundsPerHorsepower]);
  EXPECT_FALSE(figureValues(bits(3300), bits(-5), 0, 0, 0)[Figure::PoundsPerHorsepower]);
  // 0x7FC00000 is a NaN in the IEEE single format, and a figure that is not a number counts as
  // absent.
  EXPECT_FALSE(figureValues(0x7FC00000u, bits(450), 0, 0, 0)[Figure::Weight]);
}

TEST(CarFilterTest, UnknownWordsAreListed) {
  EXPECT_EQ(unknownWordsText({"xyz>3"}), "unknown: xyz>3");
  EXPECT_EQ(unknownWordsText({"xyz>3", "hp<"}), "unknown: xyz>3, hp<");
}

}  // namespace
}  // namespace paddock
