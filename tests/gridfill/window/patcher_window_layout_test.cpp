// The patcher's window as it opens, against its layout table: every control's place, caption,
// font and colours, the window's own frame and place, the first focus, the tab order and the
// accelerators.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include "gridfill/window/patcher_window.h"
#include "gridfill/window/patcher_window_layout.h"
#include "tests/support/layout_checks.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/temp_folder.h"

namespace gridfill {
namespace {

class PatcherLayoutTest : public ::testing::Test {
 protected:
  // Focus and key events depend on an active window, so each test waits for activation here. A
  // fatal failure in SetUp keeps the test body from running, so focus is not checked on a window
  // that never became active.
  void SetUp() override {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // Members are built in this order and destroyed in reverse: the responder is in place before the
  // window exists and outlasts it, and the folder whose path the window was given goes last.
  testing_support::TempFolder game;
  testing_support::RecordingMessageBoxes boxes;
  platform::ScopedBoxResponder responder{boxes};
  TForm1 window{game.path()};
  const platform::FormLayout& layout = patcherWindowLayout();
};

TEST_F(PatcherLayoutTest, ControlsStandWhereTheyBelong) {
  // Apply patch waits for a check to pass.
  testing_support::expectControlsAsLaidOut(window, layout, {}, {"Button2"});
  EXPECT_FALSE(window.Button2->isEnabled());
  EXPECT_FALSE(window.Label7->text().isEmpty());
}

TEST_F(PatcherLayoutTest, EachMemberHoldsTheControlOfItsName) {
  const std::pair<const char*, QWidget*> members[] = {
      {"Label1", window.Label1},   {"Label2", window.Label2},   {"Label3", window.Label3},
      {"Label4", window.Label4},   {"Button1", window.Button1}, {"Label5", window.Label5},
      {"Button2", window.Button2}, {"Label6", window.Label6},   {"Button3", window.Button3},
      {"Label7", window.Label7},
  };
  for (const auto& [name, member] : members) {
    EXPECT_EQ(member->objectName(), QString::fromLatin1(name));
    EXPECT_EQ(member->parentWidget(), &window) << name;
  }
  // Closes the gap the loop leaves. A row added to the table but not to this list of 10 members
  // would pass the comparisons above, yet the counts would then differ.
  EXPECT_EQ(std::size(members), layout.rows.size());
}

TEST_F(PatcherLayoutTest, FontsAndColours) {
  testing_support::expectFontsAndColoursAsLaidOut(window, layout);
  EXPECT_EQ(window.font(), window.Label7->font());
}

TEST_F(PatcherLayoutTest, FixedCentredWindowWithFocusOnCheck) {
  EXPECT_EQ(window.windowTitle(), layout.caption);
  EXPECT_EQ(window.size(), layout.clientSize);
  // Equal minimum and maximum sizes are what stop a Qt window from being resized.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // The manhattan length adds the horizontal and vertical distances, so 1 pixel off each way
  // passes and 2 with 1 fails. The small allowance covers centres rounded to whole pixels.
  QPoint offCentre = window.frameGeometry().center() - window.screen()->geometry().center();
  EXPECT_LE(offCentre.manhattanLength(), 2);
  EXPECT_EQ(QApplication::focusWidget(), window.Button1);
}

TEST_F(PatcherLayoutTest, TabRunsThroughTheButtonsInTheTablesOrder) {
  testing_support::expectFocusInTableOrder(window, layout);
}

TEST_F(PatcherLayoutTest, EachAcceleratorPressesItsButton) {
  testing_support::expectAcceleratorsPressTheFirstButtonThatCarriesThem(window, layout);
}

}  // namespace
}  // namespace gridfill
