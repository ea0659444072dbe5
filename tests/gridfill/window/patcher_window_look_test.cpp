// The patcher's window as a player sees it on any desktop: every caption and result fits its
// control in the fonts the window really draws with, and the notice and the results keep their
// colours, readable, under a dark desktop theme.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "gridfill/window/patcher_window.h"
#include "tests/gridfill/game_file.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_look.h"

namespace gridfill {
namespace {

using testing_support::contrastOf;
using testing_support::DrawnColours;
using testing_support::drawnColours;
using testing_support::fitReport;
using testing_support::kReadableContrast;
using testing_support::lineHeightOf;
using testing_support::nearlyEqual;
using testing_support::roomOf;
using testing_support::shownCaption;
using testing_support::widthIn;

class PatcherLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so open() is not called and the
    // window pointer stays null.
    if (!testing_support::anyFontInstalled()) {
      GTEST_SKIP() << "no font is installed, so no text has a width or a colour to look at";
    }
  }

  // Built only now, so that a test can set up the desktop first.
  TForm1& open() {
    window = std::make_unique<TForm1>(game.path());
    window->show();
    window->activateWindow();
    // EXPECT rather than ASSERT, because the fatal assertions of gtest return without a value and
    // so cannot stand in a function that returns one.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return *window;
  }

  // Needs open() first, as the window pointer is null until then. The file is in place before the
  // click that makes the window look at it, and a second call puts new content under the same
  // name.
  void check(const std::string& gameBytes) {
    game.write("race.bin", gameBytes);
    QTest::mouseClick(window->Button1, Qt::LeftButton);
  }

  void expectEveryTextFits() {
    // Only direct children of the window are measured, labels for width and for the height of one
    // line, buttons for width alone.
    for (QLabel* label : window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      const int room = roomOf(*label);
      EXPECT_LE(widthIn(*label, label->text()), room) << fitReport(*label, label->text(), room);
      EXPECT_LE(lineHeightOf(*label), label->contentsRect().height())
          << "the line of \"" << label->text().toStdString() << "\" is cut at the bottom";
    }
    for (QPushButton* button : window->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
      // Qt does not draw the & that marks a button's accelerator, so the width is taken of the
      // caption as shown and not of the raw text.
      const QString caption = shownCaption(button->text());
      const int room = roomOf(*button);
      EXPECT_LE(widthIn(*button, caption), room) << fitReport(*button, caption, room);
    }
  }

  testing_support::TempFolder game;
  testing_support::RecordingMessageBoxes boxes;
  platform::ScopedBoxResponder responder{boxes};
  std::unique_ptr<TForm1> window;
};

TEST_F(PatcherLookTest, EveryCaptionAndResultFitsItsControl) {
  open();
  expectEveryTextFits();
  // The texts change as the window is used, so the fit is measured after each step. One byte too
  // many brings the wrong-version text. The right file must pass its check next, because that is
  // what enables Button2 for the patch click.
  check(testing_support::gameFileBytes(ExpectedSize + 1));
  ASSERT_EQ(window->Label5->text(), kWrongVersionText);
  expectEveryTextFits();
  check(testing_support::gameFileBytes());
  ASSERT_EQ(window->Label5->text(), kCorrectVersionText);
  QTest::mouseClick(window->Button2, Qt::LeftButton);
  ASSERT_EQ(window->Label6->text(), kPatchedText);
  expectEveryTextFits();
  EXPECT_TRUE(boxes.boxes().empty());
}

// Tests two separate things on the colours really drawn. Text in the wanted colour can still be
// lost against its background, and text that stands out well can have the wrong colour. The trace
// names the label in a failure, since several go through here.
void expectReadable(QLabel* label, const QColor& wanted) {
  SCOPED_TRACE(label->text().toStdString());
  const DrawnColours drawn = drawnColours(*label);
  EXPECT_GE(contrastOf(drawn.text, drawn.background), kReadableContrast)
      << testing::PrintToString(drawn);
  EXPECT_TRUE(nearlyEqual(drawn.text, wanted)) << testing::PrintToString(drawn);
}

TEST_F(PatcherLookTest, TheNoticeAndTheResultsStayReadableUnderADarkTheme) {
  // Has to stand before open(), which builds the window, so that the window is created under the
  // dark theme.
  testing_support::DarkDesktop dark;
  open();
  // Read from the opened window, so the titles and Label6 are held to whatever text colour the
  // theme gives. Label4 and Label5 are held to fixed colours instead: black, red for a wrong
  // version, green for a correct one.
  const QColor windowText = window->palette().color(QPalette::WindowText);
  for (QLabel* title : {window->Label1, window->Label2, window->Label3}) {
    expectReadable(title, windowText);
  }
  expectReadable(window->Label4, Qt::black);
  check(testing_support::gameFileBytes(ExpectedSize + 1));
  expectReadable(window->Label5, QColor(255, 0, 0));
  check(testing_support::gameFileBytes());
  expectReadable(window->Label5, QColor(0, 128, 0));
  QTest::mouseClick(window->Button2, Qt::LeftButton);
  expectReadable(window->Label6, windowText);
}

}  // namespace
}  // namespace gridfill
