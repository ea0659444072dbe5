// Hostile packs: every way a pack can try to harm the car folder or the disk is refused with its
// reason, nothing is written for it, and the car folder stays byte for byte as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "paddock/packs/pack_limits.h"
#include "platform/files/disk_space.h"
#include "tests/paddock/packs/pack_fixture.h"

namespace paddock::packs {
namespace {

using testing_support::PackEntryKind;

PackItem special(std::string path, PackEntryKind kind, std::string target = "") {
  return {std::move(path), "", kind, std::move(target)};
}

struct HostileCase {
  const char* label;
  PackFormat format;
  std::vector<PackItem> items;
  Reason reason;
  std::string passphrase = "";
};

const HostileCase kHostileCases[] = {
    {"climbs with ../", PackFormat::Zip, {packFile("../evil.car", "x")}, Reason::Climbs},
    {"climbs from a folder",
     PackFormat::TarGz,
     {packFile("cars/../../evil.car", "x")},
     Reason::Climbs},
    {"climbs with backslashes",
     PackFormat::Zip,
     {packFile("cars\\..\\..\\evil.car", "x")},
     Reason::Climbs},
    {"absolute path", PackFormat::TarGz, {packFile("/tmp/evil.car", "x")}, Reason::AbsolutePath},
    {"absolute with a backslash",
     PackFormat::Zip,
     {packFile("\\evil.car", "x")},
     Reason::AbsolutePath},
    {"drive letter", PackFormat::Zip, {packFile("C:/Games/evil.car", "x")}, Reason::DriveLetter},
    {"drive letter without a slash",
     PackFormat::Zip,
     {packFile("c:evil.car", "x")},
     Reason::DriveLetter},
    {"control character",
     PackFormat::Zip,
     {packFile("ev\x01il.car", "x")},
     Reason::ControlCharacter},
    {"line end in a name",
     PackFormat::TarGz,
     {packFile("evil\n.car", "x")},
     Reason::ControlCharacter},
    {"reserved name CON", PackFormat::Zip, {packFile("CON.car", "x")}, Reason::ReservedName},
    {"reserved name nul, any extension",
     PackFormat::Zip,
     {packFile("nul.CAT", "x")},
     Reason::ReservedName},
    {"reserved name COM1", PackFormat::SevenZip, {packFile("com1.car", "x")}, Reason::ReservedName},
    {"reserved name LPT9 with more dots",
     PackFormat::Zip,
     {packFile("Lpt9.old.car", "x")},
     Reason::ReservedName},
    {"reserved folder name",
     PackFormat::Zip,
     {packFile("aux/evil.car", "x")},
     Reason::ReservedName},
    {"trailing dot",
     PackFormat::Zip,
     {packFile("cars./evil.car", "x")},
     Reason::TrailingDotOrBlank},
    {"trailing blank",
     PackFormat::TarGz,
     {packFile("cars /evil.car", "x")},
     Reason::TrailingDotOrBlank},
    {"name beginning with a dot",
     PackFormat::Zip,
     {packFile("..evil.car", "x")},
     Reason::HiddenName},
    {"a Mac's notes beside a car",
     PackFormat::Zip,
     {packFile("Good.car", "g"), packFile("__MACOSX/._Good.car", "notes")},
     Reason::HiddenName},
    {"character Windows refuses",
     PackFormat::Zip,
     {packFile("ev|il.car", "x")},
     Reason::ForbiddenCharacter},
    {"name longer than the file system allows",
     PackFormat::TarGz,
     {packFile(std::string(300, 'n') + ".car", "x")},
     Reason::NameTooLong},
    {"symbolic link",
     PackFormat::TarGz,
     {special("link.car", PackEntryKind::SymbolicLink, "/etc/passwd")},
     Reason::SymbolicLink},
    {"picture as a symbolic link",
     PackFormat::Zip,
     {packFile("Good.car", "g"), special("Good.jpg", PackEntryKind::SymbolicLink, "../../x")},
     Reason::SymbolicLink},
    {"hard link",
     PackFormat::TarGz,
     {packFile("readme.txt", "x"), special("hard.car", PackEntryKind::HardLink, "readme.txt")},
     Reason::HardLink},
    {"device", PackFormat::TarGz, {special("dev.car", PackEntryKind::Device)}, Reason::SpecialFile},
    {"two entries that differ only in case",
     PackFormat::Zip,
     {packFile("Twin.car", "one"), packFile("TWIN.car", "two")},
     Reason::CaseTwin},
    {"encrypted entry",
     PackFormat::Zip,
     {packFile("secret.car", "hidden bytes")},
     Reason::Encrypted,
     "password"},
    {"bomb",
     PackFormat::SevenZip,
     {packFile("bomb.car", std::string(32 * kMiB, '\0'))},
     Reason::Bomb},
    {"bomb of a picture",
     PackFormat::SevenZip,
     {packFile("Good.car", "g"), packFile("Good.jpg", pictureBytes(std::string(32 * kMiB, '\0')))},
     Reason::Bomb},
    // Zeros in a zip shrink a little over a thousandfold, and the whole pack is read in one piece
    // of the file: only what the entry itself was unpacked from counts as its packed size.
    {"bomb of a few MiB",
     PackFormat::Zip,
     {packFile("small.car", std::string(4 * kMiB, '\0'))},
     Reason::Bomb},
};

class HostilePacks : public PackTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostilePacks, AreRefusedAndWriteNothing) {
  const HostileCase& c = GetParam();
  cars.write("Mine.car", carBytes("the player's car"));
  cars.write("Mine.jpg", "the player's picture");
  Snapshot before = snapshot();
  std::string path = pack("hostile", c.format, c.items, c.passphrase);

