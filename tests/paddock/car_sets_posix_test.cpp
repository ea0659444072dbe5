// Set lines on POSIX, where a name is stored with every byte it has.
#include <gtest/gtest.h>

#include <utility>

#include "paddock/car_sets.h"

namespace paddock {
namespace {

// "a.car " is a file of its own here, whose extension is ".car ": no car.
TEST(SetCarNamePosixTest, TrailingBlanksAndDotsArePartOfTheName) {
  const std::pair<const char*, bool> cases[] = {
      {"a.car ", false},
      {"a.car.", false},
      {"a.car. . ", false},
  };
  for (auto [line, bare] : cases) {
    EXPECT_EQ(isSetCarName(line), bare) << line;
  }
}

}  // namespace
}  // namespace paddock
