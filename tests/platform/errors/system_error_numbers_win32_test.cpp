#include <gtest/gtest.h>
#include <windows.h>

#include "platform/errors/program_error.h"

namespace platform {
namespace {

// Windows gives the numbers itself; the messages are keyed by the very same numbers.
TEST(SystemErrorNumbersTest, TheSystemsNumbersAreTheMessageNumbers) {
  const std::pair<DWORD, int> cases[] = {
      {ERROR_FILE_NOT_FOUND, kFileNotFound},          {ERROR_PATH_NOT_FOUND, kBadName},
      {ERROR_TOO_MANY_OPEN_FILES, kTooManyOpenFiles}, {ERROR_ACCESS_DENIED, kAccessDenied},
      {ERROR_SHARING_VIOLATION, kSharingViolation},
  };
  for (auto [system, number] : cases) {
    EXPECT_EQ(static_cast<int>(system), number);
  }
}

}  // namespace
}  // namespace platform
