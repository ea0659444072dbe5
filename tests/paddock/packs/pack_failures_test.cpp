// Writing that cannot finish: a damaged archive, a wrong checksum, the player's Cancel, a write
// the disk refuses. No partial car, picture or temporary file is left; cars completed before
// stay and are reported.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/paddock/packs/pack_fixture.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/syscall.h>

#include <fcntl.h>

#include <cerrno>
#include <csignal>

#include "tests/support/refused_calls_linux.h"
#endif

namespace paddock::packs {
namespace {

// Three cars, each with its picture, stored so that their bytes stand in the zip as they are.
std::vector<PackItem> threeCars(std::size_t carSize = 4000) {
  std::vector<PackItem> items;
  for (const char* name : {"One", "Two", "Three"}) {
    items.push_back(packFile(std::string(name) + ".car", carBytes(name, carSize)));
    items.push_back(
        packFile(std::string(name) + ".jpg", pictureBytes(std::string("picture ") + name)));
  }
  return items;
}

TEST_F(PackTest, ATruncatedArchiveWritesNothing) {
  for (PackFormat format : {PackFormat::Zip, PackFormat::SevenZip, PackFormat::TarGz}) {
    std::string bytes = testing_support::packBytes(format, threeCars(40000));
    downloads.write("cut", bytes.substr(0, bytes.size() * 2 / 3));
    InstallReport report = install({downloads / "cut"});
    std::vector<Reason> reasons = reasonsOf(report.refusals);
    EXPECT_NE(std::find(reasons.begin(), reasons.end(), Reason::Damaged), reasons.end())
        << static_cast<int>(format);
    EXPECT_TRUE(report.installed.empty()) << static_cast<int>(format);
    EXPECT_TRUE(snapshot().empty()) << static_cast<int>(format);
  }
}

// A 7z in a zip cannot be read where it lies; the player is told to unpack the zip, and the
// zip's own cars go in.
TEST_F(PackTest, A7zInsideAnArchiveIsNamedForWhatItIs) {
  std::string inner =
      testing_support::packBytes(PackFormat::SevenZip, {packFile("Inner.car", carBytes("Inner"))});
  std::string zip = pack("pack.zip", PackFormat::Zip,
                         {packFile("cars.7z", inner), packFile("Good.car", carBytes("Good"))});

  InstallReport report = install({zip});

  EXPECT_EQ(report.installed, std::vector<std::string>{"Good.cat"});
  // The review found the 7z's first car, whose bytes only the writing asks for: it is named too.
  ASSERT_EQ(report.refusals.size(), 2u);
  EXPECT_EQ(reasonsOf(report.refusals),
            (std::vector<Reason>{Reason::SevenZipInArchive, Reason::SevenZipInArchive}));
  EXPECT_EQ(report.refusals[0].where, "pack.zip: cars.7z");
  EXPECT_EQ(report.refusals[1].where, "pack.zip: cars.7z: Inner.car");
}

// The review reads no bytes of a car whose name is free, so the checksum shows only while the
// cars are written. A zip's entries are packed each on its own: the damaged car is refused with
// its reason, and the cars before and after it go in.
TEST_F(PackTest, AWrongChecksumRefusesThatCarOnly) {
  std::string bytes = testing_support::packBytes(PackFormat::StoredZip, threeCars());
  std::size_t twoAt = bytes.find(carBytes("Two", 4000));
  ASSERT_NE(twoAt, std::string::npos);
  bytes[twoAt + 2000] ^= 0x55;
  downloads.write("pack.zip", bytes);

  InstallReport report = install({downloads / "pack.zip"});

  EXPECT_EQ(report.installed, (std::vector<std::string>{"One.cat", "Three.cat"}));
  ASSERT_EQ(report.refusals.size(), 1u);
  EXPECT_EQ(report.refusals[0].reason, Reason::DamagedEntry);
  EXPECT_EQ(report.refusals[0].where, "pack.zip: Two.car");
  EXPECT_EQ(snapshot(), (Snapshot{{"One.cat", carBytes("One", 4000)},
                                  {"One.jpg", pictureBytes("picture One")},
                                  {"Three.cat", carBytes("Three", 4000)},
                                  {"Three.jpg", pictureBytes("picture Three")}}));
}

// Whatever stops the writing, every car the review offered is accounted for: installed, or
// named with its reason, or among those the writing never reached.
TEST_F(PackTest, EveryCarOfTheReviewNotInstalledIsNamed) {
  struct Case {
    const char* label;
    PackFormat format;
    std::size_t cancelAfter;  // cars; 0: never
    bool damaged;             // a byte of the second car's packed bytes changed
  };
  const Case cases[] = {
      {"a wrong checksum in a zip", PackFormat::StoredZip, 0, true},
      {"damaged packed bytes in a 7z", PackFormat::SevenZip, 0, true},
      {"cancelled in a 7z", PackFormat::SevenZip, 1, false},
      {"cancelled in a tar.gz", PackFormat::TarGz, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::TempFolder folder;
    std::string bytes = testing_support::packBytes(c.format, threeCars(40000));
    if (c.damaged) {
      std::size_t at =
          c.format == PackFormat::StoredZip ? bytes.find(carBytes("Two", 40000)) + 9 : 32 + 40;
      bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
    }
    downloads.write("pack", bytes);
    std::string path = downloads / "pack";
    platform::FolderIndex index(folder.path());
    PackPlan reviewed = planDrop({path}, index, CarState::Inactive);
    ASSERT_EQ(reviewed.cars.size(), 3u);
    CancelAfter cancel(c.cancelAfter == 0 ? 100 : c.cancelAfter);
    InstallReport report = installPlan(reviewed, ConflictChoice::Skip, {path}, index, &cancel);

    EXPECT_LT(report.installed.size(), 3u);
    for (const PlannedCar& car : reviewed.cars) {
      std::string name = car.stem + ".cat";
      bool installed = std::find(report.installed.begin(), report.installed.end(), name) !=
                       report.installed.end();
      bool refused =
          std::any_of(report.refusals.begin(), report.refusals.end(),
                      [&](const Refusal& refusal) { return refusal.where == car.where; });
      bool notWritten = std::find(report.notWritten.begin(), report.notWritten.end(), car.where) !=
                        report.notWritten.end();
      EXPECT_EQ(installed + refused + notWritten, 1) << car.where;
    }
  }
}

// A zip packed with Deflate64 (7-Zip writes it) is no damaged download: the player hears that
// its compression cannot be read, and what to do.
TEST_F(PackTest, ACompressionThatCannotBeReadIsNamedForWhatItIs) {
  std::string bytes = testing_support::withZipMethod(
      testing_support::packBytes(PackFormat::StoredZip, {packFile("Falcon.car", carBytes("F"))}),
      9);
  downloads.write("deflate64.zip", bytes);

  InstallReport report = install({downloads / "deflate64.zip"});

  EXPECT_TRUE(report.installed.empty());
  ASSERT_EQ(reasonsOf(report.refusals), std::vector<Reason>{Reason::UnreadableCompression});
  EXPECT_EQ(report.refusals[0].where, "deflate64.zip: Falcon.car");
  EXPECT_TRUE(snapshot().empty());
}

TEST_F(PackTest, CancelHalfWay) {
  for (PackFormat format : {PackFormat::Zip, PackFormat::SevenZip, PackFormat::TarGz}) {
    testing_support::TempFolder folder;
    std::string path = pack("pack", format, threeCars());
    platform::FolderIndex index(folder.path());
    PackPlan reviewed = planDrop({path}, index, CarState::Active);
    CancelAfter cancel(1);
    InstallReport report = installPlan(reviewed, ConflictChoice::Skip, {path}, index, &cancel);

    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(report.installed, std::vector<std::string>{"One.car"});
    EXPECT_EQ(snapshotOf(folder.path()), (Snapshot{{"One.car", carBytes("One", 4000)},
                                                   {"One.jpg", pictureBytes("picture One")}}));
  }
}

#ifndef _WIN32
// A write that the system refuses half-way stands for a full disk, which a test cannot make
// without mounting a file system: the process's file size limit makes the second car's write
// fail as a full disk makes it fail.
// Complete cars are made durable together, a batch at a time: a cancel past the first batch still
// names every car complete before it, in the first batch and the unfinished second, and nothing
// else; a drop of several batches names them all.
TEST_F(PackTest, CancelPastTheFirstBatchKeepsEveryCompleteCar) {
  std::vector<PackItem> items;
  std::vector<std::string> names;
  for (int i = 0; i < 230; ++i) {
    names.push_back("Car " + std::to_string(1000 + i));
    items.push_back(packFile(names.back() + ".car", carBytes(names.back(), 300)));
  }
  std::string path = pack("many.zip", PackFormat::Zip, items);
  for (std::size_t cancelAt : {std::size_t{150}, names.size() + 1}) {
    SCOPED_TRACE(cancelAt);
    testing_support::TempFolder folder;
    platform::FolderIndex index(folder.path());
    PackPlan reviewed = planDrop({path}, index, CarState::Inactive);
    CancelAfter cancel(cancelAt);
    InstallReport report = installPlan(reviewed, ConflictChoice::Skip, {path}, index, &cancel);
    std::size_t kept = std::min(cancelAt, names.size());
    EXPECT_EQ(report.cancelled, cancelAt <= names.size());
    EXPECT_EQ(report.installed.size(), kept);
    Snapshot expected;
    for (std::size_t i = 0; i < kept; ++i) {
      expected[names[i] + ".cat"] = carBytes(names[i], 300);
    }
    EXPECT_EQ(snapshotOf(folder.path()), expected);
  }
}

TEST_F(PackTest, AWriteTheDiskRefusesStopsTheDrop) {
  std::vector<PackItem> items = {packFile("One.car", carBytes("One", 1000)),
                                 packFile("Two.car", carBytes("Two", 300000)),
                                 packFile("Three.car", carBytes("Three", 1000))};
  std::string zip = pack("pack.zip", PackFormat::Zip, items);
  platform::FolderIndex index(cars.path());
  PackPlan reviewed = planDrop({zip}, index, CarState::Inactive);

  struct rlimit saved {};
  getrlimit(RLIMIT_FSIZE, &saved);
  auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 100000;
  setrlimit(RLIMIT_FSIZE, &small);
  InstallReport report = installPlan(reviewed, ConflictChoice::Skip, {zip}, index);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedSignal);

  // In the program's own words: the platform's text is for its error box.
  EXPECT_EQ(report.stoppedBy, "the disk is full");
  EXPECT_EQ(report.installed, std::vector<std::string>{"One.cat"});
  EXPECT_EQ(report.notWritten,
            (std::vector<std::string>{"pack.zip: Two.car", "pack.zip: Three.car"}));
  EXPECT_EQ(snapshot(), (Snapshot{{"One.cat", carBytes("One", 1000)}}));
}

// A disk that reports every write-back as failed, in a child: the cars are written but never
// durable, so none gets its name and the drop stops with the disk's error.
TEST_F(PackTest, ADiskThatCannotMakeTheCarsDurableNamesNone) {
  std::string zip =
      pack("pack.zip", PackFormat::Zip,
           {packFile("One.car", carBytes("One")), packFile("Two.car", carBytes("Two"))});
  platform::FolderIndex index(cars.path());
  PackPlan reviewed = planDrop({zip}, index, CarState::Inactive);
  Snapshot before = snapshot();
  const std::vector<testing_support::RefusedCall> failingDisk = {
      {SYS_syncfs, EIO}, {SYS_fsync, EIO}, {SYS_fdatasync, EIO}, {SYS_sync_file_range, EIO}};

  EXPECT_TRUE(testing_support::holdsWhereRefused(failingDisk, [&] {
    InstallReport report = installPlan(reviewed, ConflictChoice::Skip, {zip}, index);
    return !report.stoppedBy.empty() && report.installed.empty();
  }));
  EXPECT_EQ(snapshot(), before);
}

// A car folder that cannot be written, as on a read-only disk: the drop is refused for that, and
// not for the disk's free space, which a read-only disk may well lack too.
TEST_F(PackTest, AFolderThatCannotBeWrittenIsSaidSo) {
  std::string zip = pack("pack.zip", PackFormat::Zip, {packFile("One.car", carBytes("One"))});
  constexpr auto kCreating = static_cast<std::uint32_t>(O_CREAT | (O_TMPFILE & ~O_DIRECTORY));
  const std::vector<testing_support::RefusedCall> readOnly = {{SYS_openat, EROFS, kCreating, 2},
                                                              {SYS_open, EROFS, kCreating, 1}};

  EXPECT_TRUE(testing_support::holdsWhereRefused(readOnly, [&] {
    PackPlan reviewed = plan({zip});
    return reviewed.cars.empty() &&
           reasonsOf(reviewed.refusals) == std::vector<Reason>{Reason::FolderNotWritable};
  }));
  EXPECT_TRUE(snapshot().empty());
}
#endif

}  // namespace
}  // namespace paddock::packs
