/*
 * Checks how a car set, a text file of car names, is parsed, formatted, saved and loaded. The
 * parsing and formatting tests work on strings alone, while the disk tests share a fixture whose
 * temporary folder holds real files, so they can compare bytes and count entries after a save.
 * Refusals arrive as platform::ProgramError, and those tests catch the error and compare its
 * message with the path they passed in. Several loads are built around a boundary: the most lines,
 * the longest line, the largest file, the size of one read or the first NUL byte.
 */
#include "paddock/car_set_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/errors/program_error.h"
#include "tests/support/recording_progress.h"
#include "tests/support/temp_folder.h"

namespace paddock {
namespace {

using Lines = std::vector<std::string>;
using testing_support::TempFolder;

// The explicit size keeps NUL bytes inside the text; a string built from the pointer alone would
// end at the first one.
std::string bytes(const char* text, std::size_t size) {
  return std::string(text, size);
}

TEST(CarSetFileTest, ReadingRules) {
  // CR LF, a lone CR and a lone LF each end one line, but LF CR is two ends: in "a.car\n\rb.car"
  // the LF ends a.car, the CR ends an empty line, and b.car counts without any end. A NUL ends the
  // whole set, keeping the part of the line before it (b.c) but adding no empty line when it
  // directly follows a line end. Blanks and non-ASCII bytes pass through unchanged.
  const struct {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a.car\r\nb.car\r\n", {"a.car", "b.car"}},
      {"a.car\rb.car\r", {"a.car", "b.car"}},
      {"a.car\nb.car\n", {"a.car", "b.car"}},
      {"a.car\r\nb.car", {"a.car", "b.car"}},
      {"a.car\n\rb.car", {"a.car", "", "b.car"}},
      {"a.car\r\r\nb.car", {"a.car", "", "b.car"}},
      {"a.car\r\n\r\nb.car\r\n", {"a.car", "", "b.car"}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {" a.car \t\r\n", {" a.car \t"}},
      {bytes("a.car\r\nb.c\0ar\r\nc.car\r\n", 21), {"a.car", "b.c"}},
      {bytes("a.car\r\0b.car", 12), {"a.car"}},
      {bytes("\0a.car\r\n", 8), {}},
      {"\xE9t\xE9.car\r\n\xC3\xA9.car", {"\xE9t\xE9.car", "\xC3\xA9.car"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseSetLines(c.text), c.lines) << testing::PrintToString(c.text);
  }
}

TEST(CarSetFileTest, EveryNameEndsInCarriageReturnLineFeed) {
  EXPECT_EQ(formatSet({"a.car", "B.car", "c.car"}), "a.car\r\nB.car\r\nc.car\r\n");
  EXPECT_EQ(formatSet({}), "");
}

class CarSetFileOnDiskTest : public ::testing::Test {
 protected:
  // Counts what lies directly in the folder, so that a stray file left beside a set by a save
  // shows up.
  std::size_t entryCount() const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      ++count;
    }
    return count;
  }

  TempFolder folder;
};

TEST_F(CarSetFileOnDiskTest, ASavedSetHoldsExactlyTheNamesAndReadsBackByteForByte) {
  // Latin-1 and UTF-8 spellings stand side by side, so converting to either encoding on the way
  // would change at least one name.
  const Lines names = {"alpha.car", "\xE9t\xE9 (Latin-1).car", "z\xC3\xBCri.car"};
  writeSetFile(folder / "three.set", names);
  EXPECT_EQ(folder.read("three.set"),
            "alpha.car\r\n\xE9t\xE9 (Latin-1).car\r\nz\xC3\xBCri.car\r\n");
  EXPECT_EQ(readSetFile(folder / "three.set"), names);
}

TEST_F(CarSetFileOnDiskTest, SavingReplacesALongerEarlierSetWhole) {
  folder.write("race.set", "one.car\r\ntwo.car\r\nthree.car\r\n");
  writeSetFile(folder / "race.set", {"four.car"});
  EXPECT_EQ(folder.read("race.set"), "four.car\r\n");
  // An empty set is a valid save: it leaves an existing file of zero bytes and does not delete it.
  writeSetFile(folder / "race.set", {});
  EXPECT_EQ(folder.read("race.set"), "");
  EXPECT_EQ(entryCount(), 1u);
}

TEST_F(CarSetFileOnDiskTest, AFailedSaveLeavesTheEarlierSetWholeAndNothingBehind) {
  folder.write("kept.set", "earlier.car\r\n");
  // Two ways for a save to fail under a proper set name: the earlier file is read-only, or a
  // folder holds the name.
  folder.makeReadOnly("kept.set");
  folder.makeFolder("folder.set");
  for (const std::string name : {"kept.set", "folder.set"}) {
    try {
      writeSetFile(folder / name, {"new.car"});
      FAIL() << "no error for " << name;
    } catch (const platform::ProgramError& error) {
      EXPECT_EQ(error.message(), "Datei " + (folder / name) + " kann nicht erstellt werden");
    }
  }
  EXPECT_EQ(folder.read("kept.set"), "earlier.car\r\n");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "folder.set"));
  EXPECT_EQ(entryCount(), 2u);
}

