// Names cross the Windows API in UTF-16 while the programs keep them in the ANSI code page.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/errors/program_error.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/index/folder_index.h"
#include "platform/text/wide_names_win32.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using Names = std::vector<std::string>;
using testing_support::TempFolder;

class AnsiNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (GetACP() != 1252) {
      GTEST_SKIP() << "the names are written in code page 1252";
    }
  }

  // Creates a file under a name given in UTF-16, as another program could.
  void writeWide(const std::wstring& name, std::string_view bytes) {
    HANDLE file = CreateFileW((toWide(folder.path()) + L"\\" + name).c_str(), GENERIC_WRITE, 0,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }

  TempFolder folder;
};

TEST_F(AnsiNamesTest, ANameIsTheSameFileInBothForms) {
  writeWide(L"\u00C4rger.car", "car");  // Ärger
  FolderIndex index(folder.path());
  EXPECT_EQ(index.list("*.car"), Names{"\xC4rger.car"});
  EXPECT_EQ(index.find("\xE4RGER.CAR")->name, "\xC4rger.car");
  EXPECT_TRUE(fileExists(folder.path(), "\xE4rger.CAR"));
  File file = File::open(folder.path(), "\xE4rger.car", File::Access::Read);
  char bytes[3];
  file.readExact(bytes, 3);
  EXPECT_EQ(std::string(bytes, 3), "car");
}

TEST_F(AnsiNamesTest, ANameTheCodePageCannotHoldNeverLeadsToAnotherFile) {
  folder.write("a.cat", "plain a");
  writeWide(L"\u0101.cat", "a with macron");  // ā, which a best fit would make an "a"
  FolderIndex index(folder.path());
  EXPECT_EQ(index.list("*.cat"), (Names{"?.cat", "a.cat"}));
  EXPECT_THROW(File::open(folder.path(), "?.cat", File::Access::Read), ProgramError);
  EXPECT_FALSE(index.renameFile("?.cat", "?.car"));
  EXPECT_EQ(folder.read("a.cat"), "plain a");
  EXPECT_EQ(index.list("*.car"), Names{});
}

}  // namespace
}  // namespace platform
