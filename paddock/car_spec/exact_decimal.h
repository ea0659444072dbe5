// The exact decimal value of a 32-bit float, digit for digit: every float is m·2^e, and so a
// finite decimal fraction of at most 112 significant digits.
#pragma once

#include <cstdint>
#include <string>

namespace paddock {

// A positive number written as 0.digits × 10^exponent; digits begins with a non-zero digit and
// ends with one (no trailing zeros).
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};

// The exact decimal expansion of the magnitude of a finite, non-zero float given by its bits
// (the sign bit is ignored).
DecimalDigits exactDecimal(std::uint32_t bits);

}  // namespace paddock
