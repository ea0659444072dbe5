#include "platform/index/folder_index.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors/program_error.h"
#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

TEST(FolderIndexTest, FindsNamesWithoutRegardToCaseAndPrefersTheExactSpelling) {
  TempFolder folder;
  folder.write("Viper.CAR", "upper");
  folder.write("viper.car", "lower");
  folder.write("solo.Cat");
  FolderIndex index(folder.path());
#ifdef _WIN32
  // Windows keeps no two names that differ only in case: the second write went to the first.
  EXPECT_EQ(folder.read("Viper.CAR"), "lower");
  EXPECT_EQ(index.find("viper.car")->name, "Viper.CAR");
#else
  EXPECT_EQ(index.find("viper.car")->name, "viper.car");
#endif
  EXPECT_EQ(index.find("Viper.CAR")->name, "Viper.CAR");
  EXPECT_EQ(index.find("SOLO.CAT")->name, "solo.Cat");
  EXPECT_FALSE(index.find("solo.car"));
}

TEST(FolderIndexTest, ExistenceMeansAFileNotAFolder) {
  TempFolder folder;
  folder.makeFolder("x.car");
  folder.write(".hidden.cat");
  folder.write("target");
#ifdef _WIN32
  folder.makeHidden(".hidden.cat");
#else
  ASSERT_EQ(symlink((folder / "target").c_str(), (folder / "link.car").c_str()), 0);
#endif
  FolderIndex index(folder.path());
  EXPECT_FALSE(index.fileExists("x.car"));
  EXPECT_TRUE(index.fileExists(".HIDDEN.cat")) << "hidden files exist, they are only not listed";
#ifndef _WIN32
  EXPECT_TRUE(index.fileExists("link.car")) << "a link to a file counts as the file";
#endif
}

// A listed index answers lookups from its sorted order until a rename needs the table, an
// unlisted one from a pass over the folder: folders, hidden files and other spellings must come
// out the same either way.
TEST(FolderIndexTest, AListedIndexFindsWhatAnUnlistedOneFinds) {
  TempFolder folder;
  for (const char* name : {"Viper.CAR", "viper.car", "solo.Cat", "b.jpg", "a.cat", "z.cat"}) {
    folder.write(name);
  }
  folder.makeFolder("x.car");
  folder.write(".h.cat");
#ifdef _WIN32
  folder.makeHidden(".h.cat");
#endif
  FolderIndex listed(folder.path());
  listed.list("*.car");
  listed.list("*.cat");
  FolderIndex unlisted(folder.path());
  for (const char* name : {"viper.car", "Viper.CAR", "VIPER.car", "X.CAR", ".H.CAT", "b.JPG",
                           "A.CAT", "Z.cat", "missing.jpg", "zz", ""}) {
    std::optional<FolderEntry> found = listed.find(name);
    std::optional<FolderEntry> expected = unlisted.find(name);
    ASSERT_EQ(found.has_value(), expected.has_value()) << name;
    if (found) {
      EXPECT_EQ(found->name, expected->name) << name;
      EXPECT_EQ(found->kind, expected->kind) << name;
    }
    EXPECT_EQ(listed.fileExists(name), unlisted.fileExists(name)) << name;
  }
  EXPECT_FALSE(listed.renameFile("z.cat", "x.CAR")) << "the folder x.car is found as a target";
}

TEST(FolderIndexTest, RenameNeverReplacesAnyExistingSpelling) {
  TempFolder folder;
  folder.write("a.cat", "a");
  folder.write("A.CAR", "other");
  FolderIndex index(folder.path());
  EXPECT_FALSE(index.renameFile("a.cat", "a.car"));
  EXPECT_EQ(folder.read("a.cat"), "a");
  EXPECT_EQ(folder.read("A.CAR"), "other");
  EXPECT_TRUE(index.renameFile("a.cat", "b.car"));
  EXPECT_EQ(folder.read("b.car"), "a");
  EXPECT_FALSE(folder.exists("a.cat"));
  // The index follows its own renames.
  EXPECT_TRUE(index.fileExists("B.CAR"));
  EXPECT_FALSE(index.fileExists("a.cat"));
  EXPECT_FALSE(index.renameFile("a.cat", "c.car"));
  EXPECT_TRUE(index.renameFile("b.car", "a.cat"));
  EXPECT_EQ(folder.read("a.cat"), "a");
}

TEST(FolderIndexTest, RenameRefusesATargetThatAppearedAfterTheScan) {
  TempFolder folder;
  folder.write("a.cat", "a");
  FolderIndex index(folder.path());
  folder.write("a.car", "newcomer");
  EXPECT_FALSE(index.renameFile("a.cat", "a.car"));
  EXPECT_EQ(folder.read("a.car"), "newcomer");
  EXPECT_EQ(folder.read("a.cat"), "a");
}

