// What both windows are built on: the fixed frame, centring once within the screen's available
// area, the layout fonts and colours, and handlers wired under the error-box guard.
#include "platform/qt/window_scaffold.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/recording_message_boxes.h"

namespace platform {
namespace {

using testing_support::RecordingMessageBoxes;

QRect availableArea(const QWidget& window) {
  return window.screen()->availableGeometry();
}

TEST(WindowScaffoldTest, TheFrameIsFixedWithSystemMenuAndMinimiseBoxOnly) {
  QWidget window;
  fixWindowFrame(window, {300, 200});
  EXPECT_EQ(window.size(), QSize(300, 200));
  EXPECT_EQ(window.minimumSize(), QSize(300, 200));
  EXPECT_EQ(window.maximumSize(), QSize(300, 200));
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::Window));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST(WindowScaffoldTest, AWindowIsCentredInTheAvailableArea) {
  QWidget window;
  fixWindowFrame(window, {300, 200});
  window.move(0, 0);
  centreOnScreen(window);
  const QPoint offCentre = window.frameGeometry().center() - availableArea(window).center();
  EXPECT_LE(offCentre.manhattanLength(), 1) << window.x() << "," << window.y();
}

// Centred, its caption would lie above the screen, out of reach of the mouse.
TEST(WindowScaffoldTest, AWindowLargerThanTheAvailableAreaKeepsItsTopLeftCornerInIt) {
  QWidget window;
  const QRect available = availableArea(window);
  fixWindowFrame(window, available.size() + QSize(200, 100));
  centreOnScreen(window);
  EXPECT_EQ(window.frameGeometry().topLeft(), available.topLeft());
}

// A window the user moved stays where it was put when it is shown again.
TEST(WindowScaffoldTest, CentringHappensAtTheFirstShowOnly) {
  QWidget window;
  fixWindowFrame(window, {300, 200});
  centreOnFirstShow(window);
  window.move(0, 0);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint offCentre = window.frameGeometry().center() - availableArea(window).center();
  EXPECT_LE(offCentre.manhattanLength(), 1);

  const QPoint placed = availableArea(window).topLeft() + QPoint(10, 20);
  window.move(placed);
  window.hide();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.pos(), placed);
}

TEST(WindowScaffoldTest, LayoutFontsAreSizedInPixelsInEachFace) {
  struct Case {
    FontFace face;
    bool bold;
    bool italic;
  };
  for (const Case& c :
       {Case{FontFace::Regular, false, false}, Case{FontFace::Bold, true, false},
        Case{FontFace::Italic, false, true}, Case{FontFace::BoldItalic, true, true}}) {
    const QFont font = layoutFont("Arial", 16, c.face);
    EXPECT_EQ(font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_EQ(font.bold(), c.bold) << static_cast<int>(c.face);
    EXPECT_EQ(font.italic(), c.italic) << static_cast<int>(c.face);
  }
}

// A disabled control keeps its colours: the car-limit indicator is a disabled red label.
TEST(WindowScaffoldTest, ColoursHoldInEveryStateAndTheBackgroundIsFilled) {
  QWidget control;
  const QColor red(255, 0, 0);
  const QColor aqua(0, 255, 255);
  colourText(control, red);
  fillBackground(control, aqua);
  EXPECT_TRUE(control.autoFillBackground());
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    EXPECT_EQ(control.palette().color(group, QPalette::WindowText), red) << group;
    EXPECT_EQ(control.palette().color(group, QPalette::Window), aqua) << group;
  }
}

class Handlers : public QWidget {
 public:
  void fail() {
    ++runs;
    throw std::runtime_error("broken");
  }
  int runs = 0;
};

// A failing handler shows the error box under the program's title and ends there; the next
// click runs it again.
TEST(WindowScaffoldTest, AWiredHandlerRunsUnderTheGuard) {
  RecordingMessageBoxes boxes;
  Handlers window;
  QPushButton button(&window);
  wire(HandlerGuard("Gridfill", boxes), &button, &QPushButton::clicked, &window, &Handlers::fail);
  button.click();
  button.click();
  EXPECT_EQ(window.runs, 2);
  ASSERT_EQ(boxes.texts(), (std::vector<std::string>{"broken.", "broken."}));
  EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error);
  EXPECT_EQ(boxes.boxes()[0].caption, "Gridfill");
}

}  // namespace
}  // namespace platform
