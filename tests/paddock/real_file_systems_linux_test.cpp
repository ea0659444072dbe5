// Game folders on the file systems players have, mounted for real through FUSE: FAT (fusefat)
// and exFAT (exfat-fuse), which have neither the atomic no-replace rename nor hard links, and
// NTFS (ntfs-3g), which renames without replacing only by a link and an unlink. Moves, a pack's
// install, a car copied in within the step of the folder's times, and a car an interrupted move
// left under both names. Each image takes root and the tools; without them the tests skip.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "paddock/car_folder.h"
#include "paddock/packs/pack_install.h"
#include "paddock/packs/pack_plan.h"
#include "paddock/packs/pack_texts.h"
#include "platform/files/file_system.h"
#include "platform/index/folder_index.h"
#include "tests/paddock/packs/pack_builder.h"
#include "tests/support/mounted_image_linux.h"
#include "tests/support/recording_message_boxes.h"

namespace paddock {
namespace {

using testing_support::ImageKind;
using testing_support::MountedImage;

class RealFileSystems : public ::testing::TestWithParam<ImageKind> {
 protected:
  void SetUp() override {
    if (!image.mounted()) {
      GTEST_SKIP() << nameOf(GetParam()) << ": " << image.missing();
    }
    // A folder below the root, as a game folder is: FAT's root folder keeps no times.
    std::filesystem::create_directory(game);
  }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(game + "/" + name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(game + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(game + "/" + name); }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(game)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  MountedImage image{GetParam()};
  std::string game = image.root() + "/Viper Racing";
  testing_support::RecordingMessageBoxes boxes;
};

TEST_P(RealFileSystems, CarsMoveAndATakenNameStaysUntouched) {
  write("Car10.cat", "car ten");
  write("x.cat", "inactive x");
  write("x.car", "active x");
  platform::FolderIndex index(game);
  CarList inactive{ReadList(index, CarState::Inactive), {true, true}};
  ActivateSelected(index, inactive, boxes);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Unable to rename x.cat to x.car!"});
  EXPECT_EQ(read("Car10.car"), "car ten");
  EXPECT_FALSE(exists("Car10.cat"));
  EXPECT_EQ(read("x.cat"), "inactive x");
  EXPECT_EQ(read("x.car"), "active x");

  index.reread();
  DeactivateAll(index, CarList{ReadList(index, CarState::Active), {}}, boxes);
  EXPECT_EQ(read("Car10.cat"), "car ten");
  EXPECT_EQ(read("x.car"), "active x");
}

TEST_P(RealFileSystems, AMoveNeverReplacesATargetSpelledInOtherCase) {
  write("y.cat", "inactive y");
  write("Y.CAR", "active Y");
  platform::FolderIndex index(game);
  EXPECT_FALSE(RenameCar(index, "y.cat", "y.car"));
  EXPECT_FALSE(platform::renameNoReplace(game + "/y.cat", game + "/Y.CAR"));
  EXPECT_EQ(read("y.cat"), "inactive y");
  EXPECT_EQ(read("Y.CAR"), "active Y");
}

TEST_P(RealFileSystems, APackInstallsEveryCarAndItsPicture) {
  testing_support::TempFolder downloads;
  std::string zip = downloads / "pack.zip";
  std::vector<testing_support::PackItem> items;
  for (const char* name : {"One", "Two", "Three"}) {
    items.push_back(testing_support::packFile(std::string(name) + ".car",
                                              testing_support::carBytes(name, 4000)));
    items.push_back(
        testing_support::packFile(std::string(name) + ".jpg", testing_support::pictureBytes(name)));
  }
  testing_support::writePack(zip, testing_support::PackFormat::Zip, items);
  platform::FolderIndex index(game);
  packs::PackPlan plan = packs::planDrop({zip}, index, CarState::Inactive);
  packs::InstallReport report = packs::installPlan(plan, packs::ConflictChoice::Skip, {zip}, index);
  EXPECT_EQ(report.installed, (std::vector<std::string>{"One.cat", "Two.cat", "Three.cat"}));
  EXPECT_TRUE(report.refusals.empty()) << packs::summaryText(report, CarState::Inactive);
  EXPECT_EQ(entries(), (std::vector<std::string>{"One.cat", "One.jpg", "Three.cat", "Three.jpg",
                                                 "Two.cat", "Two.jpg"}));
  EXPECT_EQ(read("Two.cat"), testing_support::carBytes("Two", 4000));
}

// The folder's times step by whole seconds on FAT (2 s) and exFAT (1 s): a car copied in within
// the same step as the index's read leaves them as they were, and must not pass for no change.
TEST_P(RealFileSystems, ACarCopiedInJustAfterTheLastReadIsNotMissed) {
  // Early in an even second, so that the last change, the read and the copy share one step.
  using namespace std::chrono;
  auto intoStep = system_clock::now().time_since_epoch() % seconds(2);
  if (intoStep > milliseconds(500)) {
    std::this_thread::sleep_for(seconds(2) - intoStep + milliseconds(20));
  }
  write("a.cat", "a");
  platform::FolderIndex index(game);
  write("b.cat", "b");
  EXPECT_FALSE(index.unchangedSinceRead());
  index.rereadIfChanged();
  EXPECT_TRUE(index.fileExists("b.cat"));
}

// NTFS has hard links: a move killed between its link and its unlink leaves one file under both
// names, which the next start settles.
TEST_P(RealFileSystems, ACarLeftUnderBothNamesIsSettled) {
  write("z.cat", "the car");
  std::error_code failed;
  std::filesystem::create_hard_link(game + "/z.cat", game + "/z.car", failed);
  if (failed) {
    GTEST_SKIP() << nameOf(GetParam()) << " has no hard links";
  }
  platform::FolderIndex index(game);
  EXPECT_EQ(SettleInterruptedMoves(index).size(), 1u);
  EXPECT_EQ(entries(), std::vector<std::string>{"z.cat"});
  EXPECT_EQ(read("z.cat"), "the car");
}

INSTANTIATE_TEST_SUITE_P(Mounted, RealFileSystems,
                         ::testing::Values(ImageKind::Fat, ImageKind::ExFat, ImageKind::Ntfs),
                         [](const ::testing::TestParamInfo<ImageKind>& info) {
                           return std::string(nameOf(info.param));
                         });

}  // namespace
}  // namespace paddock
