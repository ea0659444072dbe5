// Whether a folder is the patcher's game folder, on real folders.
#include "gridfill/game_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace gridfill {
namespace {

using testing_support::TempFolder;

// Tries isGameFolder on temporary folders with differing contents, on a missing path and on an
// empty one, and pins the exact text of notGameFolderWarning.
TEST(GameFolderTest, OnlyAFolderHoldingRaceBinIsTheGameFolder) {
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    bool isGame;
  };
  // Names that merely resemble race.bin do not count, nor does a folder of that very name; a file
  // in capitals does.
  const Case cases[] = {
      {{}, {}, false},           {{"viper.car", "nosuch.jpg", "race.bin.bak", "race"}, {}, false},
      {{}, {"race.bin"}, false}, {{"race.bin"}, {}, true},
      {{"RACE.BIN"}, {}, true},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so that a race.bin written for one cannot make a later one pass.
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

TEST(GameFolderTest, AMissingFolderOrNoneAtAllIsNone) {
  TempFolder folder;
  EXPECT_FALSE(isGameFolder(folder / "gone"));
  // An empty path must be refused too, not taken for the working folder.
  EXPECT_FALSE(isGameFolder(std::string()));
}

TEST(GameFolderTest, TheWarningNamesTheFolderAndWhatItLacks) {
  EXPECT_EQ(notGameFolderWarning("C:\\Games"),
            "The folder C:\\Games is not a Viper Racing game folder: it holds no race.bin.");
}

}  // namespace
}  // namespace gridfill
