/*
 * Turns the bits of a float into its exact decimal digits using integer arithmetic alone, so
 * nothing is rounded. exactDecimal splits the bits into a mantissa and a power of two, scales the
 * mantissa in a DecimalInteger, then places the decimal point by counting digits.
 */
#include "paddock/car_spec/exact_decimal.h"

#include <cstddef>
#include <vector>

namespace paddock {
namespace {

constexpr std::uint32_t kLimbBase = 1'000'000'000;  // nine decimal digits a limb
constexpr int kFractionBits = 23;
constexpr int kExponentBias = 127;

// A non-negative integer in base 10^9, least significant limb first; just enough arithmetic
// to build m·2^e or m·5^k.
class DecimalInteger {
 public:
  explicit DecimalInteger(std::uint32_t value) {
    do {
      limbs_.push_back(value % kLimbBase);
      value /= kLimbBase;
    } while (value != 0);
  }

  // factor * (10^9 - 1) + carry must fit in 64 bits, which any 32-bit factor does.
  void multiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kLimbBase);
      carry = product / kLimbBase;
    }
    // The carry can reach factor - 1, which may exceed one limb, so this can append two.
    while (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
      carry /= kLimbBase;
    }
  }

  void multiplyByPower(std::uint32_t base, int exponent, std::uint32_t largestPower,
                       int largestExponent) {
    // Whole chunks of the largest power that fits 32 bits go first; the remainder stays below it,
    // so rest cannot overflow.
    for (; exponent >= largestExponent; exponent -= largestExponent) {
      multiplyBy(largestPower);
    }
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) {
      rest *= base;
    }
    multiplyBy(rest);
  }

  std::string toString() const {
    std::string text = std::to_string(limbs_.back());
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
      std::string limb = std::to_string(limbs_[i]);
      // Lower limbs need their leading zeros: limbs {5, 1} read 1000000005, not 15.
      text.append(9 - limb.size(), '0');
      text += limb;
    }
    return text;
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

}  // namespace

DecimalDigits exactDecimal(std::uint32_t bits) {
  const int biased = static_cast<int>((bits >> kFractionBits) & 0xFF);
  const std::uint32_t fraction = bits & ((1u << kFractionBits) - 1);
  // value = mantissa · 2^binaryExponent exactly
  const std::uint32_t mantissa = biased == 0 ? fraction : (fraction | (1u << kFractionBits));
  // Subnormals have no implicit leading bit and share the exponent of biased 1, -149.
  const int binaryExponent = (biased == 0 ? 1 : biased) - kExponentBias - kFractionBits;

  DecimalInteger integer(mantissa);
  int decimalShift = 0;
  if (binaryExponent >= 0) {
    integer.multiplyByPower(2, binaryExponent, 1u << 31, 31);
  } else {
    // m · 2^-k = m · 5^k / 10^k
    integer.multiplyByPower(5, -binaryExponent, 1'220'703'125u, 13);
    decimalShift = binaryExponent;
  }

  DecimalDigits result;
  result.digits = integer.toString();
  // Count the digits before the zeros go: 3300 gives 3300·10^12, 16 digits with shift -12, hence
  // 0.33 × 10^4. Zero would end with empty digits.
  result.exponent = static_cast<int>(result.digits.size()) + decimalShift;
  result.digits.erase(result.digits.find_last_not_of('0') + 1);
  return result;
}

}  // namespace paddock
