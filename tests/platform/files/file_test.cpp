/*
 * Checks how files are opened, read, written and shared, on real files in temporary folders.
 * Failures are compared by the number their ProgramError carries, which errorNumberOf extracts
 * from an action. The cases that depend on how a system treats special files or sharing are
 * compiled for that system alone: fifos, links to devices and sockets on POSIX, device names and
 * share modes on Windows.
 */
#include "platform/files/file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/errors/program_error.h"
#include "tests/support/temp_folder.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/text/wide_names_win32.h"
#endif

namespace platform {
namespace {

using testing_support::TempFolder;

// Gives 0 when the action raises nothing, so comparing with 0 expects success. Any exception other
// than ProgramError passes through and fails the calling test.
int errorNumberOf(auto&& action) {
  try {
    action();
  } catch (const ProgramError& error) {
    return error.number();
  }
  return 0;
}

TEST(FileTest, OpensByNameWithoutRegardToCaseAndReadsWritesAndSeeks) {
  TempFolder folder;
  folder.write("Race.BIN", "0123456789");
  File file = File::open(folder.path(), "race.bin", File::Access::ReadWrite);
  EXPECT_EQ(file.size(), 10);
  file.seek(4);
  // Overwrites in place without moving the rest: bytes 4 and 5 turn "0123456789" into
  // "0123ab6789", and reading four bytes from position 3 then gives "3ab6".
  file.writeExact("ab", 2);
  file.seek(3);
  char bytes[4] = {};
  file.readExact(bytes, 4);
  EXPECT_EQ(std::string(bytes, 4), "3ab6");
  file.seek(8);
  // Four bytes are asked for at position 8 of 10, so two remain. readSome reports the short count,
  // where readExact raises kReadPastEnd.
  EXPECT_EQ(file.readSome(bytes, 4), 2u);
  file.close();
  EXPECT_EQ(folder.read("Race.BIN"), "0123ab6789");
}

#ifdef _WIN32
constexpr int kMissingFolder = kBadName;  // Windows tells a missing folder from a missing file
#else
// Here a missing folder and a missing file share one number.
constexpr int kMissingFolder = kFileNotFound;
#endif

TEST(FileTest, FailuresCarryTheWindowsNumbers) {
  TempFolder folder;
  folder.write("short", "abc");
  folder.write("locked", "abc");
  folder.makeReadOnly("locked");
  folder.makeFolder("dir");
  EXPECT_EQ(errorNumberOf([&] { File::open(folder.path(), "none", File::Access::Read); }),
            kFileNotFound);
  EXPECT_EQ(errorNumberOf([&] { File::open(folder / "nodir", "x", File::Access::Read); }),
            kMissingFolder);
  EXPECT_EQ(errorNumberOf([&] { File::open(folder.path(), "dir", File::Access::Read); }),
            kAccessDenied);
  EXPECT_EQ(errorNumberOf([&] { File::open(folder.path(), "locked", File::Access::ReadWrite); }),
            kAccessDenied);
  // The read-only mark bars writing alone, so the same file still opens for reading.
  EXPECT_EQ(errorNumberOf([&] { File::open(folder.path(), "locked", File::Access::Read); }), 0);
  EXPECT_EQ(errorNumberOf([&] {
              // The file holds three bytes and four are wanted. The open succeeds, so the number
              // comes from the read.
              File file = File::open(folder.path(), "short", File::Access::Read);
              char bytes[4];
              file.readExact(bytes, 4);
            }),
            kReadPastEnd);
  EXPECT_FALSE(folder.exists("none")) << "opening never creates a file";
}

#ifndef _WIN32
// Each would block a plain open or its first read for ever.
TEST(FileTest, AnythingButAPlainFileIsRefusedAtOnceWithAccessDenied) {
  TempFolder folder;
  folder.makeFifo("nosuch.jpg");
  folder.makeLink("zero.set", "/dev/zero");
  folder.makeLink("tty.car", "/dev/tty");
  folder.makeSocket("race.bin");
  // The failure looked for here is a wait without end, which no expectation could report, so a
  // time limit stands around the loop.
  testing_support::failAfterSeconds(20);
  for (const char* name : {"nosuch.jpg", "zero.set", "tty.car", "race.bin"}) {
    for (File::Access access :
         {File::Access::Read, File::Access::ReadWrite, File::Access::ReadWriteExclusive}) {
      EXPECT_EQ(errorNumberOf([&] {
                  // The open and the first read share one action, so the result is the same number
                  // whichever of them refuses.
                  File file = File::open(folder.path(), name, access);
                  char byte;
                  file.readSome(&byte, 1);
                }),
                kAccessDenied)
          << name;
    }
  }
  testing_support::failAfterSeconds(0);
}
#endif

#ifdef _WIN32
// A device name opens the device, and reading a console or a pipe can wait for ever.
TEST(FileTest, ADeviceIsRefusedWithAccessDenied) {
  EXPECT_EQ(errorNumberOf([&] { File::open("", "NUL", File::Access::Read); }), kAccessDenied);
}

TEST(FileTest, AFileAnotherHandleHoldsWithoutSharingIsError32) {
  TempFolder folder;
  folder.write("race.bin", "0123456789");
  // A share mode of 0 denies other opens for reading or writing until this handle is closed.
  HANDLE holder = CreateFileW(toWide(folder / "race.bin").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  for (File::Access access : {File::Access::Read, File::Access::ReadWrite}) {
    EXPECT_EQ(errorNumberOf([&] { File::open(folder.path(), "race.bin", access); }),
              kSharingViolation);
  }
  // The holder must go before the next open, which would otherwise meet the same sharing
  // violation.
  CloseHandle(holder);
  File file = File::open(folder.path(), "race.bin", File::Access::Read);
  // Our own open shares reading and writing, as the programs ask: a second reader gets in.
  HANDLE reader = CreateFileW(toWide(folder / "race.bin").c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  CloseHandle(reader);
}

// Held exclusively, a file can still be read by others but not written or truncated, and a
// file someone else has open for writing cannot be held.
TEST(FileTest, AFileHeldExclusivelyKeepsOtherWritersOut) {
  TempFolder folder;
  folder.write("race.bin", "0123456789");
  // Shares both reading and writing itself, so when it is refused the cause is the share mode of
  // the File under test and not its own.
  auto openOther = [&](DWORD wanted) {
    return CreateFileW(toWide(folder / "race.bin").c_str(), wanted,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  {
    // The block bounds the hold: the file has to be released at its end, or the writer opened
    // after it would be refused.
    File held = File::open(folder.path(), "race.bin", File::Access::ReadWriteExclusive);
    HANDLE reader = openOther(GENERIC_READ);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    CloseHandle(reader);
    EXPECT_EQ(openOther(GENERIC_READ | GENERIC_WRITE), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  }
  HANDLE writer = openOther(GENERIC_READ | GENERIC_WRITE);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  // The writer shares writing, yet this open fails: Windows also checks the share mode of a new
  // open against the access already granted, and an exclusive hold does not put up with an
  // existing writer.
  EXPECT_EQ(errorNumberOf(
                [&] { File::open(folder.path(), "race.bin", File::Access::ReadWriteExclusive); }),
            kSharingViolation);
  CloseHandle(writer);
}
#endif

}  // namespace
}  // namespace platform
