// The sibling tool buttons: the tool starts in the car folder, and a tool that cannot be
// started is warned about.
#include <ostream>

#include "tests/paddock/window/window_fixture.h"

namespace paddock {
namespace {

class ToolButtonTest : public WindowTest {
 protected:
  void writeRecordingTool(const std::string& name) {
    folder.write(name, "#!/bin/sh\n: > " + name + ".started\n");
    std::filesystem::permissions(folder / name, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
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
  EXPECT_TRUE(waitUntil([&] { return folder.exists(file + ".started"); }));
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
