#include "paddock/car_spec/figure_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/errors/program_error.h"

namespace {

using paddock::FormatFigure;

float fromBits(std::uint32_t bits) {
  return std::bit_cast<float>(bits);
}

struct FigureCase {
  const char* what;
  std::uint32_t bits;
  const char* withPoint;
  const char* withComma;
};

// Names the case in test names and failure messages instead of dumping its bytes.
void PrintTo(const FigureCase& c, std::ostream* out) {
  *out << c.what;
}

const FigureCase kFigureCases[] = {
    {"integer", std::bit_cast<std::uint32_t>(3300.0f), "3300", "3300"},
    {"one decimal", std::bit_cast<std::uint32_t>(2.5f), "2.5", "2,5"},
    {"negative", std::bit_cast<std::uint32_t>(-1.5f), "-1.5", "-1,5"},
    {"0.1 stored", std::bit_cast<std::uint32_t>(0.1f), "0.100000001490116", "0,100000001490116"},
    {"245.7 stored", std::bit_cast<std::uint32_t>(245.7f), "245.699996948242", "245,699996948242"},
    {"16th digit 5 rounds up", std::bit_cast<std::uint32_t>(100.0001220703125f), "100.000122070313",
     "100,000122070313"},
    {"decimal exponent -3 stays fixed", std::bit_cast<std::uint32_t>(0.00025f),
     "0.000250000011874363", "0,000250000011874363"},
    {"decimal exponent -4 turns scientific", std::bit_cast<std::uint32_t>(0.0001f),
     "9.99999974737875E-5", "9,99999974737875E-5"},
    {"10^15 stored, 15 digits", std::bit_cast<std::uint32_t>(1e15f), "999999986991104",
     "999999986991104"},
    {"10^16 stored, 17 digits", std::bit_cast<std::uint32_t>(1e16f), "1.00000002725642E16",
     "1,00000002725642E16"},
    {"largest finite", 0x7F7F'FFFFu, "3.40282346638529E38", "3,40282346638529E38"},
    {"smallest subnormal", 0x0000'0001u, "1.40129846432482E-45", "1,40129846432482E-45"},
    {"18 digits first: ...7434|99|75... becomes ...744", 0x3CC4'AF7Eu, "0.0240094624459744",
     "0,0240094624459744"},
    {"10^20 stored", std::bit_cast<std::uint32_t>(1e20f), "1.00000002004088E20",
     "1,00000002004088E20"},
    {"power of ten, no decimals", std::bit_cast<std::uint32_t>(1e10f), "10000000000",
     "10000000000"},
    {"negative scientific", std::bit_cast<std::uint32_t>(-3e-10f), "-2.99999997066536E-10",
     "-2,99999997066536E-10"},
    {"zero", 0x0000'0000u, "0", "0"},
    {"negative zero", 0x8000'0000u, "0", "0"},
    {"positive infinity", 0x7F80'0000u, "INF", "INF"},
    {"negative infinity", 0xFF80'0000u, "INF", "INF"},
    {"quiet NaN", 0x7FC0'0000u, "NAN", "NAN"},
    {"negative quiet NaN with payload", 0xFFC0'1234u, "NAN", "NAN"},
};

class FigureTable : public testing::TestWithParam<FigureCase> {};

TEST_P(FigureTable, WritesTheExactValueWithAtMost15Digits) {
  const FigureCase& c = GetParam();
  EXPECT_EQ(FormatFigure(c.bits, '.'), c.withPoint);
  EXPECT_EQ(FormatFigure(c.bits, ','), c.withComma);
}

INSTANTIATE_TEST_SUITE_P(Figures, FigureTable, testing::ValuesIn(kFigureCases));

// A figure reaches its text as bits only: a float passed by value would go through an x87
// register on 32-bit x86, where a signalling NaN turns quiet before it could be checked.
template <typename Figure>
concept TakenAsFigure = requires(Figure figure) {
  FormatFigure(figure, '.');
};
static_assert(TakenAsFigure<std::uint32_t>);
static_assert(!TakenAsFigure<float>, "a float must not convert to bits on its way in");

TEST(FormatFigure, SignallingNanIsAnInvalidFloatingPointOperation) {
  for (std::uint32_t bits : {0x7F80'0001u, 0x7FBF'FFFFu, 0xFF80'0001u, 0xFFA0'0000u}) {
    try {
      FormatFigure(bits, '.');
      ADD_FAILURE() << "no error for bits " << std::hex << bits;
    } catch (const platform::ProgramError& error) {
      EXPECT_EQ(error.number(), platform::kFloatingPointFailed);
      EXPECT_EQ(error.message(), "Fehler bei Fließkommaoperation");
    }
  }
  // The C++ library's own signalling NaN, its bits taken while compiling, never through a
  // floating-point register.
  constexpr std::uint32_t kLibraryNan =
      std::bit_cast<std::uint32_t>(std::numeric_limits<float>::signaling_NaN());
  EXPECT_THROW(FormatFigure(kLibraryNan, '.'), platform::ProgramError);
}

// An independent exact computation: a float converts to a double exactly, and the C library
// prints a double's exact decimal expansion when asked for enough digits (a float has at most
// 112 significant digits). The two roundings and the notation are then applied to that text.
struct ReferenceDigits {
  std::vector<int> digits;  // significant digits, 0.d1d2d3... × 10^exponent
  int exponent = 0;
};

ReferenceDigits printedDigits(float value) {
  char text[256];
  std::snprintf(text, sizeof text, "%.130e", std::fabs(static_cast<double>(value)));
  ReferenceDigits number;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') {
      number.digits.push_back(*p - '0');
    }
  }
  number.exponent = std::atoi(p + 1) + 1;
  return number;
}

// The sign of (the digits from position count on) minus one half of a unit in the last kept
// place.
int compareWithHalf(const std::vector<int>& digits, std::size_t count) {
  if (count >= digits.size() || digits[count] < 5) {
    return -1;
  }
  if (digits[count] > 5) {
    return 1;
  }
  for (std::size_t i = count + 1; i < digits.size(); ++i) {
    if (digits[i] != 0) {
      return 1;
    }
  }
  return 0;
}

void keepDigits(ReferenceDigits& number, std::size_t count, bool roundUp) {
  number.digits.resize(count, 0);
  if (!roundUp) {
    return;
  }
  std::size_t i = count;
  while (i > 0 && number.digits[i - 1] == 9) {
    number.digits[--i] = 0;
  }
  if (i == 0) {
    number.digits.insert(number.digits.begin(), 1);
    number.digits.pop_back();
    ++number.exponent;
  } else {
    ++number.digits[i - 1];
  }
}

std::string referenceText(std::uint32_t bits, char separator) {
  const float value = fromBits(bits);
  if (std::isinf(value)) {
    return "INF";
  }
  if (std::isnan(value)) {
    return "NAN";
  }
  if (value == 0) {
    return "0";
  }
  ReferenceDigits number = printedDigits(value);
  while (number.digits.front() == 0) {  // never for a normalised printf mantissa; kept safe
    number.digits.erase(number.digits.begin());
    --number.exponent;
  }
  const int half18 = compareWithHalf(number.digits, 18);
  const bool odd18 = number.digits[17] % 2 == 1;
  keepDigits(number, 18, half18 > 0 || (half18 == 0 && odd18));
  keepDigits(number, 15, number.digits[15] >= 5);
  while (number.digits.size() > 1 && number.digits.back() == 0) {
    number.digits.pop_back();
  }

  std::string digits;
  for (int d : number.digits) {
    digits += static_cast<char>('0' + d);
  }
  std::string text = std::signbit(value) ? "-" : "";
  const int x = number.exponent;
  if (x >= -3 && x <= 15) {
    // The digits on a line of places with the point after place 20, then trimmed.
    std::string line(60, '0');
    line.replace(static_cast<std::size_t>(20 - x), digits.size(), digits);
    std::string whole = line.substr(0, 20);
    std::string fraction = line.substr(20);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return text + whole + (fraction.empty() ? "" : std::string(1, separator) + fraction);
  }
  text += digits.substr(0, 1);
  if (digits.size() > 1) {
    text += separator + digits.substr(1);
  }
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%d", x - 1);
  return text + exponent;
}

bool isSignallingNan(std::uint32_t bits) {
  return (bits & 0x7F80'0000u) == 0x7F80'0000u && (bits & 0x0040'0000u) == 0 &&
         (bits & 0x007F'FFFFu) != 0;
}

void expectMatchesReference(std::uint32_t bits) {
  if (isSignallingNan(bits)) {
    return;
  }
  ASSERT_EQ(FormatFigure(bits, '.'), referenceText(bits, '.')) << "bits " << std::hex << bits;
}

TEST(FormatFigureAgainstExactDecimals, EveryExponentWithRandomMantissas) {
  std::mt19937 random(20240611);
  for (std::uint32_t sign : {0u, 1u}) {
    for (std::uint32_t exponent = 0; exponent < 256; ++exponent) {
      for (int i = 0; i < 100; ++i) {
        const std::uint32_t fraction = random() & 0x007F'FFFFu;
        expectMatchesReference(sign << 31 | exponent << 23 | fraction);
      }
      // The ends of each binade.
      expectMatchesReference(sign << 31 | exponent << 23);
      expectMatchesReference(sign << 31 | exponent << 23 | 0x007F'FFFFu);
    }
  }
}

TEST(FormatFigureAgainstExactDecimals, RunsOfNeighbouringFloats) {
  // Runs around values whose digits sit on the rounding boundaries: a 16th digit of 5
  // (100.0001220703125), 18-digit ties (floats from 64 to 100 have exactly 19 digits ending in
  // 5), and the switch between fixed and scientific notation.
  for (float centre : {100.0001220703125f, 64.0f, 99.99f, 0.001f, 0.0001f, 1e15f, 1e16f, 1.0f}) {
    const std::uint32_t middle = std::bit_cast<std::uint32_t>(centre);
    for (std::uint32_t bits = middle - 2000; bits != middle + 2000; ++bits) {
      expectMatchesReference(bits);
    }
  }
}

// The reference must really reach the cases the two roundings are about; otherwise the
// randomised comparison above proves less than it seems to.
TEST(FormatFigureAgainstExactDecimals, SamplesReachTheRoundingBoundaries) {
  std::mt19937 random(7);
  int sixteenthDigitFive = 0;
  int tiesAt18 = 0;
  int doubleRoundingDiffers = 0;
  for (int i = 0; i < 60000; ++i) {
    const std::uint32_t bits = random() & 0x7F7F'FFFFu;
    ReferenceDigits number = printedDigits(fromBits(bits));
    if (number.digits.size() > 15 && number.digits[15] == 5) {
      ++sixteenthDigitFive;
    }
    if (compareWithHalf(number.digits, 18) == 0) {
      ++tiesAt18;
    }
    if (number.digits.size() > 18 && number.digits[15] == 4 && number.digits[16] == 9 &&
        number.digits[17] == 9 && compareWithHalf(number.digits, 18) >= 0) {
      ++doubleRoundingDiffers;
    }
    expectMatchesReference(bits);
  }
  EXPECT_GT(sixteenthDigitFive, 100);
  EXPECT_GT(tiesAt18, 10);
  EXPECT_GT(doubleRoundingDiffers, 10);
}

}  // namespace
