// The window as it opens on a car folder: every control's place, caption, hint, font, colours
// and state, the window's own frame, the tab order and the first focus.
#include <QHelpEvent>
#include <QListWidget>
#include <QScreen>
#include <QToolTip>

#include "tests/paddock/window/window_fixture.h"
#include "tests/support/window_look.h"

namespace paddock {
namespace {

struct ControlCase {
  const char* name;
  QWidget* (*control)(TForm1&);
  QRect geometry;
  const char* caption;  // nullptr where the control has none
  const char* hint;
  bool shown;
  bool enabled;
};

#define CONTROL(member) #member, [](TForm1 & f) -> QWidget* { return f.member; }

const ControlCase kControls[] = {
    {CONTROL(Label1),
     {40, 8, 577, 25},
     "Paddock - the car management program for Viper Racing",
     "WAVE THE GREEN FLAG!!!",
     true,
     true},
    {CONTROL(Label2), {112, 32, 441, 17}, nullptr, "WAVE THE GREEN FLAG!!!", true, true},
    {CONTROL(Label6),
     {8, 48, 145, 25},
     "2 cars",
     "Number of cars available, but not activated",
     true,
     true},
    {CONTROL(Label3),
     {8, 72, 145, 25},
     "to activate",
     "Number of cars available, but not activated",
     true,
     true},
    {CONTROL(Label7),
     {504, 48, 145, 25},
     "1 cars",
     "Number of cars activated and available in the game",
     true,
     true},
    {CONTROL(Label4),
     {504, 72, 145, 25},
     "to deactivate",
     "Number of cars activated and available in the game",
     true,
     true},
    {CONTROL(Label5),
     {168, 72, 321, 21},
     "no car selected",
     "filename of last selected car",
     true,
     true},
    {CONTROL(Image1), {168, 96, 320, 240}, nullptr, "Click me for info!", true, true},
    {CONTROL(Label8),
     {496, 320, 9, 17},
     "",
     "Viper can not handle more than 13 car!",
     false,
     false},
    {CONTROL(FileListBox1),
     {8, 96, 145, 241},
     nullptr,
     "These cars don't show in the game's hacks screen!",
     true,
     true},
    {CONTROL(FileListBox2),
     {504, 96, 145, 241},
     nullptr,
     "These cars will show in the game's hacks screen",
     true,
     true},
    {CONTROL(Button1), {8, 392, 145, 33}, "&Exit", "ends the program", true, true},
    {CONTROL(Button2),
     {8, 344, 145, 33},
     ">>&Activate>>",
     "Activates the cars selected in the left box",
     true,
     true},
    {CONTROL(Button3),
     {504, 344, 145, 33},
     "<<&Deactivate<<",
     "Deactivates the cars selected in the right box",
     true,
     true},
    {CONTROL(Button4), {168, 344, 153, 33}, "&Load a set", "Loads a set of cars", true, true},
    {CONTROL(Button5),
     {344, 344, 145, 33},
     "&Save as set",
     "Saves the cars in the right box as loadable set",
     true,
     true},
    {CONTROL(ListBox1),
     {248, 96, 161, 201},
     nullptr,
     "these cars are contained in the set to load",
     false,
     false},
    {CONTROL(Button6),
     {168, 304, 153, 33},
     "&OK, load!",
     "activates the cars mentioned above",
     false,
     false},
    {CONTROL(Button7),
     {344, 304, 145, 33},
     "&Cancel",
     "cancels the loading of above set and returns to normal view",
     false,
     false},
    {CONTROL(Button8), {504, 392, 145, 33}, "Deacti&vate all", "Deactivates all cars", true, true},
    {CONTROL(Button9), {168, 392, 153, 33}, "&Rimwright", "Starts Rimwright", false, false},
    {CONTROL(Button10), {344, 392, 145, 33}, "&Lapsmith", "Starts Lapsmith", false, false},
};

class LayoutTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    writeFiles({"a.cat", "b.cat", "c.car"});
    open();
  }
};

TEST_F(LayoutTest, EveryControlHasItsPlaceCaptionHintAndState) {
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.name);
    QWidget* control = c.control(*form);
    EXPECT_EQ(control->parentWidget(), form.get());
    auto* asLabel = qobject_cast<QLabel*>(control);
    EXPECT_EQ(control->geometry(),
              asLabel ? testing_support::placeForLine(c.geometry, *asLabel) : c.geometry);
    EXPECT_EQ(control->toolTip(), QString::fromUtf8(c.hint));
    EXPECT_EQ(control->isVisible(), c.shown);
    EXPECT_EQ(control->isEnabled(), c.enabled);
    if (c.caption == nullptr) {
      continue;
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
      EXPECT_EQ(label->text(), QString::fromUtf8(c.caption));
    } else {
      EXPECT_EQ(qobject_cast<QPushButton*>(control)->text(), QString::fromUtf8(c.caption));
    }
  }
  EXPECT_TRUE(form->Label2->text().startsWith("Version 2.2 Freeware"));
}

TEST_F(LayoutTest, LabelsCentreTheirTextAndKeepTheirSize) {
  for (QLabel* label : {form->Label1, form->Label2, form->Label3, form->Label4, form->Label5,
                        form->Label6, form->Label7, form->Label8}) {
    SCOPED_TRACE(label->toolTip().toStdString());
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_FALSE(label->wordWrap());
  }
  form->Label5->setText(QString(200, 'x'));
  EXPECT_EQ(form->Label5->geometry(),
            testing_support::placeForLine({168, 72, 321, 21}, *form->Label5));
}

struct FontCase {
  const char* name;
  QWidget* (*control)(TForm1&);
  const char* family;
  int pixelSize;
  bool bold;
  bool italic;
};