// A set typed over a car, the game or its picture would destroy it; only set files are replaced.
TEST_F(CarSetFileOnDiskTest, AnExistingFileThatIsNoSetIsNeverSavedOver) {
  struct Case {
    const char* existing;
    const char* typed;
  };
  const Case cases[] = {{"Falcon-R.car", "Falcon-R.car"}, {"Zephyr.cat", "ZEPHYR.CAT"},
                        {"race.bin", "race.bin"},         {"nosuch.jpg", "NoSuch.jpg"},
                        {"notes.txt", "notes.txt"},       {"setup", "setup"},
                        {"old.set.bak", "old.set.bak"}};
  for (const Case& c : cases) {
    folder.write(c.existing, "car bytes");
  }
#ifndef _WIN32
  // A set name that leads to a car is the car.
  folder.makeLink("link.set", folder / "Falcon-R.car");
#endif
  std::vector<std::string> typed;
  for (const Case& c : cases) {
    typed.push_back(c.typed);
  }
#ifndef _WIN32
  // The link's own name ends in .set, so only a look at its target can refuse it. The loop over
  // the cases below then shows that Falcon-R.car kept its bytes.
  typed.push_back("link.set");
#endif
  for (const std::string& name : typed) {
    try {
      writeSetFile(folder / name, {"new.car"});
      ADD_FAILURE() << "saved over " << name;
    } catch (const platform::ProgramError& error) {
      EXPECT_EQ(error.message(), "Datei " + (folder / name) + " kann nicht erstellt werden");
    }
  }
  for (const Case& c : cases) {
    EXPECT_EQ(folder.read(c.existing), "car bytes") << c.existing;
  }
  // The second term is the link where one was made: 7 files and 1 link give 8 entries on POSIX, 7
  // on Windows.
  EXPECT_EQ(entryCount(), std::size(cases) + (typed.size() - std::size(cases)));
}

TEST_F(CarSetFileOnDiskTest, AnExistingSetIsReplacedWhateverTheCaseOfItsExtension) {
  folder.write("Race Day.SET", "old.car\r\n");
  // The typed spelling differs from the stored one, and the save has to land in the existing file
  // even where file names are case-sensitive. A second file would raise the count below to 3.
  writeSetFile(folder / "race day.set", {"new.car"});
  EXPECT_EQ(folder.read("Race Day.SET"), "new.car\r\n");
  writeSetFile(folder / "Fresh.Set", {"new.car"});
  EXPECT_EQ(folder.read("Fresh.Set"), "new.car\r\n");
  EXPECT_EQ(entryCount(), 2u);
}

// A new file of any other name could be a car the game offers, or take a car's name from it.
TEST_F(CarSetFileOnDiskTest, ANewFileIsWrittenOnlyUnderASetName) {
  for (const char* name : {"Zephyr.car", "Zephyr.cat", "fresh.txt", "set", "a.set.bak"}) {
    try {
      writeSetFile(folder / name, {"new.car"});
      ADD_FAILURE() << "saved as " << name;
    } catch (const platform::ProgramError& error) {
      EXPECT_EQ(error.message(), "Datei " + (folder / name) + " kann nicht erstellt werden");
    }
  }
  EXPECT_EQ(entryCount(), 0u);
}

TEST(CarSetFileTest, SetFilesAreTheFilesEndingInDotSet) {
  for (const char* name : {"a.set", "A.SET", ".set", "x.car.Set"}) {
    EXPECT_TRUE(IsSetFileName(name)) << name;
  }
  // The ending must be the last four characters: a bare "set" lacks the dot, and "a.set." has one
  // too many.
  for (const char* name :
       {"a.car", "a.cat", "race.bin", "nosuch.jpg", "set", "a.set.", "a.sets", ""}) {
    EXPECT_FALSE(IsSetFileName(name)) << name;
  }
}

