#include "platform/trash/system_trash.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "tests/support/private_trash.h"
#include "tests/support/temp_folder.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/text/wide_names_win32.h"
#else
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace platform {
namespace {

using testing_support::TempFolder;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool present(const std::string& path) {
  return kindOfPath(path) != PathKind::Missing;
}

#ifndef _WIN32
bool onTheHomesFileSystem(const std::string& path) {
  struct stat home {};
  struct stat other {};
  return stat(std::getenv("HOME"), &home) == 0 && stat(path.c_str(), &other) == 0 &&
         home.st_dev == other.st_dev;
}

// The freedesktop trash keeps NAME in files/ and its record NAME.trashinfo in info/ beside it.
std::string infoFileOf(const std::string& trashedPath) {
  std::string name = bareName(trashedPath);
  std::string files = trashedPath.substr(0, trashedPath.size() - name.size() - 1);
  return files.substr(0, files.size() - bareName(files).size()) + "info/" + name + ".trashinfo";
}
#endif

// Wine's shell cannot move a file to its Recycle Bin the way Windows does (IFileOperation answers
// "not implemented"), so every move is refused there: the tests of what the trash keeps are
// skipped under Wine, while the refusal itself is tested everywhere.
bool recycleBinMissing() {
#ifdef _WIN32
  static const bool missing = [] {
    bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    TempFolder probe;
    probe.write("probe");
    TrashResult moved = SystemTrash().moveToTrash(probe / "probe");
    if (moved.done) {
      SystemTrash().restore(moved.path, probe / "probe");
    }
    return wine && !moved.done;
  }();
  return missing;
#else
  return false;
#endif
}

class SystemTrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (recycleBinMissing()) {
      GTEST_SKIP() << "Wine's shell cannot move files to its Recycle Bin";
    }
  }

  TempFolder folder;
  SystemTrash trash;
};

// Every system: what is not there cannot go, and what the trash cannot take stays.
class SystemTrashRefusalTest : public ::testing::Test {
 protected:
  TempFolder folder;
  SystemTrash trash;
};

TEST_F(SystemTrashTest, AFileGoesToTheTrashAndComesBackUnderItsNameWithItsBytes) {
  folder.write("Falcon.cat", "car bytes");
  TrashResult moved = trash.moveToTrash(folder / "Falcon.cat");
  ASSERT_TRUE(moved.done) << moved.reason;
  EXPECT_FALSE(folder.exists("Falcon.cat"));
  EXPECT_EQ(readFile(moved.path), "car bytes");
#ifndef _WIN32
  if (onTheHomesFileSystem(folder.path())) {
    EXPECT_EQ(moved.path.rfind(testing_support::privateHomeTrash() + "/files/", 0), 0u)
        << moved.path;
  }
  EXPECT_NE(readFile(infoFileOf(moved.path)).find("\nPath=" + (folder / "Falcon.cat") + "\n"),
            std::string::npos);
#endif

  TrashResult back = trash.restore(moved.path, folder / "Falcon.cat");
  ASSERT_TRUE(back.done) << back.reason;
  EXPECT_EQ(folder.read("Falcon.cat"), "car bytes");
  EXPECT_FALSE(present(moved.path));
#ifndef _WIN32
  EXPECT_FALSE(present(infoFileOf(moved.path)));
#endif
}

TEST_F(SystemTrashTest, TwoFilesOfOneNameAreBothKeptAndEachComesBackAsItWas) {
  folder.write("Falcon.cat", "first");
  TrashResult first = trash.moveToTrash(folder / "Falcon.cat");
  folder.write("Falcon.cat", "second");
  TrashResult second = trash.moveToTrash(folder / "Falcon.cat");
  ASSERT_TRUE(first.done && second.done) << first.reason << second.reason;
  EXPECT_NE(first.path, second.path);
  ASSERT_TRUE(trash.restore(second.path, folder / "Second.cat").done);
  ASSERT_TRUE(trash.restore(first.path, folder / "Falcon.cat").done);
  EXPECT_EQ(folder.read("Falcon.cat"), "first");
  EXPECT_EQ(folder.read("Second.cat"), "second");
}