const FontCase kFonts[] = {
    {CONTROL(Label1), "Arial", 21, true, true},
    {CONTROL(Label2), "MS Sans Serif", 11, false, false},
    {CONTROL(Label3), "MS Sans Serif", 16, true, false},
    {CONTROL(Label4), "MS Sans Serif", 16, true, false},
    {CONTROL(Label5), "MS Sans Serif", 16, true, false},
    {CONTROL(Label6), "MS Sans Serif", 16, true, false},
    {CONTROL(Label7), "MS Sans Serif", 16, true, false},
    {CONTROL(FileListBox1), "MS Sans Serif", 11, false, false},
    {CONTROL(FileListBox2), "MS Sans Serif", 11, false, false},
    {CONTROL(ListBox1), "MS Sans Serif", 11, false, false},
    {CONTROL(Button1), "MS Sans Serif", 16, true, false},
    {CONTROL(Button5), "MS Sans Serif", 16, true, false},
    {CONTROL(Button10), "MS Sans Serif", 16, true, false},
};

TEST_F(LayoutTest, FontsAreTheNamedFamiliesAtTheirPixelSizes) {
  for (const FontCase& c : kFonts) {
    SCOPED_TRACE(c.name);
    QFont font = c.control(*form)->font();
    EXPECT_EQ(font.family(), QString::fromLatin1(c.family));
    EXPECT_EQ(font.pixelSize(), c.pixelSize);
    EXPECT_EQ(font.bold(), c.bold);
    EXPECT_EQ(font.italic(), c.italic);
  }
  for (QPushButton* button : form->findChildren<QPushButton*>()) {
    EXPECT_EQ(button->font().pixelSize(), 16);
    EXPECT_TRUE(button->font().bold());
  }
}

TEST_F(LayoutTest, ColoursAreThoseOfTheTable) {
  const QColor red(255, 0, 0);
  const QColor green(0, 128, 0);
  EXPECT_EQ(form->Label1->palette().color(QPalette::Window), QColor(0, 255, 255));
  EXPECT_TRUE(form->Label1->autoFillBackground());
  EXPECT_EQ(form->Label1->palette().color(QPalette::WindowText), red);
  for (QLabel* label : {form->Label6, form->Label3}) {
    EXPECT_EQ(label->palette().color(QPalette::WindowText), green);
  }
  for (QLabel* label : {form->Label7, form->Label4}) {
    EXPECT_EQ(label->palette().color(QPalette::WindowText), red);
  }
  EXPECT_EQ(form->Label8->palette().color(QPalette::Disabled, QPalette::Window), red);
  EXPECT_TRUE(form->Label8->autoFillBackground());
  EXPECT_NE(form->Label5->palette().color(QPalette::Window), red);
}

TEST_F(LayoutTest, TheWindowHasItsFixedSizeFrameCaptionAndPlace) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Paddock - the car management program for Viper"));
  EXPECT_EQ(form->size(), QSize(656, 433));
  EXPECT_EQ(form->minimumSize(), QSize(656, 433));
  EXPECT_EQ(form->maximumSize(), QSize(656, 433));
  Qt::WindowFlags flags = form->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(form->font().family(), QStringLiteral("MS Sans Serif"));
  EXPECT_EQ(form->font().pixelSize(), 11);
  QPoint offCentre = form->frameGeometry().center() - form->screen()->geometry().center();
  EXPECT_LE(offCentre.manhattanLength(), 1)
      << form->frameGeometry().x() << "," << form->frameGeometry().y();
}

TEST_F(LayoutTest, TabOrderRunsFromTheListsThroughTheButtons) {
  std::vector<QWidget*> expected{
      form->FileListBox1, form->FileListBox2, form->Button1,  form->Button2, form->Button3,
      form->Button4,      form->Button5,      form->ListBox1, form->Button6, form->Button7,
      form->Button8,      form->Button9,      form->Button10};
  std::vector<QWidget*> chain;
  QWidget* widget = form->FileListBox1;
  do {
    if (std::find(expected.begin(), expected.end(), widget) != expected.end()) {
      chain.push_back(widget);
    }
    widget = widget->nextInFocusChain();
  } while (widget != form->FileListBox1 && chain.size() < 20);
  EXPECT_EQ(chain, expected);
}

TEST_F(LayoutTest, TheInactiveListHasTheFirstFocus) {
  EXPECT_EQ(QApplication::focusWidget(), form->FileListBox1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->FileListBox2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->Button1);
}

TEST_F(LayoutTest, ListRowsAreThirteenPixelsHigh) {
  EXPECT_EQ(form->FileListBox1->visualRect(form->FileListBox1->model()->index(1, 0)).height(), 13);
  EXPECT_EQ(form->FileListBox2->visualRect(form->FileListBox2->model()->index(0, 0)).height(), 13);
  form->ListBox1->addItem("x.car");
  form->ListBox1->addItem("y.car");
  EXPECT_EQ(form->ListBox1->visualItemRect(form->ListBox1->item(1)).height(), 13);
  EXPECT_EQ(form->ListBox1->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(form->FileListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST_F(WindowTest, TheIndicatorShowsItsHintWhileDisabled) {
  for (int i = 0; i < 18; ++i) {
    folder.write("car" + std::to_string(i) + ".car");
  }
  open();
  ASSERT_TRUE(form->Label8->isVisible());
  ASSERT_FALSE(form->Label8->isEnabled());
  QPoint at(4, 8);
  QHelpEvent help(QEvent::ToolTip, at, form->Label8->mapToGlobal(at));
  QApplication::sendEvent(form->Label8, &help);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Viper can not handle more than 13 car!"));
  QToolTip::hideText();
}

}  // namespace
}  // namespace paddock