TEST_F(CarSetFileOnDiskTest, ASetThatCannotBeOpenedNamesTheFile) {
  folder.makeFolder("folder.set");
  std::vector<std::string> names = {"missing.set", "folder.set"};
#ifndef _WIN32
  // Neither may hold up the load: a FIFO no one writes to, and a link to an endless device.
  folder.makeFifo("fifo.set");
  folder.makeLink("zero.set", "/dev/zero");
  names.insert(names.end(), {"fifo.set", "zero.set"});
  testing_support::failAfterSeconds(20);
#endif
  for (const std::string& name : names) {
    try {
      readSetFile(folder / name);
      FAIL() << "no error for " << name;
    } catch (const platform::ProgramError& error) {
      // The link to the device must fail as a file that cannot be opened, not later as a set that
      // is too large.
      EXPECT_EQ(error.number(), platform::kStreamOpenFailed);
      EXPECT_EQ(error.message(), "Datei " + (folder / name) + " kann nicht geöffnet werden");
    }
  }
#ifndef _WIN32
  // Calls off the time limit set above, so that it cannot strike a later test in the same process.
  testing_support::failAfterSeconds(0);
#endif
}

// Far larger than one read: every line before the NUL arrives, and the NUL still ends the set.
TEST_F(CarSetFileOnDiskTest, ALargeFileIsReadWholeUpToItsFirstNul) {
  std::string text;
  Lines expected;
  // The lines come to 268890 bytes, a little over four reads of 65536.
  for (int i = 0; i < 20000; ++i) {
    expected.push_back("car" + std::to_string(i) + ".car");
    text += expected.back() + "\r\n";
  }
  // Appending the literal "\0" would add nothing, since it reads as an empty string; the count and
  // character form adds one real NUL.
  text += std::string(1, '\0') + "after.car\r\n";
  folder.write("big.set", text);
  EXPECT_EQ(readSetFile(folder / "big.set"), expected);
}

TEST_F(CarSetFileOnDiskTest, SetsWithinTheLimitsAreReadWhole) {
  const std::string longest(kLongestSetLine, 'n');
  // The second line has no line end, so the length limit is met exactly both at a line end and at
  // the end of the file.
  folder.write("longest.set", longest + "\r\n" + longest);
  EXPECT_EQ(readSetFile(folder / "longest.set"), (Lines{longest, longest}));
  std::string most;
  for (std::size_t i = 0; i < kMostSetLines; ++i) {
    most += "a\n";
  }
  folder.write("most.set", most);
  EXPECT_EQ(readSetFile(folder / "most.set").size(), kMostSetLines);
}

// Each is refused with its message instead of taking the memory and the window's time.
TEST_F(CarSetFileOnDiskTest, SetsBeyondTheLimitsAreRefusedWithAMessageNamingTheFile) {
  struct Case {
    const char* name;
    std::string text;
    bool tooLarge;  // else a line too long
  };
  // Each text breaks a limit: one byte too many in a line, 10 MiB without any line end, or one
  // line too many. Empty lines count too, so line ends alone can exceed the line limit.
  const Case cases[] = {
      {"line.set", "a.car\r\n" + std::string(kLongestSetLine + 1, 'n') + "\r\n", false},
      {"endless.set", std::string(10 << 20, 'n'), false},
      {"lines.set", std::string(kMostSetLines + 1, '\n'), true},
      {"crlf.set",
       [] {
         std::string text;
         // The <= is deliberate: it writes kMostSetLines + 1 lines, one more than is accepted.
         for (std::size_t i = 0; i <= kMostSetLines; ++i) {
           text += "b.car\r\n";
         }
         return text;
       }(),
       true},
  };
  for (const Case& c : cases) {
    folder.write(c.name, c.text);
    const std::string path = folder / c.name;
    try {
      readSetFile(path);
      ADD_FAILURE() << c.name << " was read";
    } catch (const platform::ProgramError& error) {
      EXPECT_EQ(error.number(), kSetFileRefused) << c.name;
      EXPECT_EQ(error.message(),
                c.tooLarge ? SetFileTooLargeMessage(path) : SetLineTooLongMessage(path));
    }
  }
  // The loop above compares against these same functions, so only the literals here pin the
  // wording.
  EXPECT_EQ(SetFileTooLargeMessage("/x/big.set"), "The car set /x/big.set is too large!");
  EXPECT_EQ(SetLineTooLongMessage("/x/long.set"),
            "The car set /x/long.set holds a line too long for a car name!");
}

