// Comparing file names without regard to case, the way the game's platform does.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The upper case Windows gives one UTF-16 unit when it compares file names: the unit's simple
// upper-case mapping where that capital leads back to the unit, with no special casing and no
// normalisation. So the Kelvin sign stays apart from K, the sharp s from its capital, and the
// dotless i, the long s and the final sigma from I, S and capital sigma. Half of a surrogate pair
// maps to itself.
char16_t upperCaseUnit(char16_t unit);

// The key two names share exactly when Windows takes them for the same name: every UTF-16 unit
// of the characters the bytes stand for (UTF-8 on POSIX, the ANSI code page on Windows)
// upper-cased by upperCaseUnit, and only the ASCII letters folded where the bytes are not valid
// in that encoding. The key spells ASCII letters in lower case, so that names sort with "_"
// and the digits before the letters, as they always have.
std::string foldedName(std::string_view name);

// Appends the folded key of name to out.
void appendFoldedName(std::string& out, std::string_view name);

// Orders names by their folded keys, then by their bytes, so the order is total.
bool lessIgnoringCase(std::string_view a, std::string_view b);

// Whether a folded name matches a folded mask of "*" and "?" wildcards.
bool foldedMatchesMask(std::string_view foldedName, std::string_view foldedMask);

// Whether name matches a mask of "*" and "?" wildcards without regard to case.
bool matchesMask(std::string_view name, std::string_view mask);

}  // namespace platform
