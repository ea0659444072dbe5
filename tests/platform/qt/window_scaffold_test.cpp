// What both windows are built on: the fixed frame, centring once within the screen's available
// area, the fixed light look under any desktop theme, the layout fonts and colours, Enter on a
// button, and handlers wired under the error-box guard.
#include "platform/qt/window_scaffold.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/qt/widget_message_boxes.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/window_look.h"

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

TEST(WindowScaffoldTest, LayoutFontsAskForStandInsDrawnToTheSameWidths) {
  EXPECT_EQ(layoutFont("Arial", 21, FontFace::BoldItalic).families(),
            (QStringList{"Arial", "Liberation Sans", "Arimo", "Nimbus Sans"}));
  EXPECT_EQ(layoutFont("MS Sans Serif", 11).families(),
            (QStringList{"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo",
                         "Nimbus Sans"}));
}

// A dark desktop theme reaches neither the window nor the controls made in it afterwards; a box
// of the window keeps the desktop's colours and is readable in them.
TEST(WindowScaffoldTest, TheLightLookHoldsUnderADarkTheme) {
  testing_support::DarkDesktop dark;
  QWidget window;
  useLightLook(window);
  auto* label = new QLabel(QStringLiteral("to activate"), &window);
  auto* list = new QListWidget(&window);
  const QPalette light = lightPalette();
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button,
                                   QPalette::ButtonText, QPalette::Base, QPalette::Text}) {
    EXPECT_EQ(label->palette().color(role), light.color(role)) << role;
    EXPECT_EQ(list->palette().color(role), light.color(role)) << role;
  }
  EXPECT_EQ(light.color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(light.color(QPalette::Base), QColor(Qt::white));
  EXPECT_GT(testing_support::relativeLuminance(light.color(QPalette::Window)), 0.8);
#ifndef Q_OS_WIN
  EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
#endif
  if (!testing_support::anyFontInstalled()) {
    return;  // no text is drawn to look at
  }
  window.resize(200, 100);
  label->setGeometry(10, 10, 150, 25);
  list->setGeometry(10, 40, 150, 50);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const testing_support::DrawnColours onWindow = testing_support::drawnColours(*label);
  EXPECT_EQ(onWindow.background, light.color(QPalette::Window));
  PlatformMessageBox box(makeBox(BoxKind::Warning, "Select at least one car first!"), &window);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  for (QLabel* text : box.findChildren<QLabel*>()) {
    if (text->text() == QStringLiteral("Select at least one car first!")) {
      const testing_support::DrawnColours drawn =
          testing_support::drawnColours(box, QRect(text->mapTo(&box, QPoint()), text->size()));
      EXPECT_GE(testing_support::letterContrast(drawn), testing_support::kReadableContrast)
          << testing::PrintToString(drawn);
    }
  }
}

// Windows presses the focused button on Enter; Qt only the default button of a dialog.
TEST(WindowScaffoldTest, EnterAndReturnPressTheFocusedButton) {
  QWidget window;
  auto* button = new QPushButton(QStringLiteral("&Exit"), &window);
  button->setAutoDefault(false);
  pressOnEnter(*button);
  QSignalSpy clicks(button, &QPushButton::clicked);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Return);
  QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_EQ(clicks.count(), 3);
  button->setEnabled(false);
  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_EQ(clicks.count(), 3);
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
