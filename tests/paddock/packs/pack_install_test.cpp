// Drops that install: every way in and every kind of pack, the state by the list dropped on,
// pictures, and the review's three groups with both choices for taken names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include "platform/text/unicode_names.h"
#include "tests/paddock/packs/pack_fixture.h"

namespace paddock::packs {
namespace {

const std::string kFalcon = carBytes("Falcon-R", 3000);
const std::string kFalconPicture = pictureBytes("JPEG of the Falcon");
const std::string kViper = carBytes("Viper-GT", 5000);

struct WayIn {
  const char* label;
  // Lays out the drop in the downloads folder and gives the paths dropped.
  std::function<std::vector<std::string>(PackTest&, testing_support::TempFolder&)> drop;
};

std::vector<PackItem> falconAndViper(const std::string& folder) {
  return {packFile(folder + "Falcon-R.car", kFalcon),
          packFile(folder + "falcon-r.JPG", kFalconPicture),
          packFile(folder + "Viper-GT.CAT", kViper), packFile(folder + "readme.txt", "Have fun")};
}

class WaysIn : public PackTest, public ::testing::WithParamInterface<WayIn> {
 public:
  std::string packed(const std::string& name, PackFormat format,
                     const std::vector<PackItem>& items) {
    return pack(name, format, items);
  }
};

const WayIn kWaysIn[] = {
    {"zip, cars deep in folders",
     [](PackTest&, testing_support::TempFolder& d) {
       testing_support::writePack(d / "pack.zip", PackFormat::Zip, falconAndViper("pack/cars/"));
       return std::vector<std::string>{d / "pack.zip"};
     }},
    {"7z",
     [](PackTest&, testing_support::TempFolder& d) {
       testing_support::writePack(d / "pack.7z", PackFormat::SevenZip, falconAndViper(""));
       return std::vector<std::string>{d / "pack.7z"};
     }},
    {"tar.gz",
     [](PackTest&, testing_support::TempFolder& d) {
       testing_support::writePack(d / "pack.tar.gz", PackFormat::TarGz, falconAndViper("x/"));
       return std::vector<std::string>{d / "pack.tar.gz"};
     }},
    {"zip in a zip",
     [](PackTest&, testing_support::TempFolder& d) {
       std::string inner = testing_support::packBytes(PackFormat::Zip, falconAndViper("in/"));
       testing_support::writePack(d / "outer.zip", PackFormat::Zip,
                                  {packFile("packs/inner.zip", inner)});
       return std::vector<std::string>{d / "outer.zip"};
     }},
    {"zip named as something else, known by its content",
     [](PackTest&, testing_support::TempFolder& d) {
       testing_support::writePack(d / "pack.download", PackFormat::Zip, falconAndViper(""));
       return std::vector<std::string>{d / "pack.download"};
     }},
    {"loose car files and their picture",
     [](PackTest&, testing_support::TempFolder& d) {
       d.write("Falcon-R.car", kFalcon);
       d.write("falcon-r.JPG", kFalconPicture);
       d.write("Viper-GT.CAT", kViper);
       return std::vector<std::string>{d / "Falcon-R.car", d / "falcon-r.JPG", d / "Viper-GT.CAT"};
     }},
    {"a folder, walked to any depth",
     [](PackTest&, testing_support::TempFolder& d) {
       d.makeFolder("dl");
       d.makeFolder("dl/a");
       d.makeFolder("dl/a/b");
       d.write("dl/a/b/Falcon-R.car", kFalcon);
       d.write("dl/a/b/falcon-r.JPG", kFalconPicture);
       d.write("dl/Viper-GT.CAT", kViper);
       return std::vector<std::string>{d / "dl"};
     }},
    {"a mix: an archive, a loose car and a folder",
     [](PackTest&, testing_support::TempFolder& d) {
       testing_support::writePack(
           d / "falcon.zip", PackFormat::Zip,
           {packFile("Falcon-R.car", kFalcon), packFile("Falcon-R.jpg", kFalconPicture)});
       d.makeFolder("more");
       d.write("more/Viper-GT.CAT", kViper);
       return std::vector<std::string>{d / "falcon.zip", d / "more"};
     }},
};

TEST_P(WaysIn, InstallEveryCarWithItsPicture) {
  std::vector<std::string> paths = GetParam().drop(*this, downloads);
  InstallReport report = install(paths, CarState::Inactive);

  std::sort(report.installed.begin(), report.installed.end());
  EXPECT_EQ(report.installed, (std::vector<std::string>{"Falcon-R.cat", "Viper-GT.cat"}))
      << GetParam().label;
  EXPECT_TRUE(report.refusals.empty()) << GetParam().label;
  Snapshot after = snapshot();
  EXPECT_EQ(after, (Snapshot{{"Falcon-R.cat", kFalcon},
                             {"Falcon-R.jpg", kFalconPicture},
                             {"Viper-GT.cat", kViper}}))
      << GetParam().label;
}

INSTANTIATE_TEST_SUITE_P(Packs, WaysIn, ::testing::ValuesIn(kWaysIn));

// The list dropped on decides the state, whatever the pack calls its cars.
TEST_F(PackTest, TheListDecidesTheState) {
  std::string zip = pack("pack.zip", PackFormat::Zip,
                         {packFile("A.car", carBytes("A")), packFile("B.CAT", carBytes("B"))});
  struct Case {
    CarState state;
    std::vector<std::string> names;
  };
  for (const Case& c :
       {Case{CarState::Active, {"A.car", "B.car"}}, Case{CarState::Inactive, {"A.cat", "B.cat"}}}) {
    testing_support::TempFolder folder;
    platform::FolderIndex index(folder.path());
    PackPlan reviewed = planDrop({zip}, index, c.state);
    InstallReport report = installPlan(reviewed, ConflictChoice::Skip, {zip}, index);
    EXPECT_EQ(report.installed, c.names);
    EXPECT_EQ(snapshotOf(folder.path()).size(), 2u);
  }
}

// A picture goes with the car of its base name in the same folder of the pack only, and an
// existing picture is never replaced.
TEST_F(PackTest, PicturesGoWithTheirCarOnly) {
  cars.write("Kept.jpg", "the player's own picture");
  std::string zip = pack("pack.zip", PackFormat::Zip,
                         {packFile("a/Alone.car", carBytes("Alone")),
                          packFile("b/Alone.jpg", pictureBytes("picture in another folder")),
                          packFile("Kept.car", carBytes("Kept")),
                          packFile("Kept.JPG", pictureBytes("the pack's picture")),
                          packFile("Stray.jpg", pictureBytes("a picture without a car"))});
  InstallReport report = install({zip});

  EXPECT_EQ(report.installed, (std::vector<std::string>{"Alone.cat", "Kept.cat"}));
  EXPECT_EQ(snapshot(), (Snapshot{{"Alone.cat", carBytes("Alone")},
                                  {"Kept.cat", carBytes("Kept")},
                                  {"Kept.jpg", "the player's own picture"}}));
}

// Names: zip's UTF-8 flag, the DOS code page without it, and names as this system keeps them
// (UTF-8 on POSIX, the ANSI code page on Windows).
TEST_F(PackTest, NamesAreDecodedAsTheArchiveSays) {
  const std::string kName = "Citro\xC3\xABn-\xC3\x9F";  // "Citroën-ß" in UTF-8
  for (PackFormat format :
       {PackFormat::Zip, PackFormat::ZipCp437, PackFormat::SevenZip, PackFormat::TarGz}) {
    testing_support::TempFolder folder;
    std::string zip = pack("names", format, {packFile(kName + ".car", carBytes("C"))});
    platform::FolderIndex index(folder.path());
    PackPlan reviewed = planDrop({zip}, index, CarState::Active);
    InstallReport report = installPlan(reviewed, ConflictChoice::Skip, {zip}, index);
    EXPECT_EQ(report.installed, (std::vector<std::string>{platform::nameFromUtf8(kName + ".car")}))
        << static_cast<int>(format);
  }
}

// The review's three groups: new names, the same bytes under a taken name (either state, any
// case), and other bytes under a taken name, which are skipped unless the player chooses free
// names.
TEST_F(PackTest, ReviewGroupsAndBothChoices) {
  cars.write("SAME.car", carBytes("Same"));
  cars.write("other.cat", carBytes("Other, old"));
  cars.write("Other (2).jpg", "picture of a car gone");
  std::vector<PackItem> items = {packFile("New.car", carBytes("New")),
                                 packFile("same.car", carBytes("Same")),
                                 packFile("Other.car", carBytes("Other, new")),
                                 packFile("Other.jpg", pictureBytes("new picture"))};

  struct Case {
    ConflictChoice choice;
    std::vector<std::string> installed;
    Snapshot added;
  };
  const Case cases[] = {
      {ConflictChoice::Skip, {"New.cat"}, {{"New.cat", carBytes("New")}}},
      {ConflictChoice::FreeName,
       {"New.cat", "Other (3).cat"},
       {{"New.cat", carBytes("New")},
        {"Other (3).cat", carBytes("Other, new")},
        {"Other (3).jpg", pictureBytes("new picture")}}},
  };
  for (const Case& c : cases) {
    testing_support::TempFolder folder;
    for (const auto& [name, bytes] : snapshot()) {
      folder.write(name, bytes);
    }
    Snapshot before = snapshotOf(folder.path());
    std::string zip = pack("pack.zip", PackFormat::Zip, items);
    platform::FolderIndex index(folder.path());
    PackPlan reviewed = planDrop({zip}, index, CarState::Inactive);
    ASSERT_EQ(reviewed.cars.size(), 3u);
    EXPECT_EQ(reviewed.cars[0].group, CarGroup::Install);
    EXPECT_EQ(reviewed.cars[1].group, CarGroup::Identical);
    EXPECT_EQ(reviewed.cars[2].group, CarGroup::NameTaken);
    EXPECT_EQ(reviewed.cars[2].takenBy, "other.cat");

    InstallReport report = installPlan(reviewed, c.choice, {zip}, index);
    EXPECT_EQ(report.installed, c.installed);
    EXPECT_EQ(report.identical.size(), 1u);
    EXPECT_EQ(report.skipped.size(), c.choice == ConflictChoice::Skip ? 1u : 0u);
    Snapshot expected = before;
    expected.insert(c.added.begin(), c.added.end());
    EXPECT_EQ(snapshotOf(folder.path()), expected);
  }
}

// Two cars of one drop with the same name: the second is a taken name, and with free names both
// go in.
TEST_F(PackTest, TwoCarsOfOneNameInADrop) {
  std::string zip = pack(
      "pack.zip", PackFormat::Zip,
      {packFile("v1/Falcon-R.car", carBytes("one")), packFile("v2/FALCON-R.car", carBytes("two"))});
  InstallReport report = install({zip}, CarState::Inactive, ConflictChoice::FreeName);
  EXPECT_EQ(report.installed, (std::vector<std::string>{"Falcon-R.cat", "FALCON-R (2).cat"}));
}

// Byte-identical cars in several packs of one drop are one car, wherever they come from: the
// first is installed (or found in the car folder), the others have nothing to do; a car of the
// same name with other bytes is a taken name.
TEST_F(PackTest, IdenticalCarsFromSeveralPacksAreOneCar) {
  std::vector<std::string> paths;
  for (int i = 1; i <= 3; ++i) {
    std::string number = std::to_string(i);
    paths.push_back(pack("p" + number + ".zip", PackFormat::Zip,
                         {packFile("cars/Dup1.car", carBytes("Dup1")),
                          packFile("Dup2.car", carBytes("Dup2 of pack " + number))}));
  }
  downloads.makeFolder("loose");
  downloads.write("loose/DUP1.car", carBytes("Dup1"));
  paths.push_back(downloads / "loose");

  struct Case {
    const char* label;
    bool folderHoldsDup1;
    ConflictChoice choice;
    std::vector<std::string> installed;
  };
  const Case cases[] = {
      {"skip", false, ConflictChoice::Skip, {"Dup1.cat", "Dup2.cat"}},
      {"free names",
       false,
       ConflictChoice::FreeName,
       {"Dup1.cat", "Dup2.cat", "Dup2 (2).cat", "Dup2 (3).cat"}},
      {"the car folder holds it",
       true,
       ConflictChoice::FreeName,
       {"Dup2.cat", "Dup2 (2).cat", "Dup2 (3).cat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::TempFolder folder;
    if (c.folderHoldsDup1) {
      folder.write("dup1.car", carBytes("Dup1"));
    }
    platform::FolderIndex index(folder.path());
    PackPlan reviewed = planDrop(paths, index, CarState::Inactive);
    ASSERT_EQ(reviewed.cars.size(), 7u);
    std::map<std::string, std::pair<CarGroup, std::string>> groups;
    for (const PlannedCar& car : reviewed.cars) {
      groups[car.where] = {car.group, car.takenBy};
    }
    const std::string firstDup1 = c.folderHoldsDup1 ? "dup1.car" : "p1.zip: cars/Dup1.car";
    const CarGroup firstGroup = c.folderHoldsDup1 ? CarGroup::Identical : CarGroup::Install;
    EXPECT_EQ(groups["p1.zip: cars/Dup1.car"].first, firstGroup);
    for (const char* where : {"p2.zip: cars/Dup1.car", "p3.zip: cars/Dup1.car", "loose/DUP1.car"}) {
      EXPECT_EQ(groups[where], std::pair(CarGroup::Identical, firstDup1)) << where;
    }
    EXPECT_EQ(groups["p2.zip: Dup2.car"],
              std::pair(CarGroup::NameTaken, std::string("p1.zip: Dup2.car")));

    InstallReport report = installPlan(reviewed, c.choice, paths, index);
    EXPECT_EQ(report.installed, c.installed);
    EXPECT_EQ(report.identical.size(), c.folderHoldsDup1 ? 4u : 3u);
    EXPECT_EQ(report.skipped.size(), c.choice == ConflictChoice::Skip ? 2u : 0u);
  }
}

// A picture that is no JPEG would bring the platform's error box each time its car is clicked:
// the car goes in without it, and the summary says why.
TEST_F(PackTest, APictureThatIsNoJpegStaysOut) {
  std::string zip =
      pack("pack.zip", PackFormat::Zip,
           {packFile("Falcon.car", kFalcon), packFile("Falcon.jpg", "\x89PNG\r\n\x1a\n a PNG"),
            packFile("Viper.car", kViper), packFile("Viper.jpg", "\xFF")});
  InstallReport report = install({zip});

  EXPECT_EQ(report.installed, (std::vector<std::string>{"Falcon.cat", "Viper.cat"}));
  ASSERT_EQ(reasonsOf(report.refusals),
            (std::vector<Reason>{Reason::NotAJpegPicture, Reason::NotAJpegPicture}));
  EXPECT_EQ(report.refusals[0].where, "pack.zip: Falcon.jpg");
  EXPECT_EQ(snapshot(), (Snapshot{{"Falcon.cat", kFalcon}, {"Viper.cat", kViper}}));
}

// Cars of some MiB that pack a few times smaller, as real ones do, are no bombs in any format,
// however the format reads ahead or seeks, nor in an archive in the pack (a 7z cannot be read
// there: it is read from its end).
std::string bigCarBytes() {
  std::mt19937 random(7);
  std::string bytes(3 * 1024 * 1024, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>('a' + random() % 16);
  }
  return bytes;
}

// A picture of over a MiB, cut from the big car's bytes.
std::string bigPicture() {
  static const std::string kPicture = pictureBytes(bigCarBytes().substr(0, 1024 * 1024 + 1));
  return kPicture;
}

class BigCars : public PackTest, public ::testing::WithParamInterface<PackFormat> {};

TEST_P(BigCars, GoInWhole) {
  static const std::string kBig = bigCarBytes();
  std::vector<PackItem> items = {packFile("Small.car", kFalcon), packFile("Big.car", kBig),
                                 packFile("Big.jpg", bigPicture())};
  std::vector<std::string> drops = {pack("big", GetParam(), items)};
  if (GetParam() != PackFormat::SevenZip) {
    drops.push_back(pack("nested.zip", PackFormat::StoredZip,
                         {packFile("inner", testing_support::packBytes(GetParam(), items))}));
  }

  for (const std::string& drop : drops) {
    std::filesystem::remove_all(cars.path());
    std::filesystem::create_directory(cars.path());
    InstallReport report = install({drop});
    EXPECT_EQ(reasonsOf(report.refusals), std::vector<Reason>{}) << drop;
    // Compared whole, not printed: the bytes run to megabytes.
    EXPECT_TRUE(snapshot() ==
                (Snapshot{{"Small.cat", kFalcon}, {"Big.cat", kBig}, {"Big.jpg", bigPicture()}}))
        << drop;
  }
}

INSTANTIATE_TEST_SUITE_P(Packs, BigCars,
                         ::testing::Values(PackFormat::Zip, PackFormat::SevenZip,
                                           PackFormat::TarGz));

// A tar may leave out the zeros of a sparse file: they come back where they were.
TEST_F(PackTest, ASparseCarComesWithItsHoles) {
  std::string car(300000, '\0');
  std::fill_n(car.begin(), 4096, 'a');
  std::fill(car.begin() + 200000, car.end(), 'z');
  PackItem sparse = packFile("Sparse.car", car);
  sparse.dataRegions = {{0, 4096}, {200000, 100000}};
  std::string path = pack("sparse.tar.gz", PackFormat::TarGz, {sparse});

  InstallReport report = install({path});

  EXPECT_EQ(report.installed, std::vector<std::string>{"Sparse.cat"});
  EXPECT_TRUE(snapshot() == (Snapshot{{"Sparse.cat", car}}));
}

// Nothing in it is a car: the plan is empty, and the words name the drop.
TEST_F(PackTest, ADropWithoutCars) {
  std::string zip = pack("music.zip", PackFormat::Zip, {packFile("song.mp3", "la la")});
  downloads.write("notes.txt", "no car here");
  PackPlan reviewed = plan({zip, downloads / "notes.txt"});
  EXPECT_TRUE(reviewed.cars.empty());
  EXPECT_TRUE(reviewed.refusals.empty());
}

}  // namespace
}  // namespace paddock::packs
