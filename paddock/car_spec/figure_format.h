// The text of one performance figure: a 32-bit float written in a general number format with
// at most 15 significant digits and the user's decimal separator.
#pragma once

#include <cstdint>
#include <string>

namespace paddock {

// Zero of either sign gives "0", infinities "INF", a quiet NaN "NAN". A signalling NaN is an
// invalid floating-point operation and throws platform::FileError (floatingPointError).
std::string FormatFigure(float value, char decimalSeparator);

// The same for the float whose IEEE 754 bits are given, for callers that must not let a
// signalling NaN pass through a floating-point register before it is checked.
std::string formatFigureBits(std::uint32_t bits, char decimalSeparator);

}  // namespace paddock
