/*
 * Checks, on real temporary folders, how cars are listed and how they change between active (.car)
 * and inactive (.cat) by renaming. The fixture records its folder in the global CarFolder, which
 * both listed() and keptIndex read, so it has to be recorded before either is used. Most move
 * tests write files, run a move through an index, and then judge it by a list, the files' contents
 * and the recorded boxes. Others keep one index and change the folder behind it, to show that a
 * move still answers by what is on disk. The rest cover conflicts between twins, moves that were
 * interrupted, pictures, tools and the message texts.
 */
#include "paddock/car_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors/program_error.h"
#include "platform/files/file_system.h"
#include "tests/paddock/car_folder_index.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/temp_folder.h"

namespace paddock {
namespace {

using testing_support::TempFolder;

// Conflicts as (inactive car, active twin) pairs, to compare whole.
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Keeps the conflicts in the order they were reported, since that order is part of what the tests
// expect.
Pairs pairsOf(const std::vector<Conflict>& conflicts) {
  Pairs pairs;
  for (const Conflict& conflict : conflicts) {
    pairs.emplace_back(conflict.name, conflict.twin);
  }
  return pairs;
}

class CarFolderTest : public ::testing::Test {
 protected:
  // CarFolder is global and keeps its value after a test, so each test has to point it at its own
  // folder first. keptIndex hands CarFolder over only at its first call, which comes later, in the
  // test's body.
  void SetUp() override { RecordCarFolder(folder.path()); }

  // Each file's content carries the name it was written under. After a move, the content under the
  // new name tells which car it was, and an overwritten file would give itself away.
  void cars(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      folder.write(name, "car data of " + name);
    }
  }

  // Selects each name: selected runs parallel to names, one flag per entry. The names have been
  // moved into the list by the time the flags are made, so the count is taken from list.names and
  // not from the parameter.
  static CarList selectAll(std::vector<std::string> names) {
    CarList list{std::move(names), {}};
    list.selected.assign(list.names.size(), true);
    return list;
  }