// The file is read in pieces: a CR LF cut between two of them is still one line end.
TEST_F(CarSetFileOnDiskTest, ALineEndCutBetweenTwoReadsIsOneLineEnd) {
  // Has to match the size of the reader's first piece. With another size the cut would fall
  // elsewhere, and the test would pass without reaching the case it is for.
  constexpr std::size_t kFirstRead = 65536;
  std::string text;
  Lines expected;
  // Fills up to one byte short of the read: 324 lines of 202 bytes make 65448, then 87 letters m
  // reach 65535. The CR therefore sits at index 65535 and the LF at 65536. Taking them as two ends
  // would put an empty line before last.car.
  while (text.size() + 202 <= kFirstRead - 1) {
    expected.push_back(std::string(200, 'n'));
    text += expected.back() + "\r\n";
  }
  expected.push_back(std::string(kFirstRead - 1 - text.size(), 'm'));
  text += expected.back() + "\r\n";  // the CR ends the first read, the LF starts the second
  ASSERT_EQ(text[kFirstRead - 1], '\r');
  expected.push_back("last.car");
  text += "last.car";
  folder.write("cut.set", text);
  EXPECT_EQ(readSetFile(folder / "cut.set"), expected);
}

// A large set reports how far its reading has come, in bytes of the file, and stops when the
// player cancels: nothing is returned.
TEST_F(CarSetFileOnDiskTest, ReadingReportsProgressAndStopsWhenCancelled) {
  std::string text;
  for (int i = 0; i < 30000; ++i) {
    text += "car" + std::to_string(i) + ".car\r\n";
  }
  folder.write("large.set", text);
  testing_support::RecordingProgress watched;
  // The overload with a progress returns an optional, empty after a cancel, so a cancelled load
  // cannot be mistaken for an empty set.
  ASSERT_TRUE(readSetFile(folder / "large.set", watched).has_value());
  EXPECT_GE(watched.reports().size(), 4u);
  EXPECT_TRUE(watched.completed());
  EXPECT_EQ(watched.reports().back().second, text.size());

  testing_support::RecordingProgress cancelling(2);
  EXPECT_FALSE(readSetFile(folder / "large.set", cancelling).has_value());
  // Exactly two reports show that reading stopped at the cancelling one and did not run on to the
  // end.
  EXPECT_EQ(cancelling.reports().size(), 2u);
}

// Lines of the longest names up to the byte limit: one byte more is refused without a NUL.
TEST_F(CarSetFileOnDiskTest, AFileLargerThanTheLimitIsRefused) {
  const std::string line = std::string(kLongestSetLine, 'n') + "\r\n";
  std::string text;
  text.reserve(kLargestSetFile + 1);
  for (std::size_t i = 0; i < kMostSetLines; ++i) {
    text += line;
  }
  text += 'x';
  folder.write("huge.set", text);
  // Gives back the test's own copy before the load, so that two huge buffers need not exist at
  // once.
  text.clear();
  text.shrink_to_fit();
  try {
    readSetFile(folder / "huge.set");
    ADD_FAILURE() << "read";
  } catch (const platform::ProgramError& error) {
    EXPECT_EQ(error.message(), SetFileTooLargeMessage(folder / "huge.set"));
  }
}

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
// A huge sparse file reads as NUL bytes after its first line: reading stops there, and so takes
// no more memory than the line, which a child with little address space shows.
TEST_F(CarSetFileOnDiskTest, AHugeSparseSetIsReadOnlyUpToItsFirstNul) {
  folder.write("sparse.set", "a.car\r\n");
  // Growing the file fills it with NUL bytes up to 4 GiB, eight times the address space the child
  // gets.
  std::filesystem::resize_file(folder / "sparse.set", std::uintmax_t{4} << 30);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Set in the child only, because a lowered hard limit could not be raised again for the tests
    // that follow.
    rlimit space{std::size_t{512} << 20, std::size_t{512} << 20};
    setrlimit(RLIMIT_AS, &space);
    try {
      // _exit skips the exit handlers and buffered output inherited from the test process. The
      // status tells the outcomes apart: 0 for the expected line, 1 for other lines, 2 for an
      // exception such as running out of memory.
      _exit(readSetFile(folder / "sparse.set") == Lines{"a.car"} ? 0 : 1);
    } catch (...) {
      _exit(2);
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}
#endif

}  // namespace
}  // namespace paddock
