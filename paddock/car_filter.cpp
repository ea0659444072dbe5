/*
 * Turns a typed filter text into a CarFilter and tests cars against it. parseCarFilter cuts the
 * text into words and sorts each into a name part, a figure condition, a state or a readability
 * wish; a word with a comparison sign that cannot be read goes to unknownWords, which passesFilter
 * does not look at and unknownWordsText puts into words. figureValues prepares the other side,
 * turning stored float bits into figures that may be absent. A car passes when nothing in the
 * filter refuses it, so an empty filter passes every car.
 */
#include "paddock/car_filter.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/text/case_folding.h"

namespace paddock {
namespace {

struct FigureWord {
  std::string_view word;
  Figure figure;
};

// The first word of each figure is the one its column heading shows.
constexpr std::array<FigureWord, 12> kFigureWords{{
    {"lb", Figure::Weight},
    {"weight", Figure::Weight},
    {"hp", Figure::Power},
    {"power", Figure::Power},
    {"hprpm", Figure::PowerRpm},
    {"powerrpm", Figure::PowerRpm},
    {"lbft", Figure::Torque},
    {"lb-ft", Figure::Torque},
    {"torque", Figure::Torque},
    {"lbftrpm", Figure::TorqueRpm},
    {"torquerpm", Figure::TorqueRpm},
    {"lb/hp", Figure::PoundsPerHorsepower},
}};

// Changes A to Z alone, whatever the locale; that is enough because the words compared against are
// plain ASCII. Car names go through platform::foldedName instead.
char asciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (asciiLower(a[i]) != asciiLower(b[i])) {
      return false;
    }
  }
  return true;
}

std::optional<Figure> figureNamed(std::string_view word) {
  if (equalsIgnoringAsciiCase(word, "lbhp")) {
    return Figure::PoundsPerHorsepower;
  }
  for (const FigureWord& known : kFigureWords) {
    if (equalsIgnoringAsciiCase(word, known.word)) {
      return known.figure;
    }
  }
  return std::nullopt;
}

std::optional<double> numberOf(std::string_view text, char decimalSeparator) {
  std::string plain(text);
  for (char& c : plain) {
    if (c == decimalSeparator) {
      c = '.';
    }
  }
  // Keeps out forms from_chars would accept, such as "inf", "nan" and "1e3". With ',' as separator
  // both "2,5" and "2.5" arrive here as "2.5".
  if (plain.empty() || plain.find_first_not_of("-.0123456789") != std::string::npos) {
    return std::nullopt;
  }
  double value = 0;
  auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // from_chars stops at the first character it cannot use, so the end must be tested too:
  // "1.234,5" has become "1.234.5", of which only "1.234" is read, and is refused.
  if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// The comparison at the front of text and how many characters it takes.
std::optional<std::pair<Comparison, std::size_t>> comparisonAt(std::string_view text) {
  // The two-character signs come first: were "<" tried before "<=", "<=400" would leave "=400",
  // which numberOf refuses.
  if (text.starts_with("<=")) {
    return std::pair{Comparison::LessOrEqual, std::size_t{2}};
  }
  if (text.starts_with(">=")) {
    return std::pair{Comparison::GreaterOrEqual, std::size_t{2}};
  }
  if (text.starts_with("==")) {
    return std::pair{Comparison::Equal, std::size_t{2}};
  }
  if (text.starts_with("<")) {
    return std::pair{Comparison::Less, std::size_t{1}};
  }
  if (text.starts_with(">")) {
    return std::pair{Comparison::Greater, std::size_t{1}};
  }
  if (text.starts_with("=")) {
    return std::pair{Comparison::Equal, std::size_t{1}};
  }
  return std::nullopt;
}

// The word must contain one of the three signs, as parseCarFilter has tested; without one, at
// would be npos and word.substr(at) would throw. For "hp>=400", at is 2, the sign takes 2
// characters and numberOf gets "400".
std::optional<FigureCondition> conditionOf(std::string_view word, char decimalSeparator) {
  std::size_t at = word.find_first_of("<>=");
  std::optional<Figure> figure = figureNamed(word.substr(0, at));
  std::optional<std::pair<Comparison, std::size_t>> comparison = comparisonAt(word.substr(at));
  if (!figure || !comparison) {
    return std::nullopt;
  }
  std::optional<double> value = numberOf(word.substr(at + comparison->second), decimalSeparator);
  if (!value) {
    return std::nullopt;
  }
  return FigureCondition{*figure, comparison->first, *value};
}

bool holds(Comparison comparison, double figure, double value) {
  switch (comparison) {
    case Comparison::Less:
      return figure < value;
    case Comparison::LessOrEqual:
      return figure <= value;
    case Comparison::Equal:
      return figure == value;
    case Comparison::GreaterOrEqual:
      return figure >= value;
    case Comparison::Greater:
      return figure > value;
  }
  return false;
}

// The words of the text: runs of characters other than blanks, a double-quoted run kept whole
// with its quotes.
std::vector<std::string_view> wordsOf(std::string_view text) {
  // The words are views into text and last only as long as it does. None is empty, which
  // word.front() in parseCarFilter relies on.
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ' || text[at] == '\t') {
      ++at;
      continue;
    }
    std::size_t end = at;
    // A quote counts only at the start of a word, and an unclosed one runs to the end of the text.
    if (text[at] == '"') {
      std::size_t close = text.find('"', at + 1);
      end = close == std::string_view::npos ? text.size() : close + 1;
    } else {
      end = text.find_first_of(" \t", at);
      end = end == std::string_view::npos ? text.size() : end;
    }
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// NaN becomes an absent figure, but infinity stays a value that conditions can compare.
std::optional<double> storedFigure(std::uint32_t bits) {
  float value = std::bit_cast<float>(bits);
  if (std::isnan(value)) {
    return std::nullopt;
  }
  return static_cast<double>(value);
}

}  // namespace