  TempFolder folder;
  KeptCarFolderIndex keptIndex;
  testing_support::RecordingMessageBoxes boxes;
};

TEST_F(CarFolderTest, ListsAreSortedWithoutRegardToCaseAndLeaveOutFoldersAndHiddenFiles) {
  cars({"gamma.car", "alpha.car", "Beta.car", "zeta.cat", ".hidden.cat", "readme.txt"});
  folder.makeFolder("x.car");
  folder.makeFolder("y.cat");
#ifdef _WIN32
  // Hidden and system files are those with the attributes; a leading "." means nothing.
  cars({"secret.car", "system.cat"});
  folder.makeHidden("secret.car");
  folder.makeSystem("system.cat");
  // The leading dot hides nothing on Windows, so this file needs the attribute too; with it, the
  // inactive list at the end is the same on every platform.
  folder.makeHidden(".hidden.cat");
  cars({".dotted.car", "locked.car"});
  // Read-only is no reason to leave a car out: locked.car is in the list expected below.
  folder.makeReadOnly("locked.car");
  EXPECT_EQ(listed(CarState::Active),
            (std::vector<std::string>{".dotted.car", "alpha.car", "Beta.car", "gamma.car",
                                      "locked.car"}));
#else
  // Plain byte order would put Beta.car first, because 'B' comes before 'a'.
  EXPECT_EQ(listed(CarState::Active),
            (std::vector<std::string>{"alpha.car", "Beta.car", "gamma.car"}));
#endif
  EXPECT_EQ(listed(CarState::Inactive), (std::vector<std::string>{"zeta.cat"}));
}

TEST_F(CarFolderTest, MasksMatchExtensionsWithoutRegardToCase) {
  // Two near misses: car.cart goes on after ".car", and nocar ends in the letters without the dot.
  cars({"LOUD.CAR", "Quiet.Cat", "car.cart", "nocar"});
  EXPECT_EQ(listed(CarState::Active), (std::vector<std::string>{"LOUD.CAR"}));
  EXPECT_EQ(listed(CarState::Inactive), (std::vector<std::string>{"Quiet.Cat"}));
}

TEST_F(CarFolderTest, ReadingAFolderThatIsGoneRaisesTheFileError) {
  // The folder is recorded but was never made; the error is expected only when the list is read.
  RecordCarFolder(folder / "missing");
  try {
    listed(CarState::Active);
    FAIL() << "no error";
  } catch (const platform::ProgramError& error) {
#ifdef _WIN32
    EXPECT_EQ(error.number(), 3);  // Windows: the path is not found
#else
    // 2 is the value of ENOENT, no such file or directory.
    EXPECT_EQ(error.number(), 2);
#endif
  }
}

TEST_F(CarFolderTest, ActivateRenamesOnlyTheSelectedCarsAndKeepsAllButTheLastExtension) {
  cars({"a.cat", "my.car.old.cat", "c.cat"});
  // The flags go with the names by position, so a.cat is left out and the other two move. Only the
  // final ".cat" of my.car.old.cat is replaced; the ".car" in its middle stays.
  CarList inactive{{"a.cat", "c.cat", "my.car.old.cat"}, {false, true, true}};
  EXPECT_EQ(ActivateSelected(keptIndex(), inactive, boxes), ListsChanged::Reread);
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(listed(CarState::Active), (std::vector<std::string>{"c.car", "my.car.old.car"}));
  EXPECT_EQ(listed(CarState::Inactive), (std::vector<std::string>{"a.cat"}));
  EXPECT_EQ(folder.read("my.car.old.car"), "car data of my.car.old.cat");
}

TEST_F(CarFolderTest, DeactivateSelectedAddsAnExtensionToANameWithoutOne) {
  cars({"x.car", "bare"});
  // A name without an extension would not match the mask for active cars, so this list is made by
  // hand instead of read. There is nothing to replace in "bare", so ".cat" is appended.
  EXPECT_EQ(DeactivateSelected(keptIndex(), selectAll({"bare", "x.car"}), boxes),
            ListsChanged::Reread);
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(listed(CarState::Inactive), (std::vector<std::string>{"bare.cat", "x.cat"}));
  EXPECT_EQ(folder.read("bare.cat"), "car data of bare");
  EXPECT_FALSE(folder.exists("bare"));
}

TEST_F(CarFolderTest, NoSelectionWarnsAndChangesNothing) {
  cars({"a.cat", "b.car"});
  // There are two ways to have nothing selected: a flag that is false here, and no flags at all in
  // the second call. A list with fewer flags than names must therefore be accepted, its cars
  // counting as not selected.
  CarList none{{"a.cat"}, {false}};
  EXPECT_EQ(ActivateSelected(keptIndex(), none, boxes), ListsChanged::No);
  EXPECT_EQ(DeactivateSelected(keptIndex(), CarList{{"b.car"}, {}}, boxes), ListsChanged::No);
  ASSERT_EQ(boxes.boxes().size(), 2u);
  for (const platform::Box& box : boxes.boxes()) {
    EXPECT_EQ(box.kind, platform::BoxKind::Warning);
    EXPECT_EQ(box.caption, "Warnung");
    EXPECT_EQ(box.text, "Select at least one car first!");
  }
  EXPECT_TRUE(folder.exists("a.cat"));
  EXPECT_TRUE(folder.exists("b.car"));
}

TEST_F(CarFolderTest, RefusedRenamesAreWarnedLastEntryFirstAndKeepBothFiles) {
  cars({"a.cat", "a.car", "b.cat", "b.car", "c.cat", "c.car"});
  // The walk goes from the last entry to the first, hence the boxes for c, b and then a. The
  // answer is Reread even though no car could be renamed.
  EXPECT_EQ(ActivateSelected(keptIndex(), selectAll({"a.cat", "b.cat", "c.cat"}), boxes),
            ListsChanged::Reread);
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Unable to rename c.cat to c.car!",
                                                     "Unable to rename b.cat to b.car!",
                                                     "Unable to rename a.cat to a.car!"}));
  // The contents show that a refused rename neither replaced the active twin nor touched the
  // inactive car.
  for (const char* name : {"a.cat", "a.car", "b.cat", "b.car", "c.cat", "c.car"}) {
    EXPECT_EQ(folder.read(name), std::string("car data of ") + name);
  }
}