TEST_F(SystemTrashTest, ARestoreNeverReplacesAFileThatTookTheName) {
  folder.write("Falcon.cat", "old car");
  TrashResult moved = trash.moveToTrash(folder / "Falcon.cat");
  ASSERT_TRUE(moved.done) << moved.reason;
  folder.write("Falcon.cat", "new car");
  TrashResult back = trash.restore(moved.path, folder / "Falcon.cat");
  EXPECT_FALSE(back.done);
  EXPECT_EQ(back.reason, "another file has taken its name");
  EXPECT_EQ(folder.read("Falcon.cat"), "new car");
  EXPECT_EQ(readFile(moved.path), "old car");
  ASSERT_TRUE(trash.restore(moved.path, folder / "Old.cat").done);
}

TEST_F(SystemTrashRefusalTest, WhatIsNotThereCannotGoNorComeBack) {
  EXPECT_EQ(trash.moveToTrash(folder / "none.cat").reason, "it is no longer in the car folder");
  EXPECT_EQ(trash.restore(folder / "gone.cat", folder / "none.cat").reason,
            "it is no longer in the trash");
  EXPECT_FALSE(folder.exists("none.cat"));
}

// A trash that cannot take the file leaves it where it is, never deleted.
TEST_F(SystemTrashRefusalTest, AFileTheTrashCannotTakeStaysWhereItIs) {
  folder.write("Falcon.cat", "car bytes");
#ifdef _WIN32
  // Held open by another program that lets no one delete it: the Recycle Bin cannot take it.
  HANDLE held = CreateFileW(toWide(folder / "Falcon.cat").c_str(), GENERIC_READ, FILE_SHARE_READ,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  TrashResult moved = trash.moveToTrash(folder / "Falcon.cat");
  CloseHandle(held);
#else
  if (!onTheHomesFileSystem(folder.path())) {
    GTEST_SKIP() << "the temporary folder is not on the home's file system, whose trash this "
                    "test makes impossible";
  }
  // The data folder the home trash would lie in cannot be made: a file stands in its way.
  folder.write("in the way");
  std::string dataHome = std::getenv("XDG_DATA_HOME");
  setenv("XDG_DATA_HOME", (folder / "in the way" + "/share").c_str(), 1);
  TrashResult moved = trash.moveToTrash(folder / "Falcon.cat");
  setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
#endif
  EXPECT_FALSE(moved.done);
#ifdef _WIN32
  EXPECT_EQ(moved.reason.rfind("the trash cannot take it (", 0), 0u) << moved.reason;
#else
  // Qt moves such a file into "files" of the working folder and calls that done.
  EXPECT_EQ(moved.reason, "the system has no trash for it");
  EXPECT_FALSE(present("files")) << "a folder left in the working folder";
  EXPECT_FALSE(present("info")) << "a folder left in the working folder";
#endif
  EXPECT_EQ(folder.read("Falcon.cat"), "car bytes");
}

// The game on a second disk: its files go to the trash of that disk, whatever the home is on.
TEST(SystemTrashOtherDiskTest, AFileOnAnotherFileSystemGoesToThatFileSystemsTrash) {
#ifdef _WIN32
  GTEST_SKIP() << "no second drive with a Recycle Bin of its own is there for the tests";
#else
  const std::string other = "/dev/shm";
  if (kindOfPath(other) != PathKind::Folder || onTheHomesFileSystem(other)) {
    GTEST_SKIP() << other << " is not another file system on this machine";
  }
  std::string pattern = other + "/paddock-trash-test-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    GTEST_SKIP() << "no folder can be made in " << other;
  }
  const std::string file = pattern + "/Falcon.cat";
  { std::ofstream(file, std::ios::binary) << "car bytes"; }
  // The mount's trash, made by this test unless it was there: removed again when left empty.
  const std::string mountTrash = other + "/.Trash-" + std::to_string(getuid());
  const bool mountTrashWasThere = present(mountTrash);
  SystemTrash trash;
  TrashResult moved = trash.moveToTrash(file);
  TrashResult back;
  if (moved.done) {
    back = trash.restore(moved.path, file);
  }
  std::string restored = readFile(file);
  ::unlink(file.c_str());
  ::rmdir(pattern.c_str());
  if (!mountTrashWasThere) {
    for (const char* part : {"/files", "/info", ""}) {
      ::rmdir((mountTrash + part).c_str());
    }
  }
  ASSERT_TRUE(moved.done) << moved.reason;
  EXPECT_EQ(moved.path.rfind(mountTrash + "/files/", 0), 0u) << moved.path;
  EXPECT_TRUE(back.done) << back.reason;
  EXPECT_EQ(restored, "car bytes");
  EXPECT_FALSE(present(infoFileOf(moved.path)));
#endif
}

}  // namespace
}  // namespace platform
