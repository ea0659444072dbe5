// The sibling tool buttons: the tool starts in the car folder, and a tool that cannot be
// started is warned about.
#include <ostream>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include "platform/text/wide_names_win32.h"
#include "tests/support/stand_in_tool.h"
#endif

#include "tests/paddock/window/window_fixture.h"

namespace paddock {
namespace {

class ToolButtonTest : public WindowFixture {
 protected:
  // A tool that leaves a mark naming itself once started: a shell script on POSIX; on Windows
  // the stand-in Windows program, since a script would start only under Wine (which runs POSIX
  // programs as well) and never on Windows itself.
  void writeRecordingTool(const std::string& name) {
#ifdef _WIN32
    testing_support::installStandInTool(folder.path(), name);
#else
    folder.write(name, "#!/bin/sh\n: > " + name + ".started\n");
    std::filesystem::permissions(folder / name, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
#endif
  }

  bool toolStarted(const std::string& name) {
#ifdef _WIN32
    std::wstring started = testing_support::startedProgram(folder.path());
    return CompareStringOrdinal(started.c_str(), -1, platform::toWide(folder / name).c_str(), -1,
                                TRUE) == CSTR_EQUAL;
#else
    return waitUntil([&] { return folder.exists(name + ".started"); });
#endif
  }
};

struct ToolStart {
  const char* file;
  QPushButton* TForm1::*button;
};

void PrintTo(const ToolStart& tool, std::ostream* out) {
  *out << tool.file;
}

class ToolStartTest : public ToolButtonTest, public ::testing::WithParamInterface<ToolStart> {};

TEST_P(ToolStartTest, TheToolStartsInTheCarFolder) {
  const std::string file = GetParam().file;
  writeRecordingTool(file);
  open();
  press((*form).*GetParam().button);
  EXPECT_TRUE(toolStarted(file));
  EXPECT_TRUE(boxes.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolStartTest,
                         ::testing::Values(ToolStart{"rimwright.exe", &TForm1::Button9},
                                           ToolStart{"lapsmith.exe", &TForm1::Button10}));

TEST_F(ToolButtonTest, AToolThatCannotBeStartedIsWarnedAbout) {
  writeFiles({"rimwright.exe", "lapsmith.exe"});  // Windows programs, and no wine
  open();
  press(form->Button9);
  press(form->Button10);
  EXPECT_EQ(boxes.texts(), (Names{"Unable to run Rimwright!", "Unable to run Lapsmith!"}));
  EXPECT_EQ(boxes.boxes()[0].caption, "Warnung");
  EXPECT_TRUE(form->Button9->isEnabled());
  EXPECT_EQ(textOf(form->Label5), "no car selected");
}

TEST_F(ToolButtonTest, AToolRemovedAfterStartUpIsWarnedAbout) {
  writeRecordingTool("lapsmith.exe");
  open();
  std::filesystem::remove(folder / "lapsmith.exe");
  press(form->Button10);
  EXPECT_EQ(boxes.texts(), Names{"Unable to run Lapsmith!"});
}

}  // namespace
}  // namespace paddock
