// The patcher's window as it is laid out: its size, fonts, and the labels and buttons from top
// to bottom with their places and captions.
#include <QFont>
#include <QLabel>
#include <QPushButton>

#include "gridfill/window/patcher_window.h"
#include "platform/qt/text_conversion.h"
#include "platform/qt/text_fit.h"
#include "platform/qt/window_scaffold.h"

namespace gridfill {
namespace {

QFont arialBold() {
  return platform::layoutFont("Arial", 16, platform::FontFace::Bold);
}

QFont arialBoldItalic() {
  return platform::layoutFont("Arial", 16, platform::FontFace::BoldItalic);
}

// A one-line label that centres its text and keeps its size whatever the text. Its font, the
// window's unless one is given, fits the caption and the texts the window puts there later.
QLabel* makeLabel(QWidget* window, const QRect& geometry, const QString& caption,
                  const QFont* font = nullptr, const QStringList& laterTexts = {}) {
  auto* label = new QLabel(caption, window);
  label->setGeometry(geometry);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(false);
  if (font != nullptr) {
    label->setFont(*font);
  }
  platform::fitTexts(*label, QStringList{caption} + laterTexts);
  return label;
}

QPushButton* makeButton(QWidget* window, const QRect& geometry, const QString& caption) {
  auto* button = new QPushButton(caption, window);
  button->setGeometry(geometry);
  button->setFont(arialBold());
  // No button is the window's default or cancel button; Enter presses the focused one.
  button->setAutoDefault(false);
  button->setDefault(false);
  platform::pressOnEnter(*button);
  platform::fitTexts(*button, {caption});
  return button;
}

}  // namespace

void TForm1::createControls() {
  platform::fixWindowFrame(*this, {549, 382});
  platform::centreOnFirstShow(*this);
  platform::useClassicLook(*this);
  setWindowTitle(platform::toDisplay(kProgramTitle));
  setFont(platform::layoutFont("MS Sans Serif", 11));

  const QFont title = arialBoldItalic();
  const QFont bold = arialBold();
  Label1 = makeLabel(this, {216, 16, 121, 17}, "Gridfill", &title);
  Label2 = makeLabel(this, {168, 40, 217, 25}, "a patch for Viper Racing", &title);
  Label3 =
      makeLabel(this, {96, 64, 393, 25}, "to show more cars in the Options, Hacks screen", &title);
  Label4 = makeLabel(this, {40, 96, 473, 25},
                     "This patch only works with the version 1.2.3 of Viper Racing!", &bold);
  platform::colourText(*Label4, Qt::black);
  Button1 = makeButton(this, {168, 128, 217, 33}, "&Check version!");
  Label5 = makeLabel(this, {32, 168, 489, 33}, "", &bold, {kCorrectVersionText, kWrongVersionText});
  Button2 = makeButton(this, {168, 208, 217, 33}, "&Apply patch!");
  Label6 = makeLabel(this, {32, 248, 489, 33}, "", &bold, {kPatchedText});
  Button3 = makeButton(this, {168, 296, 217, 33}, "E&xit");
  Label7 = makeLabel(this, {40, 336, 481, 17},
                     "Gridfill is freeware by the Gridfill team. Contact: gridfill@example.org");

  setTabOrder(Button1, Button2);
  setTabOrder(Button2, Button3);
}

}  // namespace gridfill
