/*
 * Counts the entries of /proc/self/fd once at construction and again on request; a different
 * number is reported as a failure.
 */
#include <filesystem>
#include <iterator>

#include "tests/support/open_files.h"

namespace testing_support {
namespace {

std::size_t openDescriptorCount() {
  // Listing the folder takes a descriptor of its own, which appears in both counts and so cancels
  // out.
  auto entries = std::filesystem::directory_iterator("/proc/self/fd");
  return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

}  // namespace

OpenFileCheck::OpenFileCheck() : count_(openDescriptorCount()) {}

::testing::AssertionResult OpenFileCheck::nothingLeftOpen(const std::string&) const {
  std::size_t now = openDescriptorCount();
  if (now == count_) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << now << " descriptors open, " << count_ << " before";
}

}  // namespace testing_support
