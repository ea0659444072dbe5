/*
 * Checks that replacing a file's contents either succeeds whole or leaves the earlier file as it
 * was. Most tests save into a temporary folder, read the result back and then compare the complete
 * folder listing, so that a leftover temporary file counts as a failure. Refusals go through one
 * helper that expects the same error number and message for each path. Where a save must be killed
 * or run as another user, a forked child does it and the parent judges by its exit status.
 */
#include "platform/files/replace_file.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/errors/program_error.h"
#include "tests/support/temp_folder.h"

#ifdef _WIN32
#include "platform/text/wide_names_win32.h"
#endif

namespace platform {
namespace {

using testing_support::TempFolder;

// Gives each test a fresh folder and the means to inspect it: the sorted listing, the attributes
// or mode of an entry, and the check for a refused save.
class ReplaceFileTest : public ::testing::Test {
 protected:
  // Every entry of the folder, so that a new file left behind shows.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names.push_back(entry.path().filename().string());
    }
    // A directory iterator promises no order, so the names are sorted to be comparable with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

#ifdef _WIN32
  DWORD attributesOf(const std::string& name) const {
    DWORD attributes = GetFileAttributesW(toWide(folder / name).c_str());
    // The failure value has every bit set, so a test for a single attribute would pass on a
    // missing file without this check.
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << name;
    return attributes;
  }
#else
  mode_t modeOf(const std::string& name) const {
    // The word struct is needed because stat is also the name of the function called below.
    struct stat info {};
    EXPECT_EQ(stat((folder / name).c_str(), &info), 0);
    // The mode also holds the file type; the mask keeps the permission bits with setuid, setgid
    // and sticky.
    return info.st_mode & 07777;
  }
#endif

  // Expects the replacement to fail with the error that names the path asked for.
  void expectRefused(const std::string& path) {
    try {
      replaceFileContents(path, "new contents\r\n");
      FAIL() << "no error for " << path;
    } catch (const ProgramError& error) {
      EXPECT_EQ(error.number(), kStreamCreateFailed);
      // The message must quote the path exactly as the caller gave it, not a temporary name or
      // another spelling found on disk.
      EXPECT_EQ(error.message(), "Datei " + path + " kann nicht erstellt werden");
    }
  }