TEST_F(CarFolderTest, ATwinSpelledInAnotherCaseBlocksTheRename) {
  // Where the file system tells case apart, x.car would be a free name and a plain rename would
  // succeed. The refusal has to come from a comparison of names without regard to case.
  cars({"x.cat", "X.CAR"});
  ActivateSelected(keptIndex(), selectAll({"x.cat"}), boxes);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Unable to rename x.cat to x.car!"});
  EXPECT_EQ(folder.read("x.cat"), "car data of x.cat");
  EXPECT_EQ(folder.read("X.CAR"), "car data of X.CAR");
  EXPECT_FALSE(folder.exists("x.car"));
}

TEST_F(CarFolderTest, AWalkGoesOnPastACarThatVanishedAndAfterARefusal) {
  cars({"a.cat", "c.cat", "c.car"});
  // b.cat was listed but is gone by the time of the walk.
  ActivateSelected(keptIndex(), selectAll({"a.cat", "b.cat", "c.cat"}), boxes);
  // A car that vanished gets the same box as a refused one. a.cat is walked last, so a.car below
  // shows that neither failure stopped the walk.
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Unable to rename c.cat to c.car!",
                                                     "Unable to rename b.cat to b.car!"}));
  EXPECT_TRUE(folder.exists("a.car"));
}

TEST_F(CarFolderTest, DeactivateAllMovesEveryActiveCarAndWarnsWithTheFixedText) {
  cars({"a.car", "b.car", "b.cat", "viper.car"});
  // The flags are left empty on purpose: DeactivateAll moves each name whatever is selected, where
  // DeactivateSelected would warn about such a list.
  CarList active{listed(CarState::Active), {}};
  EXPECT_EQ(DeactivateAll(keptIndex(), active, boxes), ListsChanged::Reread);
  // b.car stays because b.cat is there already. Unlike the box for selected cars, this text names
  // no file.
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Unable to rename file!"});
  EXPECT_EQ(listed(CarState::Active), std::vector<std::string>{"b.car"});
  EXPECT_EQ(listed(CarState::Inactive), (std::vector<std::string>{"a.cat", "b.cat", "viper.cat"}));
  EXPECT_EQ(folder.read("b.cat"), "car data of b.cat");
}

// A folder that refuses every rename (one that cannot be written; here each car's twin is there
// already) warns about the first 20 one by one and about the rest in one box.
TEST_F(CarFolderTest, DeactivateAllWarnsAboutTwentyRefusalsOneByOneAndTheRestInOneBox) {
  struct Case {
    std::size_t refused;
    std::size_t oneByOne;
    const char* rest;  // the last box, or none
  };
  // The rows lie around the limit of 20. With 20 refusals there is no closing box, with 21 it
  // counts 21 - 20 = 1, and with 101 it counts 101 - 20 = 81. The wording stays "files" even for
  // one.
  const Case cases[] = {{1, 1, nullptr},
                        {20, 20, nullptr},
                        {21, 20, "Unable to rename 1 more files!"},
                        {101, 20, "Unable to rename 81 more files!"}};
  for (const Case& c : cases) {
    TempFolder refusing;
    // Each car gets its inactive twin beforehand, so each of these renames is refused without any
    // change to the folder's permissions.
    for (std::size_t i = 0; i < c.refused; ++i) {
      refusing.write("car" + std::to_string(i) + ".car", "active");
      refusing.write("car" + std::to_string(i) + ".cat", "inactive");
    }
    refusing.write("free.car", "moves");
    platform::FolderIndex index(refusing.path());
    testing_support::RecordingMessageBoxes warned;
    DeactivateAll(index, CarList{ReadList(index, CarState::Active), {}}, warned);
    // The parentheses matter: they make a vector of oneByOne copies of the text, one for each
    // refusal reported singly.
    std::vector<std::string> expected(c.oneByOne, "Unable to rename file!");
    if (c.rest != nullptr) {
      expected.push_back(c.rest);
    }
    EXPECT_EQ(warned.texts(), expected) << c.refused;
    EXPECT_TRUE(refusing.exists("free.cat")) << "the walk goes on past the refusals";
  }
}

