// The window as it opens on a car folder, against its layout table: every control's place,
// caption, hint, font, colours and state, the window's own frame, the tab order, the accelerators
// and the first focus.
#include <QHelpEvent>
#include <QListWidget>
#include <QScreen>
#include <QToolTip>

#include "paddock/window/main_window_layout.h"
#include "tests/paddock/window/window_fixture.h"
#include "tests/support/layout_checks.h"

namespace paddock {
namespace {

// Two inactive cars and one active car, none in both states, so the window opens without a
// conflict; the counts and row indexes in the tests rest on these files.
class LayoutTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    writeFiles({"a.cat", "b.cat", "c.car"});
    open();
  }

  const platform::FormLayout& layout = mainWindowLayout();
};

TEST_F(LayoutTest, EveryControlStandsAtItsPlaceWithItsCaptionHintAndState) {
  // Label6 and Label7 are named apart because their texts are counts taken from the folder: two
  // .cat files give "2 cars" and one .car file gives "1 cars", with no singular form.
  testing_support::expectControlsAsLaidOut(*form, layout, {"Label6", "Label7"});
  EXPECT_EQ(textOf(form->Label6), "2 cars");
  EXPECT_EQ(textOf(form->Label7), "1 cars");
  EXPECT_TRUE(form->Label2->text().startsWith("Version 2.2 Freeware"));
}

// Catches members bound to the wrong control, which checks by object name alone would not notice.
// Each control must also be a direct child of the window.
TEST_F(LayoutTest, EachMemberHoldsTheControlOfItsName) {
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
    EXPECT_EQ(member->parentWidget(), form.get()) << name;
  }
  // A row added to the table without an entry in the list above fails here, so the list can't fall
  // behind the layout.
  EXPECT_EQ(std::size(members), layout.rows.size());
}

// A text of 200 characters is far wider than the label; the geometry must not move, since car
// names of any length are shown there.
TEST_F(LayoutTest, TheSelectionLabelKeepsItsSizeWhateverItsText) {
  const QRect before = form->Label5->geometry();
  form->Label5->setText(QString(200, 'x'));
  EXPECT_EQ(form->Label5->geometry(), before);
}

TEST_F(LayoutTest, FontsAndColoursAreThoseOfTheTable) {
  testing_support::expectFontsAndColoursAsLaidOut(*form, layout);
  // Only a label with a colour of its own fills its background.
  EXPECT_NE(form->Label5->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(LayoutTest, TheWindowHasItsFixedSizeFrameCaptionAndPlace) {
  EXPECT_EQ(form->windowTitle(), layout.caption);
  EXPECT_EQ(form->size(), layout.clientSize);
  // Equal minimum and maximum sizes are what keep the user from resizing the window.
  EXPECT_EQ(form->minimumSize(), layout.clientSize);
  EXPECT_EQ(form->maximumSize(), layout.clientSize);
  Qt::WindowFlags flags = form->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // QRect::center() rounds to whole pixels, so a centred window can be one off: a screen 801 wide
  // has its centre at 400, while a frame 500 wide placed at 150 has its centre at 399. The
  // tolerance of 1 is for both axes together.
  QPoint offCentre = form->frameGeometry().center() - form->screen()->geometry().center();
  EXPECT_LE(offCentre.manhattanLength(), 1)
      << form->frameGeometry().x() << "," << form->frameGeometry().y();
}

TEST_F(LayoutTest, TabRunsThroughTheListsAndButtonsInTheTablesOrder) {
  testing_support::expectFocusInTableOrder(*form, layout);
}

TEST_F(LayoutTest, EachAcceleratorPressesTheFirstButtonInTabOrderThatCarriesIt) {
  testing_support::expectAcceleratorsPressTheFirstButtonThatCarriesThem(*form, layout);
}

TEST_F(LayoutTest, TheInactiveListHasTheFirstFocus) {
  EXPECT_EQ(QApplication::focusWidget(), form->FileListBox1);
  // Each Tab is sent to whichever widget has the focus at that moment, so the steps depend on each
  // other and their order matters.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->FileListBox2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->Button1);
}

TEST_F(LayoutTest, ListRowsAreThirteenPixelsHigh) {
  // Row 1 exists because the fixture wrote two .cat files, and row 0 of the other list is c.car.
  // An index without a row would give an empty rectangle and fail the height check.
  EXPECT_EQ(form->FileListBox1->visualRect(form->FileListBox1->model()->index(1, 0)).height(), 13);
  EXPECT_EQ(form->FileListBox2->visualRect(form->FileListBox2->model()->index(0, 0)).height(), 13);
  // ListBox1 is filled by hand, since opening the window on these files puts no set into review.
  form->ListBox1->addItem("x.car");
  form->ListBox1->addItem("y.car");
  EXPECT_EQ(form->ListBox1->visualItemRect(form->ListBox1->item(1)).height(), 13);
  EXPECT_EQ(form->ListBox1->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(form->FileListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
}

using IndicatorHintTest = WindowFixture;

TEST_F(IndicatorHintTest, TheIndicatorShowsItsHintWhileDisabled) {
  // Writes car0.car to car17.car, 18 active cars, before the window opens, so the indicator is
  // already showing when it is checked. The plain fixture is used because LayoutTest would have
  // opened the window on its own three files.
  for (int i = 0; i < 18; ++i) {
    folder.write("car" + std::to_string(i) + ".car");
  }
  open();
  ASSERT_TRUE(form->Label8->isVisible());
  ASSERT_FALSE(form->Label8->isEnabled());
  QPoint at(4, 8);
  // The help event needs the same point twice, in the label's coordinates and on the screen.
  // Sending it directly avoids waiting for the hover delay.
  QHelpEvent help(QEvent::ToolTip, at, form->Label8->mapToGlobal(at));
  QApplication::sendEvent(form->Label8, &help);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Viper can not handle more than 13 car!"));
  // The tool tip is shared by the whole application, so it is hidden before another test can find
  // it still up.
  QToolTip::hideText();
}

}  // namespace
}  // namespace paddock
