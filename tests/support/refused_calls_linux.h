// System calls failing as a file system without some feature, or a failing disk, makes them
// fail: a child process refuses them to itself with a seccomp filter and runs a check there.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace testing_support {

struct RefusedCall {
  long number;  // SYS_...
  int error;    // what the call fails with
  // When not zero, only calls whose argument flagsArgument has one of these bits are refused.
  std::uint32_t withFlags = 0;
  unsigned flagsArgument = 0;
};

// Runs check in a child process in which the calls fail, nothing else changes (and, when asked,
// which runs as nobody rather than root); true when check returned true there.
bool holdsWhereRefused(const std::vector<RefusedCall>& calls, const std::function<bool()>& check,
                       bool asNobody = false);

}  // namespace testing_support
