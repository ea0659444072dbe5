// The filter of the cars-at-a-glance window: the words a player types to narrow the cars shown,
// read into parts of a car's name, its state and conditions on its figures, and the rule that
// says whether a car passes.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "paddock/car_folder.h"

namespace paddock {

// The figures a condition can name, in the order of a car's columns.
enum class Figure { Weight, Power, PowerRpm, Torque, TorqueRpm, PoundsPerHorsepower };
inline constexpr std::size_t kFigureCount = 6;

// A car's figures as numbers: the five read from its file and the pounds per horsepower made of
// two of them (none where the power is not above zero or either is not finite).
struct CarFigureValues {
  std::array<std::optional<double>, kFigureCount> values;

  const std::optional<double>& operator[](Figure figure) const {
    return values[static_cast<std::size_t>(figure)];
  }
};

// The five figures of the car file as numbers: each 32-bit float as it is stored, a NaN as none.
CarFigureValues figureValues(std::uint32_t weight, std::uint32_t power, std::uint32_t powerRpm,
                             std::uint32_t torque, std::uint32_t torqueRpm);

enum class Comparison { Less, LessOrEqual, Equal, GreaterOrEqual, Greater };

struct FigureCondition {
  Figure figure;
  Comparison comparison;
  double value;

  friend bool operator==(const FigureCondition&, const FigureCondition&) = default;
};

struct CarFilter {
  // Parts of the name, each folded as names are compared: a car passes when its name holds
  // every one of them.
  std::vector<std::string> nameParts;
  std::optional<CarState> state;
  // Only cars whose figures can be read, or only those whose cannot.
  std::optional<bool> readable;
  std::vector<FigureCondition> conditions;
  // The words that look like a condition but cannot be read as one, as the player typed them.
  std::vector<std::string> unknownWords;

  bool needsFigures() const { return !conditions.empty() || readable.has_value(); }
  bool empty() const { return nameParts.empty() && !state && !readable && conditions.empty(); }
};

// Reads the filter text, words separated by blanks. A word with "<", ">" or "=" in it is a
// condition: a figure's word, the comparison and a number (with a point or the user's decimal
// separator), such as hp>400 or lb<=3000; the words "active" and "inactive" choose the state,
// "readable" and "unreadable" the cars whose figures can or cannot be read; any other word is a
// part of the name. A word in double quotes is always a part of the name.
CarFilter parseCarFilter(std::string_view text, char decimalSeparator);

// What a car is known as while the filter decides: its folded name, its state, and its figures
// once read (none while they are being read, and none for a car whose file cannot be read).
struct FilteredCar {
  std::string_view foldedName;
  CarState state;
  bool figuresRead;                // read, or found unreadable
  const CarFigureValues* figures;  // nullptr when unreadable or not read yet
};

// A car passes when every part of the filter holds for it; a condition on a figure holds only
// for a car whose figure is known.
bool passesFilter(const CarFilter& filter, const FilteredCar& car);

// The words the filter knows, for the field's tool tip, one a line.
std::string carFilterHelp();

// "unknown: xyz, hp!4": the words the filter could not read.
std::string unknownWordsText(const std::vector<std::string>& words);

}  // namespace paddock
