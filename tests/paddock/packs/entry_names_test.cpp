// What an entry is by its name, and which paths a pack may hold.
#include "paddock/packs/entry_names.h"

#include <gtest/gtest.h>

namespace paddock::packs {
namespace {

TEST(EntryNames, RoleByExtensionInAnyCase) {
  struct Case {
    const char* name;
    EntryRole role;
  };
  // The last extension alone decides: a.b.Car is a car, a.car.zip is not, and car without a dot
  // has no extension to go by.
  for (const Case& c : {Case{"a.car", EntryRole::Car}, Case{"a.CAT", EntryRole::Car},
                        Case{"a.b.Car", EntryRole::Car}, Case{"a.jpg", EntryRole::Picture},
                        Case{"a.JPG", EntryRole::Picture}, Case{"a.jpeg", EntryRole::Other},
                        Case{"car", EntryRole::Other}, Case{"a.car.zip", EntryRole::Other}}) {
    EXPECT_EQ(roleOfName(c.name), c.role) << c.name;
  }
}

TEST(EntryNames, PathsAPackMayHold) {
  // Con-Air and com10 only begin like the Windows device names CON and COM1, and the leading dots
  // of ..x.car are part of a name, not a step to the parent folder.
  for (const char* path :
       {"Falcon.car", "cars/Falcon.car", "./cars/./Falcon.car", "cars\\Falcon.car", "Con-Air.car",
        "com10.car", "..x.car", "x..car", "a b/c d.car"}) {
    EXPECT_EQ(pathRefusal(path), std::nullopt) << path;
  }
}

TEST(EntryNames, StemAndParts) {
  EXPECT_EQ(stemOf("Falcon-R.car"), "Falcon-R");
  EXPECT_EQ(stemOf("a.b.cat"), "a.b");
  // Both slashes separate parts, and empty and . parts drop out.
  EXPECT_EQ(pathParts("./a\\b//c.car"), (std::vector<std::string>{"a", "b", "c.car"}));
}

}  // namespace
}  // namespace paddock::packs
