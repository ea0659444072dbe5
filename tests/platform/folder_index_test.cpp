#include "platform/folder_index.h"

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

#include "platform/file_error.h"
#include "platform/file_names.h"
#include "platform/file_system.h"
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
  EXPECT_TRUE(fileExists(folder.path(), ".HIDDEN.cat"));
#ifndef _WIN32
  EXPECT_TRUE(index.fileExists("link.car")) << "a link to a file counts as the file";
#endif
  EXPECT_FALSE(fileExists(folder.path(), "x.car"));
  EXPECT_TRUE(fileExists(folder.path(), "TARGET"));
  EXPECT_FALSE(fileExists(folder.path(), ""));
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

TEST(FolderIndexTest, NoReplaceRenameOfExactPaths) {
  TempFolder folder;
  folder.write("from", "1");
  folder.write("to", "2");
  EXPECT_FALSE(renameNoReplace(folder / "from", folder / "to"));
  EXPECT_EQ(folder.read("to"), "2");
  EXPECT_TRUE(renameNoReplace(folder / "from", folder / "fresh"));
  EXPECT_EQ(folder.read("fresh"), "1");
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
    } catch (const FileError& error) {
      EXPECT_THAT(numbers, testing::Contains(error.number())) << path;
    }
  }
}

TEST(FileNamesTest, ExtensionReplacementAndBareNames) {
  const std::tuple<const char*, const char*, const char*> replaced[] = {
      {"a.b.cat", ".car", "a.b.car"},
      {"x", ".cat", "x.cat"},
      {"my.car.old.cat", ".car", "my.car.old.car"},
      {"dir.d/x", ".cat", "dir.d/x.cat"},
      {".cat", ".car", ".car"},
      {"", ".jpg", ".jpg"},
      {"x.", ".car", "x.car"},
  };
  for (auto [name, extension, result] : replaced) {
    EXPECT_EQ(replaceExtension(name, extension), result) << name;
  }
  EXPECT_EQ(bareName("/games/viper/x.car"), "x.car");
  EXPECT_EQ(bareName("x.car"), "x.car");
  EXPECT_EQ(bareName("folder/"), "");
  EXPECT_EQ(joinPath("", "b"), "b");
#ifdef _WIN32
  // Windows ends a folder part at "\", "/" and a drive's ":" alike.
  EXPECT_EQ(replaceExtension("a.b\\x", ".cat"), "a.b\\x.cat");
  EXPECT_EQ(replaceExtension("C:x", ".cat"), "C:x.cat");
  EXPECT_EQ(bareName("C:\\Games\\Viper\\x.car"), "x.car");
  EXPECT_EQ(bareName("C:x.car"), "x.car");
  EXPECT_EQ(joinPath("C:\\a", "b"), "C:\\a\\b");
  EXPECT_EQ(joinPath("C:\\a\\", "b"), "C:\\a\\b");
  EXPECT_EQ(joinPath("C:/a/", "b"), "C:/a/b");
#else
  // "\\" and ":" are ordinary name characters on POSIX.
  EXPECT_EQ(replaceExtension("a.b\\x", ".cat"), "a.cat");
  EXPECT_EQ(bareName("C:\\x.car"), "C:\\x.car");
  EXPECT_EQ(joinPath("/a", "b"), "/a/b");
  EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
#endif
}

}  // namespace
}  // namespace platform