// Renames move names about in the index's lookup table; after many of them every name must
// still be found as a fresh scan of the folder finds it.
TEST(FolderIndexTest, LookupsAfterManyRenamesMatchAFreshScan) {
  for (int cars : {1, 8, 9, 300}) {
    SCOPED_TRACE(cars);
    TempFolder folder;
    std::vector<std::string> queries;
    for (int i = 0; i < cars; ++i) {
      std::string stem = "Car " + std::to_string(i);
      folder.write(stem + ".cat");
      queries.insert(queries.end(),
                     {stem + ".cat", stem + ".car", "car " + std::to_string(i) + ".CAT"});
    }
    FolderIndex index(folder.path());
    ASSERT_TRUE(index.fileExists("car 0.cat"));
    for (int round = 0; round < 3; ++round) {
      for (int i = round % 2; i < cars; i += 2) {
        std::string stem = "Car " + std::to_string(i);
        std::string from =
            index.find(stem + ".cat") ? index.find(stem + ".cat")->name : stem + ".car";
        std::string to = from.back() == 't' || from.back() == 'T'
                             ? stem + ".car"
                             : "car " + std::to_string(i) + ".CAT";
        ASSERT_TRUE(index.renameFile(from, to)) << from;
      }
      FolderIndex fresh(folder.path());
      for (const std::string& query : queries) {
        auto found = index.find(query);
        auto expected = fresh.find(query);
        ASSERT_EQ(found.has_value(), expected.has_value()) << query;
        if (found) {
          EXPECT_EQ(found->name, expected->name) << query;
        }
      }
      EXPECT_EQ(index.list("*.cat"), fresh.list("*.cat"));
      EXPECT_EQ(index.list("*.car"), fresh.list("*.car"));
    }
  }
}

// A re-read costs no new index when the folder holds what the index expects, scan and renames
// together; anything else that came or went makes a fresh one.
TEST(FolderIndexTest, RereadKeepsTheIndexOnlyWhenTheFolderHoldsWhatItExpects) {
  TempFolder folder;
  for (const char* name : {"a.cat", "b.cat", "c.car", "d.car", "e.txt"}) {
    folder.write(name);
  }
  FolderIndex index(folder.path());
  EXPECT_FALSE(index.reread());
  ASSERT_TRUE(index.renameFile("a.cat", "a.car"));
  ASSERT_TRUE(index.renameFile("c.car", "c.cat"));
  ASSERT_TRUE(index.renameFile("a.car", "a.cat"));
  EXPECT_FALSE(index.reread()) << "the index's own renames are no change";
  EXPECT_TRUE(index.unchangedSinceRead());
  EXPECT_EQ(index.list("*.cat"), (std::vector<std::string>{"a.cat", "b.cat", "c.cat"}));

  const std::function<void()> changesBehindItsBack[] = {
      [&] { folder.write("f.cat"); },
      [&] { std::filesystem::remove(folder / "b.cat"); },
      [&] { std::filesystem::rename(folder / "d.car", folder / "D.car"); },
      [&] { folder.makeFolder("g.car"); },
      [&] { std::filesystem::remove(folder / "e.txt"); },
  };
  for (const auto& change : changesBehindItsBack) {
    const std::vector<std::string> before = index.list("*");
    change();
    const bool changed = index.reread();
    FolderIndex fresh(folder.path());
    // A change the listing shows must be noticed. Wine ignores a rename that changes only the
    // case of a name, so under it "D.car" may never appear; what counts is that the index holds
    // what a fresh scan holds.
    if (fresh.list("*") != before) {
      EXPECT_TRUE(changed);
    }
    EXPECT_EQ(index.list("*"), fresh.list("*"));
    EXPECT_EQ(index.fileExists("g.car"), fresh.fileExists("g.car"));
    EXPECT_FALSE(index.reread());
  }
}

