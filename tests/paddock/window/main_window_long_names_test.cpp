// Car names longer than the window has room for: the list shows an entry it cuts short in full as
// its tool tip, and the selection caption condenses and then elides the name in its middle, so
// that the start and the extension stay readable and nothing is cut at the edges.
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>

#include "tests/paddock/window/window_fixture.h"

namespace paddock {
namespace {

const std::string kShortName = "Lotus Elise 1999.cat";                      // 20 characters
const std::string kLongName = "Aston Martin DB7 Vantage Volante 1999.cat";  // 41
const std::string kVeryLongName =
    "Aston Martin DB7 Vantage Volante 1999 with the works team's livery, its spare wheels, "
    "a roof box and a trailer, too!.cat";  // 120

const char kListHint[] = "These cars don't show in the game's hacks screen!";
const char kCaptionHint[] = "filename of last selected car";

class LongNamesTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    writeFiles({kShortName, kLongName, kVeryLongName});
    open();
  }

  // The tool tip the inactive list shows with the mouse resting on the entry of that name.
  std::string toolTipOver(const std::string& name) {
    QWidget* viewport = form->FileListBox1->viewport();
    QPoint at = centreOf(form->FileListBox1, rowOf(form->FileListBox1, name));
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    std::string shown = QToolTip::isVisible() ? QToolTip::text().toStdString() : "";
    QToolTip::hideText();
    return shown;
  }

  int captionWidth() {
    return QFontMetrics(form->Label5->font()).horizontalAdvance(form->Label5->text());
  }
};

TEST_F(LongNamesTest, AnEntryCutShortShowsItsWholeNameAsItsToolTip) {
  ASSERT_EQ(kShortName.size(), 20u);
  ASSERT_EQ(kLongName.size(), 41u);
  ASSERT_EQ(kVeryLongName.size(), 120u);
  EXPECT_EQ(toolTipOver(kShortName), kListHint) << "a name that fits keeps the list's hint";
  EXPECT_EQ(toolTipOver(kLongName), kLongName);
  EXPECT_EQ(toolTipOver(kVeryLongName), kVeryLongName);
}

TEST_F(LongNamesTest, TheCaptionFitsEveryNameInItsRoomKeepingItsStartAndExtension) {
  const int room = form->Label5->contentsRect().width();
  for (const std::string& name : {kShortName, kLongName, kVeryLongName}) {
    SCOPED_TRACE(name);
    select(form->FileListBox1, {name});
    const std::string shown = textOf(form->Label5);
    EXPECT_LE(captionWidth(), room);
    EXPECT_EQ(shown.substr(0, 12), name.substr(0, 12));
    EXPECT_EQ(shown.substr(shown.size() - 4), ".cat");
    EXPECT_EQ(form->Label5->toolTip().toStdString(), kCaptionHint);
  }
  select(form->FileListBox1, {kVeryLongName});
  // The ellipsis as a UTF-16 unit: a narrow literal is compiled into code page 1252 on Windows.
  EXPECT_TRUE(form->Label5->text().contains(QChar(0x2026))) << "too long even condensed";
  select(form->FileListBox1, {kShortName});
  EXPECT_EQ(textOf(form->Label5), kShortName);
  EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().front();
}

}  // namespace
}  // namespace paddock
