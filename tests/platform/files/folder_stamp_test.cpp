// A folder's stamp tells a later change only where the change cannot carry the same times: the
// file system keeps them in steps (FAT 2 s, exFAT 1 s or 10 ms, NTFS 100 ns, ext4 1 ns), and a
// change within the step of the stamp's times gets those times again.
#include <gtest/gtest.h>

#include "platform/files/folder_scan.h"

namespace platform {
namespace {

constexpr long long kSecond = 1'000'000'000;
constexpr long long kMillisecond = 1'000'000;

struct StampCase {
  const char* label;
  long long modified;
  long long changed;
  long long takenAt;
  bool tells;
};

const StampCase kCases[] = {
    {"FAT, read within the 2 s step", 100 * kSecond, 0, 101 * kSecond + 900 * kMillisecond, false},
    {"FAT, read once the step is over", 100 * kSecond, 0, 102 * kSecond, true},
    {"exFAT whole seconds, read within the second", 101 * kSecond, 101 * kSecond,
     101 * kSecond + 500 * kMillisecond, false},
    {"exFAT whole seconds, read in the next second", 101 * kSecond, 101 * kSecond, 102 * kSecond,
     true},
    {"exFAT 10 ms, read within the step", 101 * kSecond + 370 * kMillisecond, 0,
     101 * kSecond + 375 * kMillisecond, false},
    {"exFAT 10 ms, read a step later", 101 * kSecond + 370 * kMillisecond, 0,
     101 * kSecond + 380 * kMillisecond, true},
    {"NTFS 100 ns, read 50 ns later", 101 * kSecond + 1'234'500, 0, 101 * kSecond + 1'234'550,
     false},
    {"NTFS 100 ns, read 100 ns later", 101 * kSecond + 1'234'500, 0, 101 * kSecond + 1'234'600,
     true},
    {"ext4 nanoseconds, read a microsecond later", 101 * kSecond + 123'456'789,
     101 * kSecond + 123'456'789, 101 * kSecond + 123'457'789, true},
    {"an old change, but a status change within the second", 50 * kSecond, 101 * kSecond,
     101 * kSecond + 200 * kMillisecond, false},
    {"a folder time ahead of the clock", 103 * kSecond, 0, 101 * kSecond, false},
};

TEST(FolderStampTest, ALaterChangeShowsOnlyOnceTheStepOfTheStampsTimesIsOver) {
  for (const StampCase& c : kCases) {
    FolderStamp stamp{c.modified, c.changed, 4096, c.takenAt, true};
    EXPECT_EQ(stamp.tellsLaterChanges(), c.tells) << c.label;
  }
  EXPECT_FALSE(FolderStamp{}.tellsLaterChanges()) << "an unknown stamp tells nothing";
}

TEST(FolderStampTest, StampsCompareTheFoldersTimesAndSizeNotWhenTheyWereTaken) {
  FolderStamp first{100 * kSecond, 100 * kSecond, 4096, 150 * kSecond, true};
  FolderStamp later = first;
  later.takenAt = 160 * kSecond;
  EXPECT_EQ(first, later);
  for (long long FolderStamp::*part :
       {&FolderStamp::modified, &FolderStamp::changed, &FolderStamp::size}) {
    FolderStamp other = first;
    other.*part += 1;
    EXPECT_FALSE(first == other);
  }
  EXPECT_FALSE(FolderStamp{} == FolderStamp{}) << "unknown stamps equal no other";
}

}  // namespace
}  // namespace platform
