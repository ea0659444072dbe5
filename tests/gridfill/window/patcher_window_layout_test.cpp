// The patcher's window as it opens, against its form written out here: every control's place,
// caption, font, colours and state, the window's own frame and place, the first focus, the tab
// order and the accelerators.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <optional>

#include "gridfill/window/patcher_window.h"
#include "tests/support/layout_checks.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/temp_folder.h"

namespace gridfill {
namespace {

using platform::ControlKind;
using testing_support::control;
using testing_support::Start;
using testing_support::WrittenLook;

// An empty optional, short enough to keep the looks below on one line each.
constexpr auto no = std::nullopt;
const WrittenLook kTitle{{"Arial", 16, true, true}, no, no};
const WrittenLook kBold{{"Arial", 16, true}, no, no};
// Black is written out here because it is a demand of its own: no is the absence of a colour, not
// a colour of value zero.
const WrittenLook kBlackBold{{"Arial", 16, true}, QColor(0, 0, 0), no};
// The empty font goes with the last check of FontsAndColours: Label7, the one control with this
// look, must have the window's own font.
const WrittenLook kPlain{{}, no, no};
constexpr ControlKind kLabel = ControlKind::Label;
constexpr ControlKind kButton = ControlKind::Button;

// The window's form, written out. No control has a hint; the credit line's text is the window's
// own.
const testing_support::WrittenForm kForm{
    "Gridfill",
    {549, 382},
    {"MS Sans Serif", 11},
    {
        // name, kind, left top width height, look, first state, tab order, caption, hint
        control("Label1", kLabel, {216, 16, 121, 17}, kTitle, Start::Offered, -1, "Gridfill", ""),
        control("Label2", kLabel, {168, 40, 217, 25}, kTitle, Start::Offered, -1,
                "a patch for Viper Racing", ""),
        control("Label3", kLabel, {96, 64, 393, 25}, kTitle, Start::Offered, -1,
                "to show more cars in the Options, Hacks screen", ""),
        control("Label4", kLabel, {40, 96, 473, 25}, kBlackBold, Start::Offered, -1,
                "This patch only works with the version 1.2.3 of Viper Racing!", ""),
        control("Button1", kButton, {168, 128, 217, 33}, kBold, Start::Offered, 0,
                "&Check version!", ""),
        control("Label5", kLabel, {32, 168, 489, 33}, kBold, Start::Offered, -1, "", ""),
        control("Button2", kButton, {168, 208, 217, 33}, kBold, Start::Disabled, 1, "&Apply patch!",
                ""),
        control("Label6", kLabel, {32, 248, 489, 33}, kBold, Start::Offered, -1, "", ""),
        control("Button3", kButton, {168, 296, 217, 33}, kBold, Start::Offered, 2, "E&xit", ""),
        control("Label7", kLabel, {40, 336, 481, 17}, kPlain, Start::Offered, -1, nullptr, ""),
    }};

// The test framework builds this fixture anew for each test, so a button pressed in one test
// cannot change the first state another one checks.
class PatcherLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.show();
    window.activateWindow();
    // Focus and key presses depend on the window being active, which the window system grants some
    // time after the request. A failure here ends the test before its body runs.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // The order of these members matters: the window takes the folder's path and the responder takes
  // the boxes, so each must exist first. Destruction runs backwards, so the window goes while its
  // folder and the responder are still there.
  testing_support::TempFolder game;
  testing_support::RecordingMessageBoxes boxes;
  platform::ScopedBoxResponder responder{boxes};
  TForm1 window{game.path()};
};

TEST_F(PatcherLayoutTest, ControlsStandWhereTheyBelong) {
  // Apply patch waits for a check to pass.
  testing_support::expectControlsAsWritten(window, kForm);
  // The form gives Label7 a null caption instead of a text, so here it need only show something.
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
    // A control nested in another widget would fail here even if its name were right.
    EXPECT_EQ(member->parentWidget(), &window) << name;
  }
  // Ties the list above to the form: a control added to kForm but not to members fails here
  // instead of going unchecked.
  EXPECT_EQ(std::size(members), kForm.controls.size());
}

TEST_F(PatcherLayoutTest, FontsAndColours) {
  testing_support::expectFontsAndColoursAsWritten(window, kForm);
  EXPECT_EQ(window.font(), window.Label7->font());
}

TEST_F(PatcherLayoutTest, FixedCentredWindowWithFocusOnCheck) {
  EXPECT_EQ(window.windowTitle(), kForm.caption);
  EXPECT_EQ(window.size(), kForm.clientSize);
  // Equal smallest and largest sizes are what keep the user from resizing the window.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // The frame is measured, title bar included, against the whole screen and not the part a task
  // bar leaves free. Centres are whole pixels, so halving odd sizes can shift each axis a little:
  // an offset of (1, 1) has length 2 and passes, (2, 1) has 3 and fails.
  QPoint offCentre = window.frameGeometry().center() - window.screen()->geometry().center();
  EXPECT_LE(offCentre.manhattanLength(), 2);
  // Qt reports a focus widget only for the active window, which SetUp has waited for.
  EXPECT_EQ(QApplication::focusWidget(), window.Button1);
}

TEST_F(PatcherLayoutTest, TabRunsThroughTheButtonsInTheirTabOrder) {
  testing_support::expectTabOrderAsWritten(window, kForm);
}

// C, A and X, each pressing its own button.
TEST_F(PatcherLayoutTest, EachAcceleratorPressesItsButton) {
  // The letters come from the & in the form's captions, so "E&xit" answers to X and not to E.
  testing_support::expectAcceleratorsPressTheFirstButtonThatCarriesThem(window, kForm);
}

}  // namespace
}  // namespace gridfill