// Files the program itself took out of the folder or brought into it (the trash) are followed as
// renames are: the next read finds what it expects.
TEST(FolderIndexTest, FilesTheProgramTookOrBroughtAreNoChangeToTheNextRead) {
  TempFolder folder;
  TempFolder elsewhere;
  for (const char* name : {"a.cat", "b.cat", "c.car"}) {
    folder.write(name);
  }
  FolderIndex index(folder.path());
  ASSERT_EQ(index.list("*.cat"), (std::vector<std::string>{"a.cat", "b.cat"}));
  std::filesystem::rename(folder / "a.cat", elsewhere / "a.cat");
  EXPECT_TRUE(index.noteFileGone("a.cat"));
  EXPECT_FALSE(index.fileExists("A.CAT"));
  EXPECT_FALSE(index.noteFileGone("a.cat")) << "the index holds no such file any more";
  EXPECT_FALSE(index.noteFileGone("zzz.cat"));
  std::filesystem::rename(elsewhere / "a.cat", folder / "A.cat");
  index.noteFileCame("A.cat");
  EXPECT_TRUE(index.fileExists("a.cat"));
  EXPECT_EQ(index.list("*.cat"), (std::vector<std::string>{"A.cat", "b.cat"}));
  EXPECT_FALSE(index.reread());
}

// Masks are matched on the folded names whatever they ask for: any extension, wildcards in the
// middle, a name without wildcards, a mask that only a name without an extension matches.
TEST(FolderIndexTest, ListsMatchAnyMaskWithoutRegardToCase) {
  TempFolder folder;
  for (const char* name : {"Viper.car", "viper.JPG", "a1.car", "ab.car", "a12.car", "notes",
                           "x.set", "Race.SET", ".hidden.jpg", "b.jpg.cat"}) {
    folder.write(name);
  }
  folder.makeFolder("folder.jpg");
#ifdef _WIN32
  // Windows hides a file by its attribute, not by a leading ".".
  folder.makeHidden(".hidden.jpg");
#endif
  FolderIndex index(folder.path());
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"*.jpg", {"viper.JPG"}},
      {"a?.car", {"a1.car", "ab.car"}},
      {"*1*", {"a1.car", "a12.car"}},
      {"VIPER.CAR", {"Viper.car"}},
      {"*.set", {"Race.SET", "x.set"}},
      {"*.jpg*", {"b.jpg.cat", "viper.JPG"}},
      {"no*", {"notes"}},
      {"*.", {}},
      {"?", {}},
  };
  for (const auto& [mask, names] : cases) {
    EXPECT_EQ(index.list(mask), names) << mask;
  }
  EXPECT_EQ(index.list("*.jpg", FolderIndex::Hidden::Included),
            (std::vector<std::string>{".hidden.jpg", "viper.JPG"}));
}

// Past its threshold of renames since the scan a re-read scans afresh instead of checking the
// folder against the index: the index must still show the folder as it is, renames, changes
// behind its back and all.
TEST(FolderIndexTest, ARereadAfterMoreRenamesThanItsThresholdScansAfresh) {
  TempFolder folder;
  constexpr int kCars = 40;  // a threshold of 64 + 40 / 16 = 66 renames
  for (int i = 0; i < kCars; ++i) {
    folder.write("car" + std::to_string(i) + ".cat");
  }
  FolderIndex index(folder.path());
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kCars; ++i) {
      std::string stem = "car" + std::to_string(i);
      ASSERT_TRUE(round == 0 ? index.renameFile(stem + ".cat", stem + ".car")
                             : index.renameFile(stem + ".car", stem + ".cat"));
    }
  }
  folder.write("late.car");
  EXPECT_TRUE(index.reread());
  FolderIndex fresh(folder.path());
  EXPECT_EQ(index.list("*"), fresh.list("*"));
  EXPECT_EQ(index.list("*.cat").size(), static_cast<std::size_t>(kCars));
  EXPECT_TRUE(index.fileExists("LATE.CAR"));
  EXPECT_FALSE(index.reread()) << "the fresh scan is the index now";
  EXPECT_TRUE(index.renameFile("car0.cat", "car0.car"));
}

TEST(FolderIndexTest, AFolderThatCannotBeReadRaisesItsError) {
  TempFolder folder;
  folder.write("plain");
#ifdef _WIN32
  // A missing folder is a missing path; a file in place of a folder is refused as
  // ERROR_DIRECTORY by Windows, and as an invalid name (123) by Wine.
  const std::pair<std::string, std::vector<int>> cases[] = {
      {folder / "missing", {kBadName}},
      {folder / "plain", {kBadName, 123, 267}},
  };
#else
  const std::pair<std::string, std::vector<int>> cases[] = {
      {folder / "missing", {kFileNotFound}},
      {folder / "plain", {kBadName}},
  };
#endif
  for (const auto& [path, numbers] : cases) {
    try {
      FolderIndex index(path);
      ADD_FAILURE() << path;
    } catch (const ProgramError& error) {
      EXPECT_THAT(numbers, testing::Contains(error.number())) << path;
    }
  }
}

}  // namespace
}  // namespace platform
