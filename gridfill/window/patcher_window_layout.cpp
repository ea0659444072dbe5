/*
 * Describes the window as a table of rows and turns that table into the controls of TForm1. The
 * constructor calls createControls, which fetches the layout, has the form built from it and then
 * takes the controls into the members. The layout itself is made on the first request and shared
 * from then on.
 */
#include "gridfill/window/patcher_window_layout.h"

#include <QLabel>
#include <QPushButton>

#include "gridfill/window/patcher_window.h"
#include "platform/qt/text_conversion.h"

namespace gridfill {
namespace {

using platform::ControlKind;
using platform::FontFace;
using platform::FormRow;
using platform::LayoutFontChoice;

const LayoutFontChoice kArialBold{"Arial", 16, FontFace::Bold};
const LayoutFontChoice kArialBoldItalic{"Arial", 16, FontFace::BoldItalic};

// A label's font, the window's unless one is given, fits the caption and the texts the window
// puts there later.
FormRow label(const char* name, QRect geometry, const char* caption, LayoutFontChoice font = {},
              QStringList laterTexts = {}) {
  // Fields not named here, such as the text colour, keep their defaults; a row that needs another
  // value has it set afterwards.
  return {.name = name,
          .kind = ControlKind::Label,
          .geometry = geometry,
          .caption = caption,
          .font = std::move(font),
          .laterTexts = std::move(laterTexts)};
}

FormRow button(const char* name, QRect geometry, const char* caption) {
  return {.name = name,
          .kind = ControlKind::Button,
          .geometry = geometry,
          .caption = caption,
          .font = kArialBold};
}

std::vector<FormRow> rows() {
  // Built apart from the list because label() takes no colour.
  FormRow notice =
      label("Label4", {40, 96, 473, 25},
            "This patch only works with the version 1.2.3 of Viper Racing!", kArialBold);
  notice.textColour = QColor(Qt::black);
  // Each rectangle is x, y, width and height: Button1 starts at 128 and is 33 high, so it ends at
  // 161, and Label5 follows at 168. The letter after an ampersand is the button's keyboard
  // shortcut. Label5 and Label6 start empty, so their later texts are listed for the font to fit.
  return {
      label("Label1", {216, 16, 121, 17}, "Gridfill", kArialBoldItalic),
      label("Label2", {168, 40, 217, 25}, "a patch for Viper Racing", kArialBoldItalic),
      label("Label3", {96, 64, 393, 25}, "to show more cars in the Options, Hacks screen",
            kArialBoldItalic),
      notice,
      button("Button1", {168, 128, 217, 33}, "&Check version!"),
      label("Label5", {32, 168, 489, 33}, "", kArialBold, {kCorrectVersionText, kWrongVersionText}),
      button("Button2", {168, 208, 217, 33}, "&Apply patch!"),
      label("Label6", {32, 248, 489, 33}, "", kArialBold, {kPatchedText}),
      button("Button3", {168, 296, 217, 33}, "E&xit"),
      label("Label7", {40, 336, 481, 17},
            "Gridfill is freeware by the Gridfill team. Contact: gridfill@example.org"),
  };
}

}  // namespace

const platform::FormLayout& patcherWindowLayout() {
  // A local static is initialised once, on the first call, so the returned reference stays valid
  // until the program ends.
  static const platform::FormLayout layout{
      {549, 382}, platform::toDisplay(kProgramTitle), {"MS Sans Serif", 11}, rows()};
  return layout;
}

void TForm1::createControls() {
  // The controls have to exist before they can be taken; the names below match those in rows().
  platform::buildForm(*this, patcherWindowLayout());
  TAKE_FORM_CONTROL(Label1);
  TAKE_FORM_CONTROL(Label2);
  TAKE_FORM_CONTROL(Label3);
  TAKE_FORM_CONTROL(Label4);
  TAKE_FORM_CONTROL(Button1);
  TAKE_FORM_CONTROL(Label5);
  TAKE_FORM_CONTROL(Button2);
  TAKE_FORM_CONTROL(Label6);
  TAKE_FORM_CONTROL(Button3);
  TAKE_FORM_CONTROL(Label7);
}

}  // namespace gridfill
