/*
 * Checks windowsNumberForErrno against a table of errno values; the mapping is many to one, since
 * EACCES, EROFS and EISDIR all have to give 5.
 */
#include "platform/errors/errno_numbers_posix.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <utility>

namespace platform {
namespace {

TEST(ErrnoNumbersTest, ErrnoMapsToWindowsNumbers) {
  const std::pair<int, int> cases[] = {
      {ENOENT, 2}, {ENOTDIR, 3},  {EMFILE, 4},   {EACCES, 5}, {EROFS, 5},
      {EISDIR, 5}, {ETXTBSY, 32}, {ENOSPC, 101}, {EIO, 31},
  };
  for (auto [errnoValue, number] : cases) {
    EXPECT_EQ(windowsNumberForErrno(errnoValue), number) << errnoValue;
  }
}

}  // namespace
}  // namespace platform
