#include "platform/files/open_file_budget.h"

namespace platform {

// Handles are no scarce thing on Windows; the share still bounds the hidden temporaries a
// review holds open.
std::size_t openFileBudget() {
  return 8192;
}

}  // namespace platform
