// Telling whether an action left a file open, so that tests can show that every path out of
// an operation closes what it opened.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace testing_support {

class OpenFileCheck {
 public:
  OpenFileCheck();  // notes what is open now

  // On POSIX: the process holds as many open descriptors as when the check was made. Windows
  // keeps no such count that every implementation reports (Wine's is always 0), so there each
  // file in folder must open with no sharing at all, which any handle left open prevents.
  ::testing::AssertionResult nothingLeftOpen(const std::string& folder) const;

 private:
  std::size_t count_ = 0;
};

}  // namespace testing_support