// A second name of the same file, as a move killed between its link and its unlink leaves it.
// False where the file system has no hard links.
bool linkSecondName(const TempFolder& folder, const std::string& name, const std::string& second) {
  // The overload with an error code reports a failure instead of throwing, so a file system
  // without hard links leads to a skipped test and not to a broken one.
  std::error_code failed;
  std::filesystem::create_hard_link(folder / name, folder / second, failed);
  return !failed;
}

TEST_F(CarFolderTest, ACarLeftUnderBothNamesAsOneFileKeepsItsInactiveNameOnly) {
  // x and z get a second name for the same file below. y.cat and y.car are two files with contents
  // of their own, which makes them a true conflict that must be left alone.
  cars({"x.cat", "y.cat", "y.car", "z.cat", "a.car"});
  if (!linkSecondName(folder, "x.cat", "x.car") || !linkSecondName(folder, "z.cat", "Z.CAR")) {
    GTEST_SKIP() << "this file system has no hard links";
  }
  platform::FolderIndex index(folder.path());
  std::vector<Conflict> settled = SettleInterruptedMoves(index);
  // The last inactive entry comes first here too. The twin is reported as it is spelled on disk,
  // Z.CAR, and not as a name derived from z.cat.
  EXPECT_EQ(pairsOf(settled), (Pairs{{"z.cat", "Z.CAR"}, {"x.cat", "x.car"}}));
  EXPECT_FALSE(folder.exists("x.car"));
  EXPECT_FALSE(folder.exists("Z.CAR"));
  EXPECT_EQ(folder.read("x.cat"), "car data of x.cat") << "nothing of the car is lost";
  EXPECT_EQ(folder.read("z.cat"), "car data of z.cat");
  EXPECT_EQ(folder.read("y.car"), "car data of y.car") << "two cars of one name stay";
  // The index is asked again without a reread, so settling has to update it along with the disk:
  // only the pair of two separate files is still a conflict.
  EXPECT_EQ(pairsOf(FindConflicts(index, ReadList(index, CarState::Inactive))),
            (Pairs{{"y.cat", "y.car"}}))
      << "the index follows";
  EXPECT_EQ(ReadList(index, CarState::Active), (std::vector<std::string>{"a.car", "y.car"}));
}

TEST(InterruptedMovesTextTest, OneCarIsNamedWithBothNamesAndManyAreListed) {
  EXPECT_EQ(interruptedMovesText({{"x.cat", "X.car"}}),
            "An interrupted move had left the car x.cat also under the name X.car, as one file. "
            "That second name was removed: the car is inactive now, and nothing of it was lost.");
  EXPECT_EQ(interruptedMovesText({{"a.cat", "a.car"}, {"b.cat", "b.car"}}),
            "Interrupted moves had left 2 cars also under their active names, each as one file. "
            "Those second names were removed: the cars are inactive now, and nothing of them was "
            "lost:\n    a.cat\n    b.cat");
  std::vector<Conflict> many;
  // The list stops after 20 names, c0.cat to c19.cat, and the remaining 25 - 20 = 5 are only
  // counted. c20.cat is the first name that must not appear.
  for (int i = 0; i < 25; ++i) {
    many.push_back({"c" + std::to_string(i) + ".cat", "c" + std::to_string(i) + ".car"});
  }
  std::string text = interruptedMovesText(many);
  EXPECT_NE(text.find("left 25 cars"), std::string::npos);
  EXPECT_NE(text.find("\n    c19.cat\n    ... and 5 more"), std::string::npos) << text;
  EXPECT_EQ(text.find("c20.cat"), std::string::npos);
}

