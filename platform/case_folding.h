// Comparing file names without regard to case, the way the game's platform does.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The key two names share exactly when they are equal without regard to case: Unicode simple
// case folding of the characters the bytes stand for (UTF-8 on POSIX, the ANSI code page on
// Windows), and only the ASCII letters folded where the bytes are not valid in that encoding.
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
