/*
 * Connects the three buttons to the version check, the patch and closing, and shows each outcome
 * in a label. Start-up switches Button2 off, and showVersion switches it on only for the supported
 * version, so a check has to come before a patch.
 */
#include "gridfill/window/patcher_window.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "platform/qt/window_scaffold.h"

namespace gridfill {
namespace {

const QColor kCorrectColour(0, 128, 0);
const QColor kWrongColour(255, 0, 0);

}  // namespace

TForm1::TForm1(std::string gameFolder, QWidget* parent)
    : TForm1(std::move(gameFolder), platform::StartUp::AsBuilt, parent) {}

TForm1::TForm1(std::string gameFolder, platform::StartUp when, QWidget* parent)
    : QWidget(parent), gameFolder_(std::move(gameFolder)), boxes_(this) {
  // Comes first because it sets the control pointers that the focus and the wiring below use.
  createControls();
  Button1->setFocus();

  platform::wire(guard_, Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  platform::wire(guard_, Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  platform::wire(guard_, Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  if (when == platform::StartUp::AsBuilt) {
    startUp();
  }
}

void TForm1::startUp() {
  // The flag is set before FormCreate runs, so a later call cannot switch Button2 off again after
  // a check.
  if (!std::exchange(started_, true)) {
    FormCreate();
  }
}

void TForm1::FormCreate() {
  // Patching is offered only once a check has found the supported version.
  Button2->setEnabled(false);
}

void TForm1::Button1Click() {
  showVersion(CheckVersion(gameFolder_));
}

void TForm1::Button2Click() {
  // A failure leaves by an exception, so the success text below appears only when every step of
  // the patch went through.
  ApplyPatch(gameFolder_);
  Label6->setText(kPatchedText);
}

void TForm1::Button3Click() {
  close();
}

void TForm1::showVersion(VersionCheckResult result) {
  switch (result) {
    // Without a file there is no verdict: Label5 and Button2 keep their state.
    case VersionCheckResult::FileAbsent:
      return;
    case VersionCheckResult::CorrectVersion:
      platform::colourText(*Label5, kCorrectColour);
      Label5->setText(kCorrectVersionText);
      Button2->setEnabled(true);
      return;
    case VersionCheckResult::WrongVersion:
      platform::colourText(*Label5, kWrongColour);
      Label5->setText(kWrongVersionText);
      // An earlier pass must not leave the patch on offer for a file that no longer fits.
      Button2->setEnabled(false);
      return;
  }
}

}  // namespace gridfill
