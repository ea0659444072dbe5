// Whether a folder is the car manager's game folder, on real folders.
#include "paddock/game_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace paddock {
namespace {

using testing_support::TempFolder;

// The files at the top of the Windows release zip.
const std::vector<std::string> kReleaseZipFiles{
    "paddock.exe",    "gridfill.exe", "nosuch.jpg",     "paddock-gridfill-readme.txt",
    "Qt6Core.dll",    "Qt6Gui.dll",   "Qt6Widgets.dll", "libjpeg-62.dll",
    "libstdc++-6.dll"};

TEST(GameFolderTest, AFolderWithAnyOfTheGamesFilesIsTheGameFolder) {
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    bool isGame;
  };
  const Case cases[] = {
      {{}, {}, false},
      {{"readme.txt", "x.jpg", "x.set", "car", "x.cars", "race.bin.old"}, {}, false},
      {{"a.car"}, {}, true},
      {{"B.CAT"}, {}, true},
      {{"VIPER.CAR"}, {}, true},
      {{"Race.BIN"}, {}, true},
      // The programs bring their own placeholder picture: alone it says nothing.
      {{"NoSuch.JPG"}, {}, false},
      // Folders are no cars, and a hidden car is none the player has.
      {{}, {"x.car", "y.cat", "viper.car", "race.bin"}, false},
#ifndef _WIN32
      {{".old.car", ".x.cat"}, {}, false},
#endif
      // The Windows release zip, unpacked into a folder that is no game folder.
      {kReleaseZipFiles, {"platforms", "styles"}, false},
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
            "*.cat), no viper.car and no race.bin.");
}

}  // namespace
}  // namespace paddock
