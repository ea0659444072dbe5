// Whether a folder is the car manager's game folder, on real folders.
#include "paddock/game_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace paddock {
namespace {

using testing_support::TempFolder;

TEST(GameFolderTest, AFolderWithAnyOfTheGamesFilesIsTheGameFolder) {
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    bool isGame;
  };
  const Case cases[] = {
      {{}, {}, false},
      {{"readme.txt", "race.bin", "x.jpg", "x.set", "car", "x.cars"}, {}, false},
      {{"a.car"}, {}, true},
      {{"B.CAT"}, {}, true},
      {{"VIPER.CAR"}, {}, true},
      {{"NoSuch.JPG"}, {}, true},
      // Folders are no cars.
      {{}, {"x.car", "y.cat", "viper.car", "nosuch.jpg"}, false},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    for (const std::string& name : c.files) {
      folder.write(name, "x");
    }
    for (const std::string& name : c.folders) {
      folder.makeFolder(name);
    }
    EXPECT_EQ(isGameFolder(folder.path()), c.isGame) << testing::PrintToString(c.files);
  }
}

TEST(GameFolderTest, AFolderThatCannotBeReadIsNone) {
  TempFolder folder;
  folder.write("viper.car");
  EXPECT_FALSE(isGameFolder(folder / "gone"));
  EXPECT_FALSE(isGameFolder(folder / "viper.car"));
  EXPECT_FALSE(isGameFolder(std::string()));
}

TEST(GameFolderTest, TheWarningNamesTheFolderAndWhatItLacks) {
  EXPECT_EQ(notGameFolderWarning("/home/me"),
            "The folder /home/me is not a Viper Racing game folder: it holds no car files (*.car, "
            "*.cat), no viper.car and no nosuch.jpg.");
}

}  // namespace
}  // namespace paddock
