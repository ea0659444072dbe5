// The window as it opens on a car folder, against its form written out here: every control's
// place, caption, hint, font, colours and state, the window's own frame, the tab order, the
// accelerators and the first focus.
#include <QHelpEvent>
#include <QListWidget>
#include <QScreen>
#include <QToolTip>
#include <optional>

#include "tests/paddock/window/window_fixture.h"
#include "tests/support/layout_checks.h"

namespace paddock {
namespace {

using platform::ControlKind;
using testing_support::control;
using testing_support::Start;
using testing_support::WrittenFont;
using testing_support::WrittenLook;

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kAqua(0, 255, 255);
const WrittenFont kBigBold{"MS Sans Serif", 16, true};
// Stands for "no colour of its own" in the looks below, whose second value is the colour of the
// letters and whose third is the fill. So kBanner is red letters on aqua, while kRedFill sets a
// fill and leaves the letters' colour open.
constexpr auto no = std::nullopt;
const WrittenLook kPlain{{}, no, no};
const WrittenLook kBold{kBigBold, no, no};
const WrittenLook kBanner{{"Arial", 21, true, true}, kRed, kAqua};
const WrittenLook kGreenCount{kBigBold, kGreen, no};
const WrittenLook kRedCount{kBigBold, kRed, no};
const WrittenLook kRedFill{{}, no, kRed};
constexpr ControlKind kLabel = ControlKind::Label;
constexpr ControlKind kButton = ControlKind::Button;
constexpr ControlKind kFileList = ControlKind::FileList;

// Each hint serves two labels. Label1 and Label2 share this one, and a count shares its hint with
// the words under it, Label6 with Label3 and Label7 with Label4, so resting the mouse on either
// tells the player the same.
const char kFlag[] = "WAVE THE GREEN FLAG!!!";
const char kInactive[] = "Number of cars available, but not activated";
const char kActive[] = "Number of cars activated and available in the game";

// The window's form, written out: no sibling tool is in the car folder, so their buttons stay
// hidden. A null caption is one the start-up writes: the count captions and the version line.
const testing_support::WrittenForm kForm{
    "Paddock - the car management program for Viper",
    {656, 433},
    {"MS Sans Serif", 11},
    {
        // name, kind, left top width height, look, first state, tab order, caption, hint
        control("Label1", kLabel, {40, 8, 577, 25}, kBanner, Start::Offered, -1,
                "Paddock - the car management program for Viper Racing", kFlag),
        control("Label2", kLabel, {112, 32, 441, 17}, kPlain, Start::Offered, -1, nullptr, kFlag),
        control("Label6", kLabel, {8, 48, 145, 25}, kGreenCount, Start::Offered, -1, nullptr,
                kInactive),
        control("Label3", kLabel, {8, 72, 145, 25}, kGreenCount, Start::Offered, -1, "to activate",
                kInactive),
        control("Label7", kLabel, {504, 48, 145, 25}, kRedCount, Start::Offered, -1, nullptr,
                kActive),
        control("Label4", kLabel, {504, 72, 145, 25}, kRedCount, Start::Offered, -1,
                "to deactivate", kActive),
        control("Label5", kLabel, {168, 72, 321, 21}, kBold, Start::Offered, -1, "no car selected",
                "filename of last selected car"),
        control("Image1", ControlKind::Picture, {168, 96, 320, 240}, kPlain, Start::Offered, -1,
                nullptr, "Click me for info!"),
        control("Label8", kLabel, {496, 320, 9, 17}, kRedFill, Start::Hidden, -1, "",
                "Viper can not handle more than 13 car!"),
        control("FileListBox1", kFileList, {8, 96, 145, 241}, kPlain, Start::Offered, 0, "*.cat",
                "These cars don't show in the game's hacks screen!"),
        control("FileListBox2", kFileList, {504, 96, 145, 241}, kPlain, Start::Offered, 1, "*.car",
                "These cars will show in the game's hacks screen"),
        control("Button1", kButton, {8, 392, 145, 33}, kBold, Start::Offered, 2, "&Exit",
                "ends the program"),
        control("Button2", kButton, {8, 344, 145, 33}, kBold, Start::Offered, 3, ">>&Activate>>",
                "Activates the cars selected in the left box"),
        control("Button3", kButton, {504, 344, 145, 33}, kBold, Start::Offered, 4,
                "<<&Deactivate<<", "Deactivates the cars selected in the right box"),
        control("Button4", kButton, {168, 344, 153, 33}, kBold, Start::Offered, 5, "&Load a set",
                "Loads a set of cars"),
        control("Button5", kButton, {344, 344, 145, 33}, kBold, Start::Offered, 6, "&Save as set",
                "Saves the cars in the right box as loadable set"),
        control("ListBox1", ControlKind::List, {248, 96, 161, 201}, kPlain, Start::Hidden, 7,
                nullptr, "these cars are contained in the set to load"),
        control("Button6", kButton, {168, 304, 153, 33}, kBold, Start::Hidden, 8, "&OK, load!",
                "activates the cars mentioned above"),
        control("Button7", kButton, {344, 304, 145, 33}, kBold, Start::Hidden, 9, "&Cancel",
                "cancels the loading of above set and returns to normal view"),
        control("Button8", kButton, {504, 392, 145, 33}, kBold, Start::Offered, 10,
                "Deacti&vate all", "Deactivates all cars"),
        control("Button9", kButton, {168, 392, 153, 33}, kBold, Start::Hidden, 11, "&Rimwright",
                "Starts Rimwright"),
        control("Button10", kButton, {344, 392, 145, 33}, kBold, Start::Hidden, 12, "&Lapsmith",
                "Starts Lapsmith"),
    }};

// Opens the window on a small folder without conflicts, so that each test sees the start-up state
// kForm describes.
class LayoutTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // Two inactive cars and one active give the lists different counts, so mixed-up count captions
    // would show. The three stems differ because a car present as both .cat and .car would raise
    // the conflict alarm and lock the window. One active car also keeps the car-limit indicator
    // hidden, as kForm expects.
    writeFiles({"a.cat", "b.cat", "c.car"});
    open();
  }
};

