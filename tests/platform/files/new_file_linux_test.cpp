// New files on Linux: anonymous where the file system has them, under a hidden temporary name
// where it has not (such a file system is made here by refusing O_TMPFILE to a child process, as
// those file systems refuse it). Either way no file is under a name before its contents are
// durable, and none replaces one.
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/errors/program_error.h"
#include "platform/files/new_file.h"
#include "tests/support/refused_calls_linux.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::holdsWhereRefused;
using testing_support::RefusedCall;
using testing_support::TempFolder;

// Every entry, hidden ones too.
std::vector<std::string> entriesOf(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct Way {
  const char* label;
  const char* id;  // the test's name
  bool anonymous;
  bool links = true;  // hard links and the atomic no-replace rename
};

const Way kWays[] = {{"anonymous", "Anonymous", true},
                     {"named, without anonymous files", "Named", false},
                     {"named, without links or the no-replace rename (FAT, exFAT)",
                      "NamedWithoutLinks", false, false}};

// Seen by ctest as the test's name: a plain word, where the value would show as its bytes.
void PrintTo(const Way& way, std::ostream* out) {
  *out << way.id;
}

class NewFileWays : public ::testing::TestWithParam<Way> {
 protected:
  // Runs check in a child whose file system has anonymous files or not, as the case says.
  bool holds(const std::function<bool()>& check) const {
    std::vector<RefusedCall> refused;
    if (!GetParam().anonymous) {
      constexpr auto kTemporaryFlag = static_cast<std::uint32_t>(O_TMPFILE & ~O_DIRECTORY);
      refused.push_back({SYS_openat, EOPNOTSUPP, kTemporaryFlag, 2});
    }
    if (!GetParam().links) {
      refused.insert(refused.end(),
                     {{SYS_renameat2, EINVAL}, {SYS_link, EPERM}, {SYS_linkat, EPERM}});
    }
    return holdsWhereRefused(refused, check);
  }

  // What a listing shows while a file is written: nothing, or its one hidden temporary name.
  bool unseenWhileWritten(const TempFolder& folder) const {
    std::vector<std::string> names = entriesOf(folder);
    if (GetParam().anonymous) {
      return names.empty();
    }
    return names.size() == 1 && isNewFileTemporaryName(names.front());
  }

  TempFolder folder;
};

TEST_P(NewFileWays, AFileIsListedOnlyOnceItIsDurableAndNamed) {
  EXPECT_TRUE(holds([&] {
    NewFile file(folder.path());
    file.write("the car");
    bool unseen = unseenWhileWritten(folder);
    file.finish();
    return unseen && file.finished() && file.giveName("a.car") &&
           entriesOf(folder) == std::vector<std::string>{"a.car"} &&
           folder.read("a.car") == "the car";
  })) << GetParam().label;
  EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"a.car"}) << GetParam().label;
}

TEST_P(NewFileWays, ATakenNameIsRefusedAndTheNewFileLeavesNothing) {
  folder.write("a.car", "the player's car");
  EXPECT_TRUE(holds([&] {
    {
      NewFile file(folder.path());
      file.write("other bytes");
      file.finish();
      if (file.giveName("a.car")) {
        return false;
      }
    }
    return entriesOf(folder) == std::vector<std::string>{"a.car"};
  })) << GetParam().label;
  EXPECT_EQ(folder.read("a.car"), "the player's car") << GetParam().label;
}

INSTANTIATE_TEST_SUITE_P(Linux, NewFileWays, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& info) {
                           return std::string(info.param.id);
                         });

// A disk that reports a failed write-back: no file counts as finished, so none is named.
TEST(NewFileTest, FilesWhoseContentsCannotBeMadeDurableAreNotFinished) {
  TempFolder folder;
  const std::vector<RefusedCall> failingDisk = {
      {SYS_syncfs, EIO}, {SYS_fsync, EIO}, {SYS_fdatasync, EIO}, {SYS_sync_file_range, EIO}};
  EXPECT_TRUE(holdsWhereRefused(failingDisk, [&] {
    NewFile first(folder.path());
    NewFile second(folder.path());
    first.write("one");
    second.write("two");
    NewFile* files[] = {&first, &second};
    try {
      NewFile::finishTogether(files);
      return false;
    } catch (const ProgramError&) {
      return !first.finished() && !second.finished();
    }
  }));
  EXPECT_TRUE(entriesOf(folder).empty());
}

// An install killed while its files wait for their names (finished, as after a batch's sync):
// its temporary file is no leftover while it runs, and is one once it was killed.
TEST(NewFileTest, ATemporaryFileIsALeftoverOnlyOnceItsWriterIsGone) {
  TempFolder folder;
  constexpr auto kTemporaryFlag = static_cast<std::uint32_t>(O_TMPFILE & ~O_DIRECTORY);
  EXPECT_TRUE(holdsWhereRefused({{SYS_openat, EOPNOTSUPP, kTemporaryFlag, 2}}, [&] {
    int ready[2];
    if (pipe(ready) != 0) {
      return false;
    }
    pid_t writer = fork();
    if (writer == 0) {
      NewFile file(folder.path());
      file.write("half a pack");
      file.finish();
      char byte = 1;
      ssize_t told = ::write(ready[1], &byte, 1);
      (void)told;
      pause();
      _exit(0);
    }
    char byte = 0;
    bool started = read(ready[0], &byte, 1) == 1;
    std::vector<std::string> written = entriesOf(folder);
    bool oneTemporary = written.size() == 1 && isNewFileTemporaryName(written.front());
    bool keptWhileWritten = oneTemporary && !removeLeftoverTemporary(folder.path(), written[0]) &&
                            entriesOf(folder) == written;
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    bool removedOnceKilled = oneTemporary && removeLeftoverTemporary(folder.path(), written[0]);
    return started && keptWhileWritten && removedOnceKilled;
  }));
  EXPECT_TRUE(entriesOf(folder).empty());
}

}  // namespace
}  // namespace platform
