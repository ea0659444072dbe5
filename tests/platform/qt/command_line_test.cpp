// The command line of both programs: the questions answered on the terminal, the game folder
// taken, and the command lines refused with a message and an exit code.
#include "platform/qt/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using Arguments = std::vector<std::string>;

const ProgramDescription kProgram{"Gridfill",         "2.2", "Viper Racing", "Patches the game.",
                                  "The game folder.", ""};
// A program that also opens files named on its command line.
const ProgramDescription kTakesFiles{
    "Paddock", "2.2", "Viper Racing", "Manages the cars.", "The game folder.", "Car packs to add."};

TEST(CommandLineTest, HelpAndVersionAreAnsweredAndEverythingElseIsLeft) {
  struct Case {
    Arguments arguments;
    std::optional<int> exitCode;
    std::string output;  // its first line
  };
  const Case cases[] = {
      {{"gridfill", "--version"}, 0, "Gridfill 2.2"},
      {{"gridfill", "-v"}, 0, "Gridfill 2.2"},
      {{"/usr/bin/gridfill", "--help"}, 0, "Usage: /usr/bin/gridfill [options] [GAME_FOLDER]"},
      {{"gridfill", "-h", "/nowhere"}, 0, "Usage: gridfill [options] [GAME_FOLDER]"},
      // Asked among Qt's own options, they still count.
      {{"gridfill", "-style", "fusion", "--version"}, 0, "Gridfill 2.2"},
      {{"gridfill", "-platform", "offscreen", "-h"}, 0, "Usage: gridfill [options] [GAME_FOLDER]"},
      {{"gridfill"}, std::nullopt, ""},
      {{"gridfill", "/games/viper", "--bogus"}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    EXPECT_EQ(answerTerminalQuestions(c.arguments, kProgram, out), c.exitCode)
        << testing::PrintToString(c.arguments);
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), c.output);
  }
}

// Qt's standard options reach Qt: the program neither answers them (a word of several letters
// once read as single-letter options, among them -h and -v) nor takes them, or their values, for
// its own options or folder.
TEST(CommandLineTest, QtsOwnOptionsAreLeftToQt) {
  testing_support::TempFolder folder;
  const std::string game = folder.path();
  struct Case {
    Arguments arguments;
    std::optional<std::string> gameFolder;
  };
  const Case cases[] = {
      {{"paddock", "-stylesheet", "x.qss"}, std::nullopt},
      {{"paddock", "-reverse"}, std::nullopt},
      {{"paddock", "-stylesheet", "x.qss", game}, game},
      {{"paddock", "--style=fusion", "-reverse", game, "-platform", "offscreen"}, game},
      {{"paddock", "-qwindowtitle", "Viper", "-widgetcount", game, "--stylesheet", "x.qss"}, game},
      {{"paddock", "-session", "s1", "-platformtheme", "gtk3", "-display", ":1", game}, game},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    std::ostringstream out;
    EXPECT_EQ(answerTerminalQuestions(c.arguments, kProgram, out), std::nullopt);
    EXPECT_EQ(out.str(), "");
    std::ostringstream err;
    CommandLine line = readCommandLine(c.arguments, kProgram, err);
    EXPECT_EQ(line.exitCode, std::nullopt);
    EXPECT_EQ(line.gameFolder,
              c.gameFolder ? std::optional(fullPath(*c.gameFolder)) : std::nullopt);
    EXPECT_EQ(err.str(), "");
  }
}

TEST(CommandLineTest, TheHelpNamesTheGameFolderAndTheOptions) {
  std::ostringstream out;
  answerTerminalQuestions({"gridfill", "--help"}, kProgram, out);
  for (const char* part : {"Patches the game.", "GAME_FOLDER", "The game folder.", "--version"}) {
    EXPECT_NE(out.str().find(part), std::string::npos) << part << " in " << out.str();
  }
}

TEST(CommandLineTest, TheGameFolderIsTakenAsAFullPath) {
  testing_support::TempFolder folder;
  folder.makeFolder("Viper Racing");
  std::ostringstream err;
  CommandLine line = readCommandLine({"gridfill", folder / "Viper Racing"}, kProgram, err);
  EXPECT_EQ(line.exitCode, std::nullopt);
  EXPECT_EQ(line.gameFolder, fullPath(folder / "Viper Racing"));
  EXPECT_EQ(err.str(), "");

  line = readCommandLine({"gridfill"}, kProgram, err);
  EXPECT_EQ(line.exitCode, std::nullopt);
  EXPECT_EQ(line.gameFolder, std::nullopt);

  // A name that begins with a dash is a folder after "--".
  folder.makeFolder("-x");
  line = readCommandLine({"gridfill", "--", folder / "-x"}, kProgram, err);
  EXPECT_EQ(line.gameFolder, fullPath(folder / "-x"));
  EXPECT_EQ(err.str(), "");
}