  TempFolder folder;
};

TEST_F(ReplaceFileTest, CreatesAMissingFileWithTheBytesAndNothingElse) {
  // The explicit length of 5 keeps the zero byte and what follows it; built from the literal
  // alone, the string would end after "a".
  replaceFileContents(folder / "new.set", std::string("a\0b\r\n", 5));
  EXPECT_EQ(folder.read("new.set"), std::string("a\0b\r\n", 5));
  EXPECT_EQ(entries(), std::vector<std::string>{"new.set"});
}

#ifdef _WIN32
TEST_F(ReplaceFileTest, ReplacesLongerContentsWholeAndKeepsTheAttributes) {
  folder.write("old.set", "a much longer earlier set\r\nwith two lines\r\n");
  folder.makeHidden("old.set");
  replaceFileContents(folder / "old.set", "short\r\n");
  // The new text is shorter than the old, so writing over the old bytes without cutting the file
  // would leave a visible tail.
  EXPECT_EQ(folder.read("old.set"), "short\r\n");
  EXPECT_NE(attributesOf("old.set") & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(entries(), std::vector<std::string>{"old.set"});
}

TEST_F(ReplaceFileTest, NewFilesAreNotHiddenLikeTheFileTheyWereWrittenTo) {
  replaceFileContents(folder / "new.set", "x\r\n");
  EXPECT_EQ(attributesOf("new.set") & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), 0u);
}
#else
TEST_F(ReplaceFileTest, ReplacesLongerContentsWholeAndKeepsThePermissions) {
  folder.write("old.set", "a much longer earlier set\r\nwith two lines\r\n");
  // 0640 differs from the 0644 a new file usually gets, so a replacement that did not take over
  // the old mode would show.
  chmod((folder / "old.set").c_str(), 0640);
  replaceFileContents(folder / "old.set", "short\r\n");
  EXPECT_EQ(folder.read("old.set"), "short\r\n");
  EXPECT_EQ(modeOf("old.set"), 0640u);
  EXPECT_EQ(entries(), std::vector<std::string>{"old.set"});
}

TEST_F(ReplaceFileTest, NewFilesGetTheUsualPermissions) {
  // The mask belongs to the whole process, so it is set for this one save and then put back. With
  // 022, the usual 0666 becomes 0644.
  mode_t mask = umask(022);
  replaceFileContents(folder / "new.set", "x\r\n");
  umask(mask);
  EXPECT_EQ(modeOf("new.set"), 0644u);
}
#endif

TEST_F(ReplaceFileTest, FindsTheFileWithoutRegardToCaseAndKeepsItsSpelling) {
  folder.write("Race Day.set", "old\r\n");
  replaceFileContents(folder / "RACE DAY.SET", "new\r\n");
  EXPECT_EQ(folder.read("Race Day.set"), "new\r\n");
  // Where names are case-sensitive, a save that missed the existing file would leave a second
  // entry, "RACE DAY.SET".
  EXPECT_EQ(entries(), std::vector<std::string>{"Race Day.set"});
}

#ifndef _WIN32
// Links to files are a POSIX matter; on Windows making one needs a privilege.
TEST_F(ReplaceFileTest, ALinkKeepsLeadingToTheReplacedFile) {
  folder.makeFolder("sets");
  folder.write("sets/real.set", "old\r\n");
  std::filesystem::create_symlink(folder / "sets/real.set", folder / "link.set");
  replaceFileContents(folder / "link.set", "new\r\n");
  // Renaming a new file over the link itself would turn it into a plain file and leave
  // "sets/real.set" with the old contents.
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.set"));
  EXPECT_EQ(folder.read("sets/real.set"), "new\r\n");
  EXPECT_EQ(entries(), (std::vector<std::string>{"link.set", "sets"}));
}
#endif

TEST_F(ReplaceFileTest, AReadOnlyFileIsRefusedAndKeepsItsContents) {
  folder.write("kept.set", "earlier set\r\n");
  folder.makeReadOnly("kept.set");
  // On POSIX a rename needs write permission on the folder, not on the file it replaces, so this
  // refusal does not come from the rename by itself.
  expectRefused(folder / "kept.set");
  EXPECT_EQ(folder.read("kept.set"), "earlier set\r\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"kept.set"});
}

TEST_F(ReplaceFileTest, AFolderIsRefusedAndKeepsWhatItHolds) {
  folder.makeFolder("cars.set");
  folder.write("cars.set/inside.car", "car");
  expectRefused(folder / "cars.set");
  EXPECT_EQ(folder.read("cars.set/inside.car"), "car");
  EXPECT_EQ(entries(), std::vector<std::string>{"cars.set"});
}

TEST_F(ReplaceFileTest, NamesThatCannotBeCreatedAreRefused) {
  folder.write("plain", "a file, not a folder");
  // In turn: a parent that does not exist, a parent that is a file, a path ending in a separator
  // with no name after it, and no path at all.
  for (const std::string& path :
       {folder / "missing/x.set", folder / "plain/x.set", folder.path() + "/", std::string()}) {
    expectRefused(path);
  }
  EXPECT_EQ(entries(), std::vector<std::string>{"plain"});
}

TEST_F(ReplaceFileTest, AFolderNoOneMayWriteToIsRefusedUnlessRoot) {
#ifdef _WIN32
  GTEST_SKIP() << "a folder's read-only attribute does not stop writing on Windows";
#else
  if (testing_support::runningAsRoot()) {
    GTEST_SKIP() << "permission bits do not stop root";
  }
  folder.makeFolder("locked");
  folder.write("locked/kept.set", "earlier set\r\n");
  // Without the write bit no entry can be made or renamed in the folder, though the file inside
  // could itself be written. The later 0755 restores the right to change entries.
  chmod((folder / "locked").c_str(), 0555);
  expectRefused(folder / "locked/kept.set");
  chmod((folder / "locked").c_str(), 0755);
  EXPECT_EQ(folder.read("locked/kept.set"), "earlier set\r\n");
#endif
}

// What a save that a crash interrupted leaves is gone after the next save into the folder; the
// file of a save still running is not touched.
TEST_F(ReplaceFileTest, TheNextSaveRemovesWhatACrashedSaveLeftButNotARunningSavesFile) {
  // This name and the next have the same form, twelve hex digits between the prefix and ".tmp", so
  // only the lock taken below tells them apart. The notes file lacks the digits and must stay.
  const std::string stale = ".paddock-0123456789ab.tmp";
  const std::string running = ".paddock-ba9876543210.tmp";
  folder.write(stale, "half a set");
  folder.write(running, "a set being written");
  folder.write(".paddock-notes.tmp", "not one of ours");
#ifdef _WIN32
  HANDLE holder = CreateFileW(toWide(folder / running).c_str(), GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
#else
  int holder = ::open((folder / running).c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  // An flock lock belongs to the open file description, so it also stands against a separate open
  // made by this same process during the save.
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
#endif
  replaceFileContents(folder / "cars.set", "a.car\r\n");
#ifdef _WIN32
  CloseHandle(holder);
#else
  ::close(holder);
#endif
  EXPECT_EQ(entries(), (std::vector<std::string>{running, ".paddock-notes.tmp", "cars.set"}));
}

#ifndef _WIN32
// A save killed half-way, here by the file size limit's signal in the middle of writing, leaves
// nothing behind once the next save has run, and the earlier set whole.
TEST_F(ReplaceFileTest, ASaveKilledHalfWayLeavesNothingAfterTheNextSave) {
  folder.write("cars.set", "earlier.car\r\n");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit noCore{0, 0};
    // The save writes 1 << 20 bytes, 1048576, against a limit of 4096, so the signal arrives while
    // the contents are being written. The core limit of 0 avoids the dump that SIGXFSZ causes by
    // default.
    rlimit smallFiles{4096, 4096};
    setrlimit(RLIMIT_CORE, &noCore);
    setrlimit(RLIMIT_FSIZE, &smallFiles);
    replaceFileContents(folder / "cars.set", std::string(1 << 20, 'x'));
    // Reached only if the save survives, which the parent then reports. _exit also keeps the child
    // from running the rest of the test program.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the save was not killed";
  EXPECT_EQ(folder.read("cars.set"), "earlier.car\r\n");
  replaceFileContents(folder / "other.set", "b.car\r\n");
  EXPECT_EQ(entries(), (std::vector<std::string>{"cars.set", "other.set"}));
}

// Root passes every permission, so the refusal is tested as an ordinary user: a child that gives
// up root, or, without root, a file whose owner has no write permission although others have.
TEST_F(ReplaceFileTest, AFileTheUserMayNotWriteIsRefusedEvenInAFolderTheUserMayWrite) {
  folder.write("theirs.set", "their set\r\n");
  // The folder is open to everyone, so a refusal can only be due to the file's own permissions.
  chmod(folder.path().c_str(), 0777);
  // POSIX applies only the first class that matches: with 0066 the owner gets no access although
  // group and others may read and write.
  chmod((folder / "theirs.set").c_str(), testing_support::runningAsRoot() ? 0644 : 0066);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The group goes first, because once the user is no longer root the process may not change its
    // group.
    if (testing_support::runningAsRoot() &&
        (setresgid(kNobody, kNobody, kNobody) != 0 || setresuid(kNobody, kNobody, kNobody) != 0)) {
      _exit(2);
    }
    try {
      replaceFileContents(folder / "theirs.set", "my set\r\n");
    } catch (const ProgramError& error) {
      // An expectation that failed in the child would not reach the parent's results, so the
      // outcome travels as an exit code.
      _exit(error.number() == kStreamCreateFailed ? 0 : 3);
    }
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: replaced, 2: cannot give up root, 3: other error";
  // Under 0066 the owner could not read the file back either.
  chmod((folder / "theirs.set").c_str(), 0644);
  EXPECT_EQ(folder.read("theirs.set"), "their set\r\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"theirs.set"});
}
#endif

}  // namespace
}  // namespace platform
