// The sibling tool buttons: the tool starts in the car folder, and a tool that cannot be
// started is warned about.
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

TEST_F(ToolButtonTest, RimwrightStartsInTheCarFolder) {
  writeRecordingTool("rimwright.exe");
  open();
  press(form->Button9);
  EXPECT_TRUE(waitUntil([&] { return folder.exists("rimwright.exe.started"); }));
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ToolButtonTest, LapsmithStartsInTheCarFolder) {
  writeRecordingTool("lapsmith.exe");
  open();
  press(form->Button10);
  EXPECT_TRUE(waitUntil([&] { return folder.exists("lapsmith.exe.started"); }));
  EXPECT_TRUE(boxes.boxes().empty());
}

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
