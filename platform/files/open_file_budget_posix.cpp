#include <sys/resource.h>

#include <algorithm>

#include "platform/files/open_file_budget.h"

namespace platform {
namespace {

// Enough for every entry of the largest pack; no system needs more kept open for one drop.
constexpr rlim_t kMostWanted = 1 << 20;
constexpr std::size_t kLeastBudget = 16;

}  // namespace

std::size_t openFileBudget() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
    return kLeastBudget;
  }
  rlim_t wanted = std::min(limit.rlim_max, kMostWanted);
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
    rlimit raised{wanted, limit.rlim_max};
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) {
      limit.rlim_cur = wanted;
    }
  }
  rlim_t soft = limit.rlim_cur == RLIM_INFINITY ? kMostWanted : limit.rlim_cur;
  return std::max(kLeastBudget, static_cast<std::size_t>(std::min(soft, kMostWanted) / 2));
}

}  // namespace platform
