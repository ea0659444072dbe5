// The text of one performance figure: a 32-bit float written in a general number format with
// at most 15 significant digits and the user's decimal separator.
#pragma once

#include <cstdint>
#include <string>

namespace paddock {

// The figure is given by its IEEE 754 bits. Zero of either sign gives "0", infinities "INF", a
// quiet NaN "NAN". A signalling NaN is an invalid floating-point operation and throws
// platform::ProgramError (floatingPointError).
std::string FormatFigure(std::uint32_t figureBits, char decimalSeparator);

// Never a float: on 32-bit x86 a float passed or returned by value travels through an x87
// register (unoptimised builds load every float there), and loading a signalling NaN turns it
// quiet, so that its error would be lost. Without this a float would silently convert to bits.
std::string FormatFigure(float, char) = delete;

}  // namespace paddock
