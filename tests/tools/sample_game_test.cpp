/*
 * Builds a sample game folder inside a temporary one and reads it back through the readers in
 * paddock, platform and gridfill, so what makeSampleGame writes is held to what those readers
 * expect. The fixture first draws the placeholder picture that makeSampleGame takes as input. Two
 * tests then compare the finished folder with sampleCars() and the placeholder, and two check that
 * a refused call throws and leaves the disk as it was.
 */
#include "tools/sample_game.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>

#include "gridfill/game_patch.h"
#include "paddock/car_spec/car_spec_reader.h"
#include "platform/files/file_system.h"
#include "platform/index/folder_index.h"
#include "platform/pictures/jpeg_decoder.h"
#include "tests/support/temp_folder.h"
#include "tools/jpeg_writer.h"

namespace tools {
namespace {

using testing_support::TempFolder;

// GoogleTest builds a new fixture for each test, so no test sees another's folder. The placeholder
// lies beside the game folder, not in it, and the game folder does not exist until a test makes
// it.
class SampleGameTest : public testing::Test {
 protected:
  SampleGameTest() {
    writeBytes(placeholder(), encodeJpeg(drawPlaceholderPicture().toRgbPicture()));
  }

  std::string placeholder() const { return temp_ / "placeholder.jpg"; }
  std::string game() const { return temp_ / "game"; }

  TempFolder temp_;
};

TEST_F(SampleGameTest, CarsInBothStatesWithTheirFiguresAndPictures) {
  makeSampleGame(game(), placeholder());

  for (const SampleCar& car : sampleCars()) {
    paddock::CarSpec carSpec = paddock::ReadCarSpec(game(), car.file);
    // The spec is compared with the raw bits of the figures, so even a difference in the last bit
    // fails; there is no rounding tolerance.
    EXPECT_EQ(carSpec.Weight, std::bit_cast<std::uint32_t>(car.figures.weight)) << car.file;
    EXPECT_EQ(carSpec.Power, std::bit_cast<std::uint32_t>(car.figures.power)) << car.file;
    EXPECT_EQ(carSpec.PowerRpm, std::bit_cast<std::uint32_t>(car.figures.powerRpm)) << car.file;
    EXPECT_EQ(carSpec.Torque, std::bit_cast<std::uint32_t>(car.figures.torque)) << car.file;
    EXPECT_EQ(carSpec.TorqueRpm, std::bit_cast<std::uint32_t>(car.figures.torqueRpm)) << car.file;
    EXPECT_EQ(std::filesystem::file_size(temp_ / ("game/" + car.file)), car.fileSize);

    // The car manager looks for the car's name with ".jpg", without regard to case.
    std::string pictureName = car.file.substr(0, car.file.size() - 4) + ".jpg";
    // An assertion rather than an expectation: if the picture's presence is wrong, the test ends
    // here instead of decoding a file that may not exist.
    ASSERT_EQ(platform::fileExists(game(), pictureName), !car.picture.empty()) << car.file;
    if (!car.picture.empty()) {
      platform::RgbImage picture = platform::decodeJpegFile(game(), pictureName);
      EXPECT_EQ(picture.width, car.look.width) << car.file;
      EXPECT_EQ(picture.height, car.look.height) << car.file;
      EXPECT_LE(picture.width, 320);
      EXPECT_LE(picture.height, 240);
    }
  }
  // What the car manager lists from the folder: seven cars in play, six laid aside.
  platform::FolderIndex files(game());
  EXPECT_EQ(files.list("*.car").size(), 7u);
  EXPECT_EQ(files.list("*.cat").size(), 6u);
  EXPECT_TRUE(platform::fileExists(game(), "viper.car"));
}

TEST_F(SampleGameTest, PlaceholderAndGameExecutable) {
  makeSampleGame(game(), placeholder());

  // Compared byte for byte, so the placeholder has to be copied as it is, not decoded and encoded
  // again.
  EXPECT_EQ(temp_.read("game/nosuch.jpg"), temp_.read("placeholder.jpg"));
  platform::RgbImage picture = platform::decodeJpegFile(game(), "nosuch.jpg");
  EXPECT_EQ(picture.width, 320);
  EXPECT_EQ(picture.height, 240);
  EXPECT_EQ(gridfill::CheckVersion(game()), gridfill::VersionCheckResult::CorrectVersion);
}

TEST_F(SampleGameTest, NeverWritesIntoAFolderThatHoldsAnything) {
  temp_.makeFolder("game");
  temp_.write("game/viper.car", "the player's own car");

  EXPECT_THROW(makeSampleGame(game(), placeholder()), std::runtime_error);

  // The old content intact and race.bin absent together show that the refusal comes before the
  // first write.
  EXPECT_EQ(temp_.read("game/viper.car"), "the player's own car");
  EXPECT_FALSE(temp_.exists("game/race.bin"));
}

// The placeholder must be found unreadable before the game folder is created, or a failed call
// would leave an empty folder behind.
TEST_F(SampleGameTest, MissingPlaceholderWritesNothing) {
  EXPECT_THROW(makeSampleGame(game(), temp_ / "nosuch.jpg"), std::runtime_error);

  EXPECT_FALSE(temp_.exists("game"));
}

}  // namespace
}  // namespace tools
