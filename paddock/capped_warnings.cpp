/*
 * Counts each warning raised, shown or not, so with a cap of 20 and 23 raised, finish passes 3 to
 * moreText.
 */
#include "paddock/capped_warnings.h"

namespace paddock {

bool CappedWarnings::warn(const std::string& text) {
  if (++raised_ > most_) {
    return false;
  }
  boxes_.warning(text);
  return true;
}

bool CappedWarnings::finish(const std::function<std::string(std::size_t)>& moreText) {
  if (raised_ <= most_) {
    return false;
  }
  boxes_.warning(moreText(raised_ - most_));
  return true;
}

}  // namespace paddock