TEST_F(CarFolderTest, DeactivateAllOnAnEmptyListShowsNothing) {
  // An empty list still answers Reread, unlike a selected move with nothing selected, which
  // answers No and warns.
  EXPECT_EQ(DeactivateAll(keptIndex(), CarList{}, boxes), ListsChanged::Reread);
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(CarFolderTest, RenameCarNeverReplacesOrLeavesTheFolder) {
  cars({"a.cat", "b.car", "B.cat"});
  folder.makeFolder("sub");
  folder.makeFolder("dir.cat");
  struct Case {
    const char* from;
    const char* to;
  } refused[] = {
      {"missing.cat", "missing.car"},  // no such car
      {"a.cat", "B.CAR"},              // the target exists in another spelling
      {"a.cat", "../a.car"},           // out of the car folder
      {"a.cat", "sub/a.car"},          // into a folder within it
      {"dir.cat", "dir.car"},          // a folder, not a car
      {"b.car", "b.cat"},              // B.cat exists
  };
  // keptIndex() reads the folder again before each attempt, so a refusal that had changed
  // something would also affect the rows after it. The lists below confirm that all the cars are
  // where they were.
  for (const Case& c : refused) {
    EXPECT_FALSE(RenameCar(keptIndex(), c.from, c.to)) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(listed(CarState::Inactive), (std::vector<std::string>{"a.cat", "B.cat"}));
  EXPECT_EQ(listed(CarState::Active), std::vector<std::string>{"b.car"});
  EXPECT_TRUE(RenameCar(keptIndex(), "A.CAT", "a.car"))
      << "the source is found without regard to case";
  EXPECT_EQ(folder.read("a.car"), "car data of a.cat");
}

// The conflicts answer within the scan the lists came from (start-up shares one), also for an
// inactive list that scan did not make.
TEST_F(CarFolderTest, ConflictsComeFromTheLastInactiveEntryFirst) {
  cars({"a.cat", "a.car", "b.cat", "C.cat", "c.CAR", "d.cat"});
  folder.makeFolder("d.car");
  // The twin's name is the inactive name with its ending replaced, so C.cat reports C.car although
  // the file on disk is c.CAR. The folder d.car is no twin for d.cat.
  const Pairs expected = {{"C.cat", "C.car"}, {"a.cat", "a.car"}};
  const platform::FolderIndex scan(folder.path());
  EXPECT_EQ(pairsOf(FindConflicts(scan, ReadList(scan, CarState::Inactive))), expected);
  const std::vector<std::string> inactive = listed(CarState::Inactive);
  EXPECT_EQ(pairsOf(FindConflicts(scan, inactive)), expected);
  EXPECT_EQ(pairsOf(FindConflicts(scan, {})), Pairs{});
}

// The one pass relies on twins sorting as their inactive names do; where a name's stem is another
// stem followed by ".ca" and more, they do not, and the pass must find its place again.
TEST_F(CarFolderTest, ConflictsAreFoundWhereTwinsSortOtherwiseThanTheirInactiveNames) {
  // In the inactive list a.cas.cat comes before a.cat, as 's' is below 't'. Their twins stand the
  // other way round, a.car before a.cas.car, as 'r' is below 's'. A pass that only moves on
  // through both lists would miss one of them.
  cars({"a.cat", "a.car", "a.cas.cat", "a.cas.car", "a.cb.cat", "a.ca.cat", "a.ca.car", "b.cat"});
  const platform::FolderIndex scan(folder.path());
  const platform::NameList inactive = scan.list(maskFor(CarState::Inactive));
  // The expected pairs are worked out name by name against the disk, from the last entry to the
  // first, so they do not depend on any sort order.
  Pairs expected;
  for (std::size_t i = inactive.size(); i-- > 0;) {
    std::string name(inactive[i]);
    // Each name came through the mask for inactive cars, so the last four characters are its
    // ".cat".
    std::string twin = name.substr(0, name.size() - 4) + ".car";
    if (folder.exists(twin)) {
      expected.emplace_back(name, twin);
    }
  }
  // Makes sure the loop found the three cars with twins; two empty results would otherwise compare
  // as equal.
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(pairsOf(FindConflicts(scan, inactive)), expected);
}

TEST_F(CarFolderTest, ToolsAreFilesFoundWithoutRegardToCase) {
  folder.write("LapSmith.EXE");
  // A folder with a tool's name does not count as the tool.
  folder.makeFolder("rimwright.exe");
  const platform::FolderIndex scan(folder.path());
  EXPECT_TRUE(ToolPresent(scan, kLapsmith));
  EXPECT_FALSE(ToolPresent(scan, kRimwright));
}

TEST_F(CarFolderTest, PictureForPrefersTheCarsOwnPicture) {
  folder.write("fast.JPG");
  folder.makeFolder("slow.jpg");
  // A picture has the car's stem with ".jpg", whether the car is active or not, and is returned as
  // it is spelled on disk. A folder of that name does not count. The fallback nosuch.jpg is
  // returned although this folder has no such file.
  const std::pair<const char*, const char*> cases[] = {
      {"fast.car", "fast.JPG"},    {"fast.cat", "fast.JPG"}, {"slow.car", "nosuch.jpg"},
      {"other.cat", "nosuch.jpg"}, {"", "nosuch.jpg"},
  };
  for (auto [name, picture] : cases) {
    EXPECT_EQ(PictureFor(keptIndex(), name), picture) << name;
  }
  // An empty car name has an empty stem, so its own picture would be ".jpg"; it is found as soon
  // as that file exists.
  folder.write(".jpg");
  EXPECT_EQ(PictureFor(keptIndex(), ""), ".jpg");
}

TEST_F(CarFolderTest, PictureThroughTheIndexIsConfirmedOnDisk) {
  folder.write("fast.JPG");
  folder.write("gone.jpg");
  folder.makeFolder("slow.jpg");
  // The index has to be read before the next two changes. It then knows gone.jpg, which is no
  // longer there, and not late.jpg, which is. The answers must follow the disk in both cases.
  const platform::FolderIndex scan(folder.path());
  std::filesystem::remove(folder / "gone.jpg");
  folder.write("late.jpg");
  const std::pair<const char*, const char*> cases[] = {
      {"fast.car", "fast.JPG"}, {"slow.car", "nosuch.jpg"},  {"gone.cat", "nosuch.jpg"},
      {"late.cat", "late.jpg"}, {"other.cat", "nosuch.jpg"}, {"", "nosuch.jpg"},
  };
  for (auto [name, picture] : cases) {
    EXPECT_EQ(PictureFor(scan, name), picture) << name;
  }
}

// A window keeps the index of its last re-read between moves; what happens behind its back in
// the meantime must count all the same.
TEST_F(CarFolderTest, ATwinCreatedBehindTheIndexsBackIsStillRefused) {
  cars({"a.cat", "b.cat"});
  platform::FolderIndex index(folder.path());
  EXPECT_EQ(ActivateSelected(index, selectAll({"a.cat"}), boxes), ListsChanged::Reread);
  // The index was last brought up to date by the move above and is not reread here, so the second
  // move has to notice this file by itself. The differing case means that the file system may not
  // object to b.car.
  folder.write("B.CAR", "a twin in another spelling");
  EXPECT_EQ(ActivateSelected(index, selectAll({"b.cat"}), boxes), ListsChanged::Reread);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Unable to rename b.cat to b.car!"});
  EXPECT_EQ(folder.read("B.CAR"), "a twin in another spelling");
  EXPECT_EQ(folder.read("b.cat"), "car data of b.cat");
  EXPECT_EQ(folder.read("a.car"), "car data of a.cat");
}

// A move asks whether the folder changed since the index last read it, and reads it only then:
// a twin made right after that read, a moment before the move, must still change the answer.
TEST_F(CarFolderTest, ATwinCreatedRightAfterTheLastReadIsStillRefused) {
  // An answer that depends on how soon a change follows a read can come out right by luck, so the
  // sequence of read, new twin and move is repeated.
  constexpr int kRounds = 20;
  std::vector<std::string> expected;
  for (int round = 0; round < kRounds; ++round) {
    cars({"car" + std::to_string(round) + ".cat"});
  }
  platform::FolderIndex index(folder.path());
  for (int round = 0; round < kRounds; ++round) {
    std::string car = "car" + std::to_string(round);
    // The read, the new twin and the move must follow one another directly; any work between them
    // would give the change time to become easier to notice.
    index.reread();
    folder.write("CAR" + std::to_string(round) + ".CAR", "a twin in another spelling");
    ActivateSelected(index, selectAll({car + ".cat"}), boxes);
    expected.push_back("Unable to rename " + car + ".cat to " + car + ".car!");
    EXPECT_EQ(folder.read(car + ".cat"), "car data of " + car + ".cat");
  }
  EXPECT_EQ(boxes.texts(), expected);
}

TEST_F(CarFolderTest, CarsAddedOrRemovedBehindTheIndexsBackShowAfterTheNextMove) {
  cars({"a.cat", "b.cat", "c.car", "d.car"});
  platform::FolderIndex index(folder.path());
  ActivateSelected(index, selectAll({"a.cat"}), boxes);
  index.reread();
  // Both changes come after the reread, so the index has not seen them when c.car is moved. The
  // lists must then hold z.cat and no longer d.car, besides the moved car.
  folder.write("z.cat");
  std::filesystem::remove(folder / "d.car");
  DeactivateSelected(index, selectAll({"c.car"}), boxes);
  index.reread();
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(index.list("*.cat"), (std::vector<std::string>{"b.cat", "c.cat", "z.cat"}));
  EXPECT_EQ(index.list("*.car"), std::vector<std::string>{"a.car"});
  // Only a.car, activated at the start, is still active, and this last move leaves no active car.
  DeactivateAll(index, CarList{index.list("*.car"), {}}, boxes);
  index.reread();
  EXPECT_EQ(index.list("*.cat"), (std::vector<std::string>{"a.cat", "b.cat", "c.cat", "z.cat"}));
  EXPECT_EQ(index.list("*.car"), std::vector<std::string>{});
}

TEST(CarCountsTest, CaptionsAndTheCarLimit) {
  // The caption has no singular form: one car gives "1 cars".
  const std::pair<std::size_t, const char*> captions[] = {
      {0, "0 cars"}, {1, "1 cars"}, {12, "12 cars"}, {10000, "10000 cars"}};
  for (auto [count, caption] : captions) {
    EXPECT_EQ(CountCaption(count), caption);
  }
  // The limit counts as reached from 18 on; 17 is the last number below it.
  EXPECT_FALSE(LimitReached(13));
  EXPECT_FALSE(LimitReached(17));
  EXPECT_TRUE(LimitReached(18));
}

TEST(CarFolderRecordTest, RecordsTheWorkingFolderByDefault) {
  RecordCarFolder();
  EXPECT_EQ(CarFolder, platform::currentFolder());
}

}  // namespace
}  // namespace paddock