#ifndef _WIN32
// Folder names are bytes; one that is no UTF-8 reaches the program unchanged.
TEST(CommandLineTest, AFolderNameThatIsNoUtf8IsKeptAsItsBytes) {
  testing_support::TempFolder folder;
  folder.makeFolder("Course \xE0 pied");
  std::ostringstream err;
  CommandLine line = readCommandLine({"gridfill", folder / "Course \xE0 pied"}, kProgram, err);
  EXPECT_EQ(line.gameFolder, fullPath(folder / "Course \xE0 pied"));
}
#endif

// The folder itself, reached through more "/." than any path the system takes may hold: Linux
// takes 4,096 bytes, Windows 32,767 characters even where long paths are allowed.
std::string pastTheSystemsLimit(const std::string& folder) {
#ifdef _WIN32
  constexpr std::size_t kLongestPath = 32767;
#else
  constexpr std::size_t kLongestPath = 4096;
#endif
  std::string path = folder;
  while (path.size() <= kLongestPath) {
    path += "/.";
  }
  return path;
}

TEST(CommandLineTest, ACommandLineThatCannotBeFollowedIsRefusedWithAMessage) {
  testing_support::TempFolder folder;
  folder.write("race.bin");
  folder.makeFolder("a");
  folder.makeFolder("b");
  struct Case {
    Arguments arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"gridfill", folder / "gone"},
       "Gridfill: the game folder " + (folder / "gone") + " does not exist.\n"},
      {{"gridfill", folder / "race.bin"},
       "Gridfill: " + (folder / "race.bin") +
           " is not a folder; give the game folder of Viper "
           "Racing.\n"},
      {{"gridfill", folder / "a", folder / "b"}, "Gridfill: give one game folder only.\n"},
      {{"gridfill", "--bogus"}, "Gridfill: Unknown option 'bogus'. See --help.\n"},
      {{"gridfill", "-hello"}, "Gridfill: Unknown option 'hello'. See --help.\n"},
      {{"gridfill", ""},
       "Gridfill: the game folder's name is empty; give the game folder of Viper Racing.\n"},
      {{"gridfill", pastTheSystemsLimit(folder / "a")},
       "Gridfill: the path of the game folder is longer than the system allows: " +
           pastTheSystemsLimit(folder / "a") + "\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream err;
    CommandLine line = readCommandLine(c.arguments, kProgram, err);
    EXPECT_EQ(line.exitCode, 1) << testing::PrintToString(c.arguments);
    EXPECT_EQ(line.gameFolder, std::nullopt);
    EXPECT_EQ(err.str(), c.message);
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A program that takes files: every file named is taken, in order, as a full path, beside at most
// one game folder in any place, and so is every folder after the game folder; a name that is
// neither, or the game folder named twice, is refused and names what is wrong.
TEST(CommandLineTest, AProgramThatTakesFilesTakesThemBesideTheGameFolder) {
  testing_support::TempFolder folder;
  folder.makeFolder("game");
  folder.makeFolder("Loose Cars");
  folder.write("Pack One.zip");
  folder.write("falcon.car");
  std::ostringstream err;
  // A folder after the game folder is a pack of loose cars, as a drop of it is.
  CommandLine line = readCommandLine({"paddock", folder / "Pack One.zip", folder / "game",
                                      folder / "falcon.car", folder / "Loose Cars"},
                                     kTakesFiles, err);
  EXPECT_EQ(line.exitCode, std::nullopt);
  EXPECT_EQ(line.gameFolder, fullPath(folder / "game"));
  EXPECT_EQ(line.files,
            (Arguments{fullPath(folder / "Pack One.zip"), fullPath(folder / "falcon.car"),
                       fullPath(folder / "Loose Cars")}));
  EXPECT_EQ(err.str(), "");

  const std::pair<Arguments, std::string> refused[] = {
      {{"paddock", folder / "gone.zip"},
       "Paddock: " + (folder / "gone.zip") + " does not exist.\n"},
      {{"paddock", folder / "falcon.car", ""}, "Paddock: a name given is empty.\n"},
      {{"paddock", folder / "game", folder / "game"}, "Paddock: give one game folder only.\n"},
  };
  for (const auto& [arguments, message] : refused) {
    std::ostringstream refusal;
    line = readCommandLine(arguments, kTakesFiles, refusal);
    EXPECT_EQ(line.exitCode, 1);
    EXPECT_TRUE(line.files.empty());
    EXPECT_EQ(refusal.str(), message);
  }

  std::ostringstream help;
  answerTerminalQuestions({"paddock", "--help"}, kTakesFiles, help);
  EXPECT_EQ(help.str().substr(0, help.str().find('\n')),
            "Usage: paddock [options] [GAME_FOLDER] [FILE...]");
  EXPECT_NE(help.str().find("Car packs to add."), std::string::npos);
}

}  // namespace
}  // namespace platform