TEST_F(LayoutTest, EveryControlStandsAtItsPlaceWithItsCaptionHintAndState) {
  testing_support::expectControlsAsWritten(*form, kForm);
  // kForm has null captions for the counts and the version line, so they are checked here against
  // the files SetUp wrote. The caption has no singular form: one car reads "1 cars".
  EXPECT_EQ(textOf(form->Label6), "2 cars");
  EXPECT_EQ(textOf(form->Label7), "1 cars");
  // Only the start of the version line is fixed here; what follows it may vary.
  EXPECT_TRUE(form->Label2->text().startsWith("Version 2.2 Freeware "));
}

TEST_F(LayoutTest, EachMemberHoldsTheControlOfItsName) {
  // Pairs each pointer of the form with the object name its control must carry. Two swapped
  // pointers of the same type would still compile, and tests reaching controls through them would
  // then look at the wrong one.
  const std::pair<const char*, QWidget*> members[] = {
      {"Label1", form->Label1},
      {"Label2", form->Label2},
      {"Label3", form->Label3},
      {"Label4", form->Label4},
      {"Label5", form->Label5},
      {"Label6", form->Label6},
      {"Label7", form->Label7},
      {"Label8", form->Label8},
      {"Image1", form->Image1},
      {"FileListBox1", form->FileListBox1},
      {"FileListBox2", form->FileListBox2},
      {"ListBox1", form->ListBox1},
      {"Button1", form->Button1},
      {"Button2", form->Button2},
      {"Button3", form->Button3},
      {"Button4", form->Button4},
      {"Button5", form->Button5},
      {"Button6", form->Button6},
      {"Button7", form->Button7},
      {"Button8", form->Button8},
      {"Button9", form->Button9},
      {"Button10", form->Button10},
  };
  for (const auto& [name, member] : members) {
    EXPECT_EQ(member->objectName(), QString::fromLatin1(name));
    // The form itself must be the parent, since a child's geometry is relative to its parent and
    // kForm gives places within the window.
    EXPECT_EQ(member->parentWidget(), form.get()) << name;
  }
  // Keeps the table complete: both sides hold 22 entries now, so a control added to kForm without
  // a row here fails.
  EXPECT_EQ(std::size(members), kForm.controls.size());
}

// Label5 spans x 168 to 488 and Label4 starts at 504, so a caption that grew with its text would
// soon run into its neighbour. The 200 letters are far more than its 321 pixels can hold.
TEST_F(LayoutTest, TheSelectionLabelKeepsItsSizeWhateverItsText) {
  const QRect before = form->Label5->geometry();
  form->Label5->setText(QString(200, 'x'));
  EXPECT_EQ(form->Label5->geometry(), before);
}

