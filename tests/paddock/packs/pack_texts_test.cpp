// The review's and the summary's words: every line names the car as it goes in or as the car
// folder spells it, the pack and path it comes from, and the car that has its bytes or its name.
#include "paddock/packs/pack_texts.h"

#include <gtest/gtest.h>

#include "tests/paddock/packs/pack_fixture.h"

namespace paddock::packs {
namespace {

TEST_F(PackTest, EveryLineNamesItsCarAndWhereItComesFrom) {
  cars.write("viper.car", carBytes("Viper"));
  cars.write("other.cat", carBytes("Other, old"));
  std::string first = pack(
      "pack.zip", PackFormat::Zip,
      {packFile("New.car", carBytes("New")), packFile("New.jpg", pictureBytes("N")),
       packFile("viper.cat", carBytes("Viper")), packFile("Other.car", carBytes("Other, new"))});
  std::string second = pack("p2.zip", PackFormat::Zip, {packFile("cars/New.car", carBytes("New"))});
  PackPlan reviewed = plan({first, second});

  std::vector<ReviewGroup> groups = reviewGroups(reviewed);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].heading, "To install (1 car):");
  EXPECT_EQ(groups[0].lines,
            std::vector<std::string>{"New.cat with its picture, from pack.zip: New.car"});
  EXPECT_EQ(groups[1].heading, "Already there with the same bytes, nothing to do (2 cars):");
  // The car the folder holds, as it spells it, though the list dropped on would call it ".cat".
  EXPECT_EQ(groups[1].lines,
            (std::vector<std::string>{
                "viper.car, from pack.zip: viper.cat",
                "New.cat, from p2.zip: cars/New.car (the same bytes as pack.zip: New.car)"}));
  EXPECT_EQ(groups[2].heading, "Name already taken by another car (1 car):");
  EXPECT_EQ(groups[2].lines,
            std::vector<std::string>{"Other.cat, from pack.zip: Other.car (taken by other.cat)"});

  platform::FolderIndex index(cars.path());
  InstallReport report = installPlan(reviewed, ConflictChoice::Skip, {first, second}, index);
  EXPECT_EQ(summaryText(report, CarState::Inactive),
            "Installed: 1 car.\n"
            "    New.cat, from pack.zip: New.car\n\n"
            "Already there with the same bytes: 2 cars.\n"
            "    viper.car, from pack.zip: viper.cat\n"
            "    New.cat, from p2.zip: cars/New.car (the same bytes as pack.zip: New.car)\n\n"
            "Skipped, their name is taken by another car: 1 car.\n"
            "    Other.cat, from pack.zip: Other.car (taken by other.cat)");
}

// Names from a zip without the UTF-8 flag, as the files get them.
TEST_F(PackTest, NamesReadAsTheFilesGetThem) {
  const std::string kKaefer =
      "K\xC3\xA4"
      "fer Turbo";  // "Käfer Turbo" in UTF-8
  std::string zip = pack(
      "names.zip", PackFormat::ZipCp437,
      {packFile(kKaefer + ".car", carBytes("K")), packFile(kKaefer + ".jpg", pictureBytes("K"))});
  PackPlan reviewed = plan({zip});
  std::vector<ReviewGroup> groups = reviewGroups(reviewed);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].lines,
            std::vector<std::string>{kKaefer + ".cat with its picture, from names.zip: " + kKaefer +
                                     ".car"});

  InstallReport report = install({zip});
  EXPECT_EQ(summaryText(report, CarState::Inactive),
            "Installed: 1 car.\n    " + kKaefer + ".cat, from names.zip: " + kKaefer + ".car");
}

// The writing's failures in the program's words, each car the writing never reached named.
TEST_F(PackTest, AStoppedOrCancelledDropNamesTheCarsNotWritten) {
  InstallReport report;
  report.installed = {"One.cat"};
  report.installedFrom = {"pack.zip: One.car"};
  report.stoppedBy = "the disk is full";
  report.notWritten = {"pack.zip: Two.car"};
  EXPECT_EQ(summaryText(report, CarState::Inactive),
            "Installed: 1 car.\n    One.cat, from pack.zip: One.car\n\n"
            "Stopped, the disk is full: the cars not complete by then were not installed:\n"
            "    pack.zip: Two.car");
  report.stoppedBy.clear();
  report.cancelled = true;
  report.notWritten.clear();
  EXPECT_EQ(summaryText(report, CarState::Inactive),
            "Installed: 1 car.\n    One.cat, from pack.zip: One.car\n\n"
            "Cancelled: the cars not complete by then were not installed.");
}

}  // namespace
}  // namespace paddock::packs
