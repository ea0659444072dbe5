/*
 * Holds the main window's controls as one table and turns that table into the live widgets. The
 * helpers build single rows, rows() puts them in order, and mainWindowLayout() keeps the result
 * with the window's size, caption and font. createControls() has the form built from it and then
 * takes the controls into TForm1's members, so a row's name has to match its member.
 * buttonsInTabOrder() reads the same table back, which makes the order of the rows matter after
 * the window is built too.
 */
#include "paddock/window/main_window_layout.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "paddock/car_folder.h"
#include "paddock/car_sets.h"
#include "paddock/window/main_window.h"
#include "platform/qt/file_list_box.h"
#include "platform/qt/picture_view.h"
#include "platform/qt/text_conversion.h"

namespace paddock {
namespace {

using platform::ControlKind;
using platform::FontFace;
using platform::FormRow;
using platform::LayoutFontChoice;

// Green marks the inactive side's counts and red the active side's; red also serves the banner's
// text and the limit indicator.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kAqua(0, 255, 255);

const LayoutFontChoice kWindowFont{"MS Sans Serif", 11};
const LayoutFontChoice kBigBold{"MS Sans Serif", 16, FontFace::Bold};
const LayoutFontChoice kBanner{"Arial", 21, FontFace::BoldItalic};

const char kBannerHint[] = "WAVE THE GREEN FLAG!!!";
const char kVersionLine[] = "Version 2.2 Freeware - feedback welcome in the Viper Racing forums";
const char kInactiveHint[] = "Number of cars available, but not activated";
const char kActiveHint[] = "Number of cars activated and available in the game";

// A car name of the usual length, for the room the selection caption keeps for its longest
// texts.
const char kTypicalCarName[] = "Ghost Rider";

// The sample for the count labels: their captions start as a plain "Cars" and grow once a number
// is known, so a five-digit count stands in for a long one.
QStringList countTexts() {
  return {platform::toDisplay(CountCaption(99999))};
}

// The longer texts Label5 may have to show besides a car's name: the conflict between "Ghost
// Rider.cat" and "Ghost Rider.car", and the caption for a missing "Ghost Rider.car".
QStringList selectionTexts() {
  const std::string active = std::string(kTypicalCarName) + ".car";
  const std::string inactive = std::string(kTypicalCarName) + ".cat";
  return {platform::toDisplay(conflictCaption({inactive, active})),
          platform::toDisplay(missingCarCaption(active))};
}

// Fields not named here keep FormRow's defaults, and callers adjust the returned copy. Designated
// initializers must follow the order in which FormRow declares its fields.
FormRow label(const char* name, QRect geometry, const char* caption, const char* hint) {
  return {.name = name,
          .kind = ControlKind::Label,
          .geometry = geometry,
          .caption = caption,
          .hint = hint};
}

FormRow countLabel(const char* name, QRect geometry, const char* caption, const char* hint,
                   const QColor& colour) {
  FormRow row = label(name, geometry, caption, hint);
  row.font = kBigBold;
  row.textColour = colour;
  row.laterTexts = countTexts();
  return row;
}

// Pass false for a button that starts hidden, as the two set review buttons and the two sibling
// tools' buttons do.
FormRow button(const char* name, QRect geometry, const char* caption, const char* hint,
               bool offered = true) {
  return {.name = name,
          .kind = ControlKind::Button,
          .geometry = geometry,
          .caption = caption,
          .hint = hint,
          .font = kBigBold,
          .offered = offered};
}

// Geometries are x, y, width, height. Row order decides what covers what: Image1 spans y 96 to
// 336, so ListBox1 at 96 and Button6 and Button7 at 304 lie on top of it and must come later.
std::vector<FormRow> rows() {
  FormRow banner = label("Label1", {40, 8, 577, 25},
                         "Paddock - the car management program for Viper Racing", kBannerHint);
  banner.font = kBanner;
  banner.textColour = kRed;
  banner.background = kAqua;
  // The caption is spelled as kNoCarSelected, the value label5Text_ starts with; change both
  // together.
  FormRow selection =
      label("Label5", {168, 72, 321, 21}, "no car selected", "filename of last selected car");
  selection.font = kBigBold;
  selection.laterTexts = selectionTexts();
  // A narrow strip in the gap between the picture, which ends at x 488, and the active list, which
  // starts at 504. Its bottom, 320 + 17 = 337, lines up with the list's, 96 + 241.
  FormRow indicator =
      label("Label8", {496, 320, 9, 17}, "", "Viper can not handle more than 13 car!");
  indicator.background = kRed;
  indicator.offered = false;
  // Pictures and labels first: the lists and buttons lie over them where they touch.
  return {
      banner,
      label("Label2", {112, 32, 441, 17}, kVersionLine, kBannerHint),
      countLabel("Label6", {8, 48, 145, 25}, "Cars", kInactiveHint, kGreen),
      countLabel("Label3", {8, 72, 145, 25}, "to activate", kInactiveHint, kGreen),
      countLabel("Label7", {504, 48, 145, 25}, "Cars", kActiveHint, kRed),
      countLabel("Label4", {504, 72, 145, 25}, "to deactivate", kActiveHint, kRed),
      selection,
      {.name = "Image1",
       .kind = ControlKind::Picture,
       .geometry = {168, 96, 320, 240},
       .hint = "Click me for info!"},
      indicator,
      {.name = "FileListBox1",
       .kind = ControlKind::FileList,
       .geometry = {8, 96, 145, 241},
       .hint = "These cars don't show in the game's hacks screen!",
       .mask = std::string(maskFor(CarState::Inactive))},
      {.name = "FileListBox2",
       .kind = ControlKind::FileList,
       .geometry = {504, 96, 145, 241},
       .hint = "These cars will show in the game's hacks screen",
       .mask = std::string(maskFor(CarState::Active))},
      // Buttons in tab order, which is also the order an accelerator shared by two buttons picks
      // them in.
      button("Button1", {8, 392, 145, 33}, "&Exit", "ends the program"),
      button("Button2", {8, 344, 145, 33}, ">>&Activate>>",
             "Activates the cars selected in the left box"),
      button("Button3", {504, 344, 145, 33}, "<<&Deactivate<<",
             "Deactivates the cars selected in the right box"),
      button("Button4", {168, 344, 153, 33}, "&Load a set", "Loads a set of cars"),
      button("Button5", {344, 344, 145, 33}, "&Save as set",
             "Saves the cars in the right box as loadable set"),
      {.name = "ListBox1",
       .kind = ControlKind::List,
       .geometry = {248, 96, 161, 201},
       .hint = "these cars are contained in the set to load",
       .offered = false},
      button("Button6", {168, 304, 153, 33}, "&OK, load!", "activates the cars mentioned above",
             false),
      button("Button7", {344, 304, 145, 33}, "&Cancel",
             "cancels the loading of above set and returns to normal view", false),
      button("Button8", {504, 392, 145, 33}, "Deacti&vate all", "Deactivates all cars"),
      button("Button9", {168, 392, 153, 33}, "&Rimwright", "Starts Rimwright", false),
      button("Button10", {344, 392, 145, 33}, "&Lapsmith", "Starts Lapsmith", false),
  };
}

}  // namespace

const platform::FormLayout& mainWindowLayout() {
  // Built on the first call and shared by all later ones, so the reference stays valid. The size
  // leaves a small margin: the rightmost controls end at 504 + 145 = 649 of 656, the lowest at 392
  // + 33 = 425 of 433.
  static const platform::FormLayout layout{
      {656, 433}, platform::toDisplay(kWindowCaption), kWindowFont, rows()};
  return layout;
}

void TForm1::createControls() {
  // Has to come first: the lines below pick up controls that exist only once the form is built,
  // and the class gives their pointers no initial value.
  platform::buildForm(*this, mainWindowLayout(), CarFolder);
  TAKE_FORM_CONTROL(Label1);
  TAKE_FORM_CONTROL(Label2);
  TAKE_FORM_CONTROL(Label3);
  TAKE_FORM_CONTROL(Label4);
  TAKE_FORM_CONTROL(Label5);
  // Copied before any other text is fitted into Label5; taken later, it could hold a font already
  // changed for a long name.
  label5Font_ = Label5->font();
  TAKE_FORM_CONTROL(Label6);
  TAKE_FORM_CONTROL(Label7);
  TAKE_FORM_CONTROL(Label8);
  TAKE_FORM_CONTROL(Image1);
  TAKE_FORM_CONTROL(FileListBox1);
  TAKE_FORM_CONTROL(FileListBox2);
  TAKE_FORM_CONTROL(ListBox1);
  TAKE_FORM_CONTROL(Button1);
  TAKE_FORM_CONTROL(Button2);
  TAKE_FORM_CONTROL(Button3);
  TAKE_FORM_CONTROL(Button4);
  TAKE_FORM_CONTROL(Button5);
  TAKE_FORM_CONTROL(Button6);
  TAKE_FORM_CONTROL(Button7);
  TAKE_FORM_CONTROL(Button8);
  TAKE_FORM_CONTROL(Button9);
  TAKE_FORM_CONTROL(Button10);
  // Each button's events now reach TForm1::eventFilter before the button itself handles them.
  for (QPushButton* button : buttonsInTabOrder()) {
    button->installEventFilter(this);
  }
}

// Looks the buttons up by row name instead of through the members, so it needs only a built form.
// Hidden buttons are included. Alt+L shows why order counts: "Load a set" and "Lapsmith" share it,
// and Button4's row comes before Button10's.
std::vector<QPushButton*> TForm1::buttonsInTabOrder() const {
  std::vector<QPushButton*> buttons;
  for (const platform::FormRow& row : mainWindowLayout().rows) {
    if (row.kind == ControlKind::Button) {
      buttons.push_back(platform::formControl<QPushButton>(*this, row.name));
    }
  }
  return buttons;
}

}  // namespace paddock
