// Fitting captions to their controls: a font is condensed, never made smaller, and only as far
// as the widest text needs; a label shorter than its font's line grows upwards.
#include "platform/qt/text_fit.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "platform/qt/window_scaffold.h"
#include "tests/support/window_look.h"

namespace platform {
namespace {

using testing_support::roomOf;
using testing_support::widthIn;

// Measures texts in a widget's own font and compares them with the room the widget has, before and
// after fitTexts. Each test first sizes the control from a measured width, so the expectations
// hold whatever font the system puts in place of the one asked for. The fixture sets the label's
// font before any test sizes it, because both width and line height are taken from that font.
const QString kCaption = QStringLiteral("This patch only works with the version 1.2.3!");

// A skip in SetUp also keeps the test body from running. The window is declared before the label
// because it is the label's parent, and it deletes the label.
class TextFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::anyFontInstalled()) {
      GTEST_SKIP() << "no font is installed, so no text has a width";
    }
    label->setFont(layoutFont("Arial", 16, FontFace::Bold));
  }

  // A label of the width given, as high as its line.
  void sizeLabel(int width) { label->setGeometry(10, 40, width, lineHeight() + 4); }
  int lineHeight() const { return QFontMetrics(label->font()).height(); }

  QWidget window;
  QLabel* label = new QLabel(kCaption, &window);
};

// The label is exactly as wide as the longer text, so this also pins the limit: a text that just
// fills its room counts as fitting.
TEST_F(TextFitTest, TextsThatFitLeaveFontAndPlaceAlone) {
  sizeLabel(widthIn(*label, kCaption));
  const QFont before = label->font();
  const QRect place = label->geometry();
  fitTexts(*label, {kCaption, QStringLiteral("short")});
  EXPECT_EQ(label->font(), before);
  EXPECT_EQ(label->geometry(), place);
}

TEST_F(TextFitTest, TheWidestTextCondensesTheFontJustEnoughAndKeepsItsSize) {
  const QString wider = kCaption + QStringLiteral(" Really.");
  sizeLabel(widthIn(*label, kCaption));
  const QRect place = label->geometry();
  fitTexts(*label, {kCaption, wider});
  EXPECT_EQ(label->font().pixelSize(), 16);
  EXPECT_EQ(label->font().family(), QStringLiteral("Arial"));
  ASSERT_LT(label->font().stretch(), QFont::Unstretched);
  EXPECT_LE(widthIn(*label, wider), roomOf(*label));
  // One step of stretch more must already be too wide for the label, which proves the font was
  // condensed no further than needed.
  QLabel lessCondensed(wider);
  QFont font = label->font();
  font.setStretch(font.stretch() + 1);
  lessCondensed.setFont(font);
  EXPECT_GT(widthIn(lessCondensed, wider), roomOf(*label));
  EXPECT_EQ(label->geometry(), place);
}

TEST_F(TextFitTest, ALabelShorterThanItsLineGrowsUpwards) {
  label->setGeometry(10, 40, 600, 5);
  fitTexts(*label, {kCaption});
  EXPECT_EQ(label->geometry().bottom(), 44);
  EXPECT_EQ(label->height(), lineHeight());
  EXPECT_EQ(label->width(), 600);
}

TEST_F(TextFitTest, AButtonCaptionFitsWithinTheStyleMarginsLessItsAcceleratorMark) {
  QPushButton button(QStringLiteral("<<&Deactivate<<"), &window);
  button.setFont(layoutFont("MS Sans Serif", 16, FontFace::Bold));
  const QString shown = QStringLiteral("<<Deactivate<<");
  button.resize(100, 33);
  // The style decides how much of a button its caption may use, so the margins are measured at a
  // trial width and then added to the caption's width for an exact fit. Were the & counted as a
  // drawn character, the first fitTexts would condense the font.
  const int margins = button.width() - roomOf(button);
  button.resize(widthIn(button, shown) + margins, 33);
  const QFont before = button.font();
  fitTexts(button, {button.text()});
  EXPECT_EQ(button.font(), before);
  button.resize(button.width() - 10, 33);
  fitTexts(button, {button.text()});
  EXPECT_LT(button.font().stretch(), QFont::Unstretched);
  EXPECT_LE(widthIn(button, shown), roomOf(button));
  EXPECT_EQ(button.font().pixelSize(), 16);
}

}  // namespace
}  // namespace platform
