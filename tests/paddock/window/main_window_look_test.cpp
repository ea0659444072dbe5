// The window as a player sees it on any desktop: every caption fits its control in the fonts the
// window really draws with, no label paints over the letters of another, and the texts that carry
// meaning stay readable under a dark desktop theme.
#include "tests/paddock/window/window_fixture.h"
#include "tests/support/window_look.h"

namespace paddock {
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
using testing_support::textBoxOf;
using testing_support::widthIn;

class LookTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (!testing_support::anyFontInstalled()) {
      GTEST_SKIP() << "no font is installed, so no text has a width or a colour to look at";
    }
  }

  // Every label's text and every button's caption, shown at the moment or not, within the room
  // of its control; a label's line within its height too.
  void expectEveryTextFits() {
    for (QLabel* label : form->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      const int room = roomOf(*label);
      EXPECT_LE(widthIn(*label, label->text()), room) << fitReport(*label, label->text(), room);
      EXPECT_LE(lineHeightOf(*label), label->contentsRect().height())
          << "the line of \"" << label->text().toStdString() << "\" is cut at the bottom";
    }
    for (QPushButton* button : form->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
      const QString caption = shownCaption(button->text());
      const int room = roomOf(*button);
      EXPECT_LE(widthIn(*button, caption), room) << fitReport(*button, caption, room);
    }
  }
};

TEST_F(LookTest, EveryCaptionFitsItsControl) {
  writeFiles({"a.cat", "b.car"});
  open();
  expectEveryTextFits();
}

TEST_F(LookTest, TheConflictCaptionOfACarOfTheUsualNameLengthFits) {
  writeFiles({"Ghost Rider.cat", "Ghost Rider.car"});
  open();
  ASSERT_EQ(textOf(form->Label5), "PANIC!!! Ghost Rider.car on both sides!");
  expectEveryTextFits();
}

TEST_F(LookTest, TheMissingCarCaptionOfACarOfTheUsualNameLengthFits) {
  writeFiles({"a.cat"});
  open();
  testing_support::TempFolder sets;
  sets.write("race day.set", "Ghost Rider.car\r\n");
  dialogs.chooseNext(sets / "race day.set");
  press(form->Button4);
  ASSERT_EQ(textOf(form->Label5), "PANIC!!! Ghost Rider.car does not exist!");
  expectEveryTextFits();
}

// A later sibling is drawn over an earlier one; where it is opaque, it must stay clear of the
// earlier label's letters.
TEST_F(LookTest, NoControlPaintsOverTheLettersOfALabel) {
  writeFiles({"Ghost Rider.cat", "Ghost Rider.car"});
  open();  // the conflict gives the selection caption its red background
  const QObjectList& stack = form->children();
  for (qsizetype below = 0; below < stack.size(); ++below) {
    auto* label = qobject_cast<QLabel*>(stack[below]);
    if (label == nullptr || !label->isVisible() || label->text().isEmpty()) {
      continue;
    }
    const QRect letters = textBoxOf(*label);
    EXPECT_TRUE(label->geometry().contains(letters))
        << "\"" << label->text().toStdString() << "\" reaches beyond its label";
    for (qsizetype above = below + 1; above < stack.size(); ++above) {
      auto* over = qobject_cast<QWidget*>(stack[above]);
      if (over == nullptr || !over->isVisible()) {
        continue;
      }
      auto* overLabel = qobject_cast<QLabel*>(over);
      const bool opaque = overLabel == nullptr || overLabel->autoFillBackground();
      EXPECT_FALSE(opaque && over->geometry().intersects(letters))
          << over->toolTip().toStdString() << " covers letters of \"" << label->text().toStdString()
          << "\"";
    }
  }
}

struct ColourCase {
  const char* name;
  QLabel* (*label)(TForm1&);
  QColor text;  // invalid where the text is in the window's text colour
};

#define LABEL(member) #member, [](TForm1 & f) { return f.member; }

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);

const ColourCase kMeaningfulTexts[] = {
    {LABEL(Label1), kRed}, {LABEL(Label2), {}},   {LABEL(Label6), kGreen}, {LABEL(Label3), kGreen},
    {LABEL(Label7), kRed}, {LABEL(Label4), kRed}, {LABEL(Label5), {}},
};

void expectReadable(const DrawnColours& drawn, const QColor& wanted) {
  EXPECT_GE(testing_support::letterContrast(drawn), kReadableContrast)
      << testing::PrintToString(drawn);
  if (wanted.isValid()) {
    EXPECT_TRUE(nearlyEqual(drawn.text, wanted)) << testing::PrintToString(drawn);
  }
}

// An entry of a list as drawn on its base.
DrawnColours drawnEntry(TForm1& form, platform::FileListBox* list, int row) {
  const QRect entry = list->visualRect(list->model()->index(row, 0));
  return drawnColours(form, entry.translated(list->viewport()->mapTo(&form, QPoint())));
}

TEST_F(LookTest, TextsThatCarryMeaningStayReadableUnderADarkTheme) {
  testing_support::DarkDesktop dark;
  writeFiles({"a.cat", "b.cat", "x.car"});
  open();
  for (const ColourCase& c : kMeaningfulTexts) {
    SCOPED_TRACE(c.name);
    expectReadable(drawnColours(*c.label(*form)), c.text);
  }
  {
    SCOPED_TRACE("an entry of a list");
    const DrawnColours entry = drawnEntry(*form, form->FileListBox1, 1);
    EXPECT_GE(contrastOf(entry.strongest, entry.background), kReadableContrast)
        << testing::PrintToString(entry);
    EXPECT_EQ(entry.background, QColor(Qt::white));
  }
  // The alarm: the caption on red.
  writeFiles({"x.cat"});
  open();
  ASSERT_EQ(textOf(form->Label5), "PANIC!!! x.car on both sides!");
  const DrawnColours alarm = drawnColours(*form->Label5);
  expectReadable(alarm, {});
  EXPECT_EQ(alarm.background, kRed);
}

}  // namespace
}  // namespace paddock
