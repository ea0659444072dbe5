#include "gridfill/window/patcher_window.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <utility>

#include "platform/qt/handler_guard.h"

namespace gridfill {
namespace {

const QColor kCorrectColour(0, 128, 0);
const QColor kWrongColour(255, 0, 0);

QFont windowFont() {
  QFont font("MS Sans Serif");
  font.setPixelSize(11);
  return font;
}

QFont arialBold() {
  QFont font("Arial");
  font.setPixelSize(16);
  font.setBold(true);
  return font;
}

QFont arialBoldItalic() {
  QFont font = arialBold();
  font.setItalic(true);
  return font;
}

void setTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

// A one-line label that centres its text and keeps its size whatever the text.
QLabel* makeLabel(QWidget* window, const QRect& geometry, const QString& caption) {
  auto* label = new QLabel(caption, window);
  label->setGeometry(geometry);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(false);
  return label;
}

QLabel* makeLabel(QWidget* window, const QRect& geometry, const QString& caption,
                  const QFont& font) {
  QLabel* label = makeLabel(window, geometry, caption);
  label->setFont(font);
  return label;
}

QPushButton* makeButton(QWidget* window, const QRect& geometry, const QString& caption) {
  auto* button = new QPushButton(caption, window);
  button->setGeometry(geometry);
  button->setFont(arialBold());
  // Enter and Esc belong to no button of this window.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

}  // namespace

TForm1::TForm1(std::string gameFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      gameFolder_(std::move(gameFolder)),
      boxes_(this) {
  setWindowTitle(kProgramTitle);
  setFixedSize(549, 382);
  setFont(windowFont());

  Label1 = makeLabel(this, {216, 16, 121, 17}, "Gridfill", arialBoldItalic());
  Label2 = makeLabel(this, {168, 40, 217, 25}, "a patch for Viper Racing", arialBoldItalic());
  Label3 = makeLabel(this, {96, 64, 393, 25}, "to show more cars in the Options, Hacks screen",
                     arialBoldItalic());
  Label4 = makeLabel(this, {40, 96, 473, 25},
                     "This patch only works with the version 1.2.3 of Viper Racing!", arialBold());
  setTextColour(Label4, Qt::black);
  Button1 = makeButton(this, {168, 128, 217, 33}, "&Check version!");
  Label5 = makeLabel(this, {32, 168, 489, 33}, "", arialBold());
  Button2 = makeButton(this, {168, 208, 217, 33}, "&Apply patch!");
  Label6 = makeLabel(this, {32, 248, 489, 33}, "", arialBold());
  Button3 = makeButton(this, {168, 296, 217, 33}, "E&xit");
  Label7 = makeLabel(this, {40, 336, 481, 17},
                     "Gridfill is freeware by the Gridfill team. Contact: gridfill@example.org");

  setTabOrder(Button1, Button2);
  setTabOrder(Button2, Button3);
  Button1->setFocus();

  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  FormCreate();
}

void TForm1::FormCreate() {
  // Patching is offered only once a check has found the supported version.
  Button2->setEnabled(false);
}

void TForm1::Button1Click() {
  platform::runGuarded(kProgramTitle, boxes_, [this] { showVersion(CheckVersion(gameFolder_)); });
}

void TForm1::Button2Click() {
  platform::runGuarded(kProgramTitle, boxes_, [this] {
    ApplyPatch(gameFolder_);
    Label6->setText("Congratulations! Race.bin successfully patched!");
  });
}

void TForm1::Button3Click() {
  close();
}

void TForm1::showVersion(VersionCheckResult result) {
  switch (result) {
    case VersionCheckResult::FileAbsent:
      return;
    case VersionCheckResult::CorrectVersion:
      setTextColour(Label5, kCorrectColour);
      Label5->setText("Correct version of race.bin! Click Apply patch!");
      Button2->setEnabled(true);
      return;
    case VersionCheckResult::WrongVersion:
      setTextColour(Label5, kWrongColour);
      Label5->setText("Wrong version of race.bin! Aborting! Click Exit!");
      // An earlier pass must not leave the patch on offer for a file that no longer fits.
      Button2->setEnabled(false);
      return;
  }
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous() && screen() != nullptr) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen()->geometry().center());
    move(frame.topLeft());
  }
}

}  // namespace gridfill
