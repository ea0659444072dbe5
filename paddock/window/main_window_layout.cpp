// The car manager's window as it is laid out: the size, fonts and colours, and the tables of
// labels and buttons with their places, captions and hints, in the order they lie and tab.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <array>

#include "paddock/car_sets.h"
#include "paddock/window/main_window.h"
#include "platform/qt/file_list_box.h"
#include "platform/qt/fixed_row_height_delegate.h"
#include "platform/qt/picture_view.h"
#include "platform/qt/text_conversion.h"
#include "platform/qt/text_fit.h"
#include "platform/qt/window_scaffold.h"

namespace paddock {
namespace {

constexpr int kClientWidth = 656;
constexpr int kClientHeight = 433;
constexpr int kListRowHeight = 13;
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kAqua(0, 255, 255);

QFont bigBoldFont() {
  return platform::layoutFont("MS Sans Serif", 16, platform::FontFace::Bold);
}

enum class LabelLook { Plain, Banner, InactiveCount, ActiveCount, Selection, Indicator };

struct LabelEntry {
  QLabel* TForm1::*member;
  QRect geometry;
  const char* caption;
  const char* hint;
  LabelLook look;
};

const char kVersionLine[] = "Version 2.2 Freeware - feedback welcome in the Viper Racing forums";
const char kInactiveHint[] = "Number of cars available, but not activated";
const char kActiveHint[] = "Number of cars activated and available in the game";

// In the order they lie on the window, the later over the earlier.
const std::array<LabelEntry, 8> kLabels{{
    {&TForm1::Label1,
     {40, 8, 577, 25},
     "Paddock - the car management program for Viper Racing",
     "WAVE THE GREEN FLAG!!!",
     LabelLook::Banner},
    {&TForm1::Label2, {112, 32, 441, 17}, kVersionLine, "WAVE THE GREEN FLAG!!!", LabelLook::Plain},
    {&TForm1::Label6, {8, 48, 145, 25}, "Cars", kInactiveHint, LabelLook::InactiveCount},
    {&TForm1::Label3, {8, 72, 145, 25}, "to activate", kInactiveHint, LabelLook::InactiveCount},
    {&TForm1::Label7, {504, 48, 145, 25}, "Cars", kActiveHint, LabelLook::ActiveCount},
    {&TForm1::Label4, {504, 72, 145, 25}, "to deactivate", kActiveHint, LabelLook::ActiveCount},
    {&TForm1::Label5,
     {168, 72, 321, 21},
     "no car selected",
     "filename of last selected car",
     LabelLook::Selection},
    {&TForm1::Label8,
     {496, 320, 9, 17},
     "",
     "Viper can not handle more than 13 car!",
     LabelLook::Indicator},
}};

struct ButtonEntry {
  QPushButton* TForm1::*member;
  QRect geometry;
  const char* caption;
  const char* hint;
  bool offered;  // shown and enabled from the start
};

// In tab order, which is also the order an accelerator shared by two buttons picks them in.
const std::array<ButtonEntry, 10> kButtons{{
    {&TForm1::Button1, {8, 392, 145, 33}, "&Exit", "ends the program", true},
    {&TForm1::Button2,
     {8, 344, 145, 33},
     ">>&Activate>>",
     "Activates the cars selected in the left box",
     true},
    {&TForm1::Button3,
     {504, 344, 145, 33},
     "<<&Deactivate<<",
     "Deactivates the cars selected in the right box",
     true},
    {&TForm1::Button4, {168, 344, 153, 33}, "&Load a set", "Loads a set of cars", true},
    {&TForm1::Button5,
     {344, 344, 145, 33},
     "&Save as set",
     "Saves the cars in the right box as loadable set",
     true},
    {&TForm1::Button6,
     {168, 304, 153, 33},
     "&OK, load!",
     "activates the cars mentioned above",
     false},
    {&TForm1::Button7,
     {344, 304, 145, 33},
     "&Cancel",
     "cancels the loading of above set and returns to normal view",
     false},
    {&TForm1::Button8, {504, 392, 145, 33}, "Deacti&vate all", "Deactivates all cars", true},
    {&TForm1::Button9, {168, 392, 153, 33}, "&Rimwright", "Starts Rimwright", false},
    {&TForm1::Button10, {344, 392, 145, 33}, "&Lapsmith", "Starts Lapsmith", false},
}};

// A car name of the usual length, for the room the selection caption keeps for its longest
// texts.
const char kTypicalCarName[] = "Ghost Rider";

QString shown(const std::string& text) {
  return platform::toDisplay(text);
}

// The texts the program puts in a label besides its caption, the longest it is laid out for.
QStringList textsLaidOutFor(LabelLook look) {
  const std::string active = std::string(kTypicalCarName) + ".car";
  const std::string inactive = std::string(kTypicalCarName) + ".cat";
  switch (look) {
    case LabelLook::InactiveCount:
    case LabelLook::ActiveCount:
      return {shown(CountCaption(99999))};
    case LabelLook::Selection:
      return {shown(conflictCaption({inactive, active})), shown(missingCarCaption(active))};
    case LabelLook::Plain:
    case LabelLook::Banner:
    case LabelLook::Indicator:
      break;
  }
  return {};
}

// Only a label with a colour of its own fills its background: an opaque label would paint over
// the letters of a neighbour it overlaps.
void applyLook(QLabel* label, LabelLook look) {
  switch (look) {
    case LabelLook::Plain:
      break;
    case LabelLook::Banner:
      label->setFont(platform::layoutFont("Arial", 21, platform::FontFace::BoldItalic));
      platform::fillBackground(*label, kAqua);
      platform::colourText(*label, kRed);
      break;
    case LabelLook::InactiveCount:
      label->setFont(bigBoldFont());
      platform::colourText(*label, kGreen);
      break;
    case LabelLook::ActiveCount:
      label->setFont(bigBoldFont());
      platform::colourText(*label, kRed);
      break;
    case LabelLook::Selection:
      label->setFont(bigBoldFont());
      break;
    case LabelLook::Indicator:
      platform::fillBackground(*label, kRed);
      label->setVisible(false);
      label->setEnabled(false);
      break;
  }
}

}  // namespace

// Pictures and labels first: the lists and buttons lie over them where they touch.
void TForm1::createControls() {
  platform::fixWindowFrame(*this, {kClientWidth, kClientHeight});
  platform::centreOnFirstShow(*this);
  platform::useClassicLook(*this);
  setWindowTitle(platform::toDisplay(kWindowCaption));
  setFont(platform::layoutFont("MS Sans Serif", 11));
  createLabels();
  label5Font_ = Label5->font();
  createLists();
  createButtons();
  orderTabs();
}

void TForm1::createLabels() {
  for (const LabelEntry& entry : kLabels) {
    if (entry.member == &TForm1::Label8) {
      Image1 = new platform::PictureView(this);
      Image1->setGeometry(168, 96, 320, 240);
      Image1->setToolTip(QStringLiteral("Click me for info!"));
    }
    auto* label = new QLabel(QString::fromUtf8(entry.caption), this);
    label->setGeometry(entry.geometry);
    label->setToolTip(QString::fromUtf8(entry.hint));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    applyLook(label, entry.look);
    platform::fitTexts(*label, QStringList{label->text()} + textsLaidOutFor(entry.look));
    this->*entry.member = label;
  }
}

void TForm1::createLists() {
  FileListBox1 = new platform::FileListBox(folder_, std::string(maskFor(CarState::Inactive)), this);
  FileListBox1->setGeometry(8, 96, 145, 241);
  FileListBox1->setToolTip(QStringLiteral("These cars don't show in the game's hacks screen!"));
  FileListBox2 = new platform::FileListBox(folder_, std::string(maskFor(CarState::Active)), this);
  FileListBox2->setGeometry(504, 96, 145, 241);
  FileListBox2->setToolTip(QStringLiteral("These cars will show in the game's hacks screen"));
}

void TForm1::createButtons() {
  for (const ButtonEntry& entry : kButtons) {
    if (entry.member == &TForm1::Button6) {
      ListBox1 = new QListWidget(this);
      ListBox1->setGeometry(248, 96, 161, 201);
      ListBox1->setToolTip(QStringLiteral("these cars are contained in the set to load"));
      ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
      ListBox1->setItemDelegate(new platform::FixedRowHeightDelegate(kListRowHeight, ListBox1));
      ListBox1->setUniformItemSizes(true);
      ListBox1->setVisible(false);
      ListBox1->setEnabled(false);
    }
    auto* button = new QPushButton(QString::fromUtf8(entry.caption), this);
    button->setGeometry(entry.geometry);
    button->setToolTip(QString::fromUtf8(entry.hint));
    button->setFont(bigBoldFont());
    button->setAutoDefault(false);
    platform::fitTexts(*button, {button->text()});
    platform::pressOnEnter(*button);
    offer(button, entry.offered);
    button->installEventFilter(this);
    this->*entry.member = button;
  }
}

void TForm1::orderTabs() {
  const std::array<QWidget*, 13> order{FileListBox1, FileListBox2, Button1,  Button2, Button3,
                                       Button4,      Button5,      ListBox1, Button6, Button7,
                                       Button8,      Button9,      Button10};
  for (std::size_t i = 1; i < order.size(); ++i) {
    setTabOrder(order[i - 1], order[i]);
  }
}

std::array<QPushButton*, 10> TForm1::buttonsInTabOrder() const {
  std::array<QPushButton*, 10> buttons{};
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    buttons[i] = this->*kButtons[i].member;
  }
  return buttons;
}

}  // namespace paddock
