/*
 * Compares and matches names through the keys that appendFoldedName builds: lessIgnoringCase and
 * matchesMask fold both arguments first, while foldedMatchesMask compares bytes as they stand and
 * so needs both sides already folded.
 */
#include "platform/text/case_folding.h"

namespace platform {

std::string foldedName(std::string_view name) {
  std::string folded;
  folded.reserve(name.size());
  appendFoldedName(folded, name);
  return folded;
}

bool lessIgnoringCase(std::string_view a, std::string_view b) {
  std::string foldedA = foldedName(a);
  std::string foldedB = foldedName(b);
  if (foldedA != foldedB) {
    return foldedA < foldedB;
  }
  return a < b;
}

bool foldedMatchesMask(std::string_view name, std::string_view mask) {
  // Iterative wildcard match with backtracking to the last "*": linear in practice.
  std::size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      // On a mismatch the last star takes one more byte of the name and the rest of the mask is
      // tried again: "aab" against "*ab" fails at the second a, then matches with the star holding
      // the first.
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  // Stars left over may stand for nothing, so "ab" matches "ab*".
  while (m < mask.size() && mask[m] == '*') {
    ++m;
  }
  return m == mask.size();
}

bool matchesMask(std::string_view name, std::string_view mask) {
  return foldedMatchesMask(foldedName(name), foldedName(mask));
}

}  // namespace platform