  InstallReport report = install({path});

  std::vector<Reason> reasons = reasonsOf(report.refusals);
  EXPECT_NE(std::find(reasons.begin(), reasons.end(), c.reason), reasons.end()) << c.label;
  if (c.items.front().path == "Good.car") {
    // The car goes in; the offending picture does not.
    EXPECT_EQ(report.installed, std::vector<std::string>{"Good.cat"}) << c.label;
    before["Good.cat"] = "g";
  } else {
    EXPECT_TRUE(report.installed.empty()) << c.label;
  }
  EXPECT_EQ(snapshot(), before) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Packs, HostilePacks, ::testing::ValuesIn(kHostileCases));

// An archive in the pack is held to the same ratio, over the bytes the outer entry hands it:
// zeros in gzip shrink a little over a thousandfold.
TEST_F(PackTest, ABombInAnArchiveInThePackIsRefused) {
  cars.write("Mine.car", carBytes("the player's car"));
  Snapshot before = snapshot();
  std::string inner = testing_support::packBytes(
      PackFormat::TarGz, {packFile("bomb.car", std::string(8 * kMiB, '\0'))});
  std::string zip = pack("pack.zip", PackFormat::StoredZip, {packFile("inner.tar.gz", inner)});

  InstallReport report = install({zip});

  EXPECT_EQ(reasonsOf(report.refusals), std::vector<Reason>{Reason::Bomb});
  EXPECT_TRUE(report.installed.empty());
  EXPECT_EQ(snapshot(), before);
}

// A refused entry costs only itself: the pack's other cars go in.
TEST_F(PackTest, AHostileEntrySparesTheRestOfThePack) {
  std::string zip = pack("pack.zip", PackFormat::Zip,
                         {packFile("../evil.car", "x"), packFile("Good.car", carBytes("good")),
                          packFile("Twin.car", "1"), packFile("twin.CAR", "2")});
  InstallReport report = install({zip});
  EXPECT_EQ(report.installed, std::vector<std::string>{"Good.cat"});
  EXPECT_EQ(reasonsOf(report.refusals),
            (std::vector<Reason>{Reason::Climbs, Reason::CaseTwin, Reason::CaseTwin}));
}

// The limits of a pack as a whole; each leaves the car folder as it was.
class PackLimits : public PackTest {
 protected:
  // A car file of the given size that takes no room on the disk.
  std::string sparseCar(const std::string& name, std::uint64_t size) {
    downloads.write(name);
    std::filesystem::resize_file(downloads / name, size);
    return downloads / name;
  }

  void expectRefusedWhole(const std::vector<std::string>& paths, Reason reason) {
    cars.write("Mine.car", "the player's car");
    Snapshot before = snapshot();
    PackPlan reviewed = plan(paths);
    // A plan that would write is not carried out: these packs are made to fill the disk.
    ASSERT_TRUE(reviewed.cars.empty());
    EXPECT_EQ(reasonsOf(reviewed.refusals), std::vector<Reason>{reason});
    platform::FolderIndex index(cars.path());
    installPlan(reviewed, ConflictChoice::FreeName, paths, index);
    EXPECT_EQ(snapshot(), before);
  }
};

TEST_F(PackLimits, AnEntryOver256MiB) {
  expectRefusedWhole({sparseCar("huge.car", kLargestEntry + 1)}, Reason::EntryTooLarge);
}

TEST_F(PackLimits, APackOver4GiB) {
  downloads.makeFolder("pack");
  for (int i = 0; i < 17; ++i) {
    sparseCar("pack/car" + std::to_string(i) + ".car", 250 * kMiB);
  }
  expectRefusedWhole({downloads / "pack"}, Reason::PackTooLarge);
}

TEST_F(PackLimits, LessThan64MiBLeftFree) {
  std::optional<std::uint64_t> free = platform::freeDiskBytes(cars.path());
  ASSERT_TRUE(free);
  // Each car a pack of its own, so that no pack breaks its own limit and only the disk is short:
  // by a whole car at least, so that other programs freeing some room meanwhile change nothing.
  std::uint64_t carSize = 250 * kMiB;
  std::uint64_t count = (*free - kFreeSpaceKept) / carSize + 2;
  if (count > 2000) {
    GTEST_SKIP() << "the disk has too much room to fill it with packs of sparse cars";
  }
  std::vector<std::string> paths;
  for (std::uint64_t i = 0; i < count; ++i) {
    paths.push_back(sparseCar("car" + std::to_string(i) + ".car", carSize));
  }
  expectRefusedWhole(paths, Reason::DiskTooFull);
}

TEST_F(PackLimits, MoreThan100000Entries) {
  std::vector<PackItem> items;
  for (std::size_t i = 0; i < kMostEntries; ++i) {
    items.push_back(packFile("e/" + std::to_string(i), ""));
  }
  items.push_back(packFile("Falcon.car", "x"));
  expectRefusedWhole({pack("many.zip", PackFormat::Zip, items)}, Reason::TooManyEntries);
}

}  // namespace
}  // namespace paddock::packs