TEST_F(LayoutTest, FontsAndColoursAreThoseOfTheForm) {
  testing_support::expectFontsAndColoursAsWritten(*form, kForm);
  // Only a label with a colour of its own fills its background.
  EXPECT_NE(form->Label5->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(LayoutTest, TheWindowHasItsFixedSizeFrameCaptionAndPlace) {
  EXPECT_EQ(form->windowTitle(), kForm.caption);
  EXPECT_EQ(form->size(), kForm.clientSize);
  // Equal minimum and maximum sizes are what stop the player from resizing the window.
  EXPECT_EQ(form->minimumSize(), kForm.clientSize);
  EXPECT_EQ(form->maximumSize(), kForm.clientSize);
  Qt::WindowFlags flags = form->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // The frame is included on the window's side, and the other side is the whole screen, not just
  // the part a task bar leaves free. Centres are whole pixels, so an odd difference in size can
  // round by one; the limit allows one pixel in one direction, not one in both.
  QPoint offCentre = form->frameGeometry().center() - form->screen()->geometry().center();
  EXPECT_LE(offCentre.manhattanLength(), 1)
      << form->frameGeometry().x() << "," << form->frameGeometry().y();
}

TEST_F(LayoutTest, TabRunsThroughTheListsAndButtonsInTheirTabOrder) {
  testing_support::expectTabOrderAsWritten(*form, kForm);
}

// The case that matters is L, carried by "&Load a set" at tab position 5 and "&Lapsmith" at 12:
// Button4 has to win.
TEST_F(LayoutTest, EachAcceleratorPressesTheFirstButtonInTabOrderThatCarriesIt) {
  testing_support::expectAcceleratorsPressTheFirstButtonThatCarriesThem(*form, kForm);
}

TEST_F(LayoutTest, TheInactiveListHasTheFirstFocus) {
  EXPECT_EQ(QApplication::focusWidget(), form->FileListBox1);
  // The key goes to whichever widget has the focus at that moment, so each press starts where the
  // last one ended: positions 0, 1 and 2 of kForm.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->FileListBox2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->Button1);
}

TEST_F(LayoutTest, ListRowsAreThirteenPixelsHigh) {
  // Row 1 exists only because SetUp wrote two inactive cars. The active list has one entry, hence
  // row 0 below; an index past the end would give an empty rectangle.
  EXPECT_EQ(form->FileListBox1->visualRect(form->FileListBox1->model()->index(1, 0)).height(), 13);
  EXPECT_EQ(form->FileListBox2->visualRect(form->FileListBox2->model()->index(0, 0)).height(), 13);
  // The set's list holds nothing until a set is loaded, so it gets two entries by hand to have a
  // row to measure.
  form->ListBox1->addItem("x.car");
  form->ListBox1->addItem("y.car");
  EXPECT_EQ(form->ListBox1->visualItemRect(form->ListBox1->item(1)).height(), 13);
  EXPECT_EQ(form->ListBox1->selectionMode(), QAbstractItemView::SingleSelection);
  // Extended selection lets the player mark several cars with Ctrl or Shift and move them
  // together.
  EXPECT_EQ(form->FileListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
}

using IndicatorHintTest = WindowFixture;

TEST_F(IndicatorHintTest, TheIndicatorShowsItsHintWhileDisabled) {
  // Eighteen active cars, car0.car to car17.car, bring the indicator up. They must be in the
  // folder before the window opens, because its first read decides what it shows.
  for (int i = 0; i < 18; ++i) {
    folder.write("car" + std::to_string(i) + ".car");
  }
  open();
  ASSERT_TRUE(form->Label8->isVisible());
  // A precondition: with the label enabled, the rest would pass without showing anything about a
  // disabled one.
  ASSERT_FALSE(form->Label8->isEnabled());
  // The middle of the 9 by 17 pixel label.
  QPoint at(4, 8);
  QHelpEvent help(QEvent::ToolTip, at, form->Label8->mapToGlobal(at));
  // Sent directly, the event is handled before the call returns, so the test need not wait for the
  // mouse to rest.
  QApplication::sendEvent(form->Label8, &help);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Viper can not handle more than 13 car!"));
  // The tool tip belongs to the application rather than the form, so it is dismissed here instead
  // of being left to the next test.
  QToolTip::hideText();
}

}  // namespace
}  // namespace paddock
