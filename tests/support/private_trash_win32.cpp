/*
 * Empty counterparts, so test mains call them without platform checks.
 */
#include "tests/support/private_trash.h"

namespace testing_support {

void usePrivateHomeTrash() {}

std::string privateHomeTrash() {
  return {};
}

}  // namespace testing_support
