#include "paddock/car_spec/figure_format.h"

#include <cstddef>
#include <cstdlib>

#include "paddock/car_spec/exact_decimal.h"
#include "platform/errors/program_error.h"

namespace paddock {
namespace {

constexpr std::uint32_t kSignBit = 0x8000'0000u;
constexpr std::uint32_t kExponentBits = 0x7F80'0000u;
constexpr std::uint32_t kFractionBits = 0x007F'FFFFu;
constexpr std::uint32_t kQuietBit = 0x0040'0000u;

// The exact value is first rounded to 18 digits, ties to even, and only then to 15 with a
// 16th digit of 5 or more rounding up. The two steps are not one rounding: a value whose
// digits 16 to 18 are 499 followed by 5 or more rounds up to 500 first and then up again.
constexpr std::size_t kIntermediateDigits = 18;
constexpr std::size_t kShownDigits = 15;

// Fixed notation for decimal exponents in this range, scientific outside it.
constexpr int kLowestFixedExponent = -3;
constexpr int kHighestFixedExponent = 15;

enum class Tie { ToEven, Up };

// Keeps the first count digits, rounding by the digits dropped; a carry out of the first digit
// turns 99…9 into 1 and raises the exponent.
void roundTo(DecimalDigits& number, std::size_t count, Tie tie) {
  std::string& digits = number.digits;
  if (digits.size() <= count) {
    return;
  }
  const char next = digits[count];
  const bool beyondHalf = digits.find_first_not_of('0', count + 1) != std::string::npos;
  const bool lastOdd = (digits[count - 1] - '0') % 2 != 0;
  bool up = next > '5' || (next == '5' && (tie == Tie::Up || beyondHalf || lastOdd));
  digits.resize(count);
  for (std::size_t i = count; up && i-- > 0;) {
    up = digits[i] == '9';
    digits[i] = up ? '0' : static_cast<char>(digits[i] + 1);
  }
  if (up) {
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    ++number.exponent;
  }
  digits.erase(digits.find_last_not_of('0') + 1);
}

std::string fixedNotation(const DecimalDigits& number, char separator) {
  const std::string& digits = number.digits;
  if (number.exponent <= 0) {
    return std::string("0") + separator + std::string(-number.exponent, '0') + digits;
  }
  const auto whole = static_cast<std::size_t>(number.exponent);
  if (digits.size() <= whole) {
    return digits + std::string(whole - digits.size(), '0');
  }
  return digits.substr(0, whole) + separator + digits.substr(whole);
}

std::string scientificNotation(const DecimalDigits& number, char separator) {
  std::string text(1, number.digits[0]);
  if (number.digits.size() > 1) {
    text += separator;
    text += number.digits.substr(1);
  }
  const int exponent = number.exponent - 1;
  text += 'E';
  if (exponent < 0) {
    text += '-';
  }
  return text + std::to_string(std::abs(exponent));
}

}  // namespace

std::string FormatFigure(std::uint32_t bits, char decimalSeparator) {
  const std::uint32_t magnitude = bits & ~kSignBit;
  if (magnitude == 0) {
    return "0";
  }
  if ((magnitude & kExponentBits) == kExponentBits) {
    const std::uint32_t fraction = magnitude & kFractionBits;
    if (fraction == 0) {
      return "INF";
    }
    if ((fraction & kQuietBit) == 0) {
      throw platform::floatingPointError();
    }
    return "NAN";
  }

  DecimalDigits number = exactDecimal(magnitude);
  roundTo(number, kIntermediateDigits, Tie::ToEven);
  roundTo(number, kShownDigits, Tie::Up);

  std::string sign = (bits & kSignBit) != 0 ? "-" : "";
  if (number.exponent >= kLowestFixedExponent && number.exponent <= kHighestFixedExponent) {
    return sign + fixedNotation(number, decimalSeparator);
  }
  return sign + scientificNotation(number, decimalSeparator);
}

}  // namespace paddock
