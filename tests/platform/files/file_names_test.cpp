/*
 * Checks the functions that take file names apart and join them, as pure string work with no file
 * on disk. One table of cases holds on every platform, while the separators that differ are
 * checked in two branches chosen at compile time.
 */
#include "platform/files/file_names.h"

#include <gtest/gtest.h>

#include <tuple>

namespace platform {
namespace {

TEST(FileNamesTest, ExtensionReplacementAndBareNames) {
  // An extension begins at the last dot of the last path part: "my.car.old.cat" loses just ".cat",
  // the dot in "dir.d/x" does not count, and the lone dot of "x." is replaced rather than doubled.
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