CarFigureValues figureValues(std::uint32_t weight, std::uint32_t power, std::uint32_t powerRpm,
                             std::uint32_t torque, std::uint32_t torqueRpm) {
  CarFigureValues figures;
  figures.values = {storedFigure(weight), storedFigure(power),     storedFigure(powerRpm),
                    storedFigure(torque), storedFigure(torqueRpm), std::nullopt};
  const std::optional<double>& pounds = figures[Figure::Weight];
  const std::optional<double>& horsepower = figures[Figure::Power];
  // 3000 lb and 400 hp give 7.5. With a power of zero or below, or an infinite figure, the ratio
  // stays absent.
  if (pounds && horsepower && *horsepower > 0 && std::isfinite(*pounds) &&
      std::isfinite(*horsepower)) {
    figures.values[static_cast<std::size_t>(Figure::PoundsPerHorsepower)] = *pounds / *horsepower;
  }
  return figures;
}

CarFilter parseCarFilter(std::string_view text, char decimalSeparator) {
  CarFilter filter;
  for (std::string_view word : wordsOf(text)) {
    // Quotes are tested first, so that "active" or "hp>400" in quotes is looked for in the name.
    if (word.front() == '"') {
      // A lone quote is its own first and last character; the size test treats it as unclosed. It
      // leaves nothing inside, like an empty pair, and is dropped.
      std::string_view inside =
          word.substr(1, word.size() > 1 && word.back() == '"' ? word.size() - 2 : word.size() - 1);
      if (!inside.empty()) {
        filter.nameParts.push_back(platform::foldedName(inside));
      }
    } else if (word.find_first_of("<>=") != std::string_view::npos) {
      if (std::optional<FigureCondition> condition = conditionOf(word, decimalSeparator)) {
        filter.conditions.push_back(*condition);
      } else {
        filter.unknownWords.emplace_back(word);
      }
    } else if (equalsIgnoringAsciiCase(word, "active")) {
      // A later state word replaces an earlier one, while name parts and conditions add up.
      filter.state = CarState::Active;
    } else if (equalsIgnoringAsciiCase(word, "inactive")) {
      filter.state = CarState::Inactive;
    } else if (equalsIgnoringAsciiCase(word, "readable")) {
      filter.readable = true;
    } else if (equalsIgnoringAsciiCase(word, "unreadable")) {
      filter.readable = false;
    } else {
      filter.nameParts.push_back(platform::foldedName(word));
    }
  }
  return filter;
}

bool passesFilter(const CarFilter& filter, const FilteredCar& car) {
  if (filter.state && *filter.state != car.state) {
    return false;
  }
  for (const std::string& part : filter.nameParts) {
    // Both sides are folded, so a plain search ignores case; the parts may stand in any order in
    // the name.
    if (car.foldedName.find(part) == std::string_view::npos) {
      return false;
    }
  }
  // A car whose figures have not been read yet passes neither "readable" nor "unreadable"; once
  // they have, a null figures pointer means unreadable.
  if (filter.readable && (!car.figuresRead || *filter.readable != (car.figures != nullptr))) {
    return false;
  }
  for (const FigureCondition& condition : filter.conditions) {
    if (car.figures == nullptr) {
      return false;
    }
    const std::optional<double>& figure = (*car.figures)[condition.figure];
    // An absent figure fails every comparison, "<" included.
    if (!figure || !holds(condition.comparison, *figure, condition.value)) {
      return false;
    }
  }
  return true;
}

std::string carFilterHelp() {
  return "Type part of a car's name, or conditions on its figures and state:\n"
         "  lb, weight    weight (lb)\n"
         "  hp, power     power (hp)\n"
         "  hprpm         engine speed of the power\n"
         "  lbft, torque  torque (lb-ft)\n"
         "  lbftrpm       engine speed of the torque\n"
         "  lbhp          pounds per horsepower\n"
         "with <, <=, =, >= or > and a number, such as hp>400 lb<3000;\n"
         "active, inactive: cars in that state;\n"
         "readable, unreadable: cars whose figures can or cannot be read;\n"
         "\"...\": a part of the name, even one of these words.\n"
         "A car is shown when every word holds for it.";
}

std::string unknownWordsText(const std::vector<std::string>& words) {
  std::string text = "unknown: ";
  for (std::size_t i = 0; i < words.size(); ++i) {
    text += (i == 0 ? "" : ", ") + words[i];
  }
  return text;
}

}  // namespace paddock
