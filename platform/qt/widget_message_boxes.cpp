#include "platform/qt/widget_message_boxes.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "platform/qt/box_preface.h"
#include "platform/qt/text_conversion.h"

namespace platform {
namespace {

QMessageBox::Icon iconFor(BoxKind kind) {
  switch (kind) {
    case BoxKind::Warning:
      return QMessageBox::Warning;
    case BoxKind::Information:
      return QMessageBox::Information;
    case BoxKind::Confirmation:
      return QMessageBox::Question;
    case BoxKind::Error:
      break;
  }
  return QMessageBox::Critical;
}

}  // namespace

PlatformMessageBox::PlatformMessageBox(const Box& box, QWidget* parent) : QMessageBox(parent) {
  setIcon(iconFor(box.kind));
  setWindowTitle(toDisplay(box.caption));
  setText(toDisplay(box.text));
  // Keeps Qt from guessing the format, so a text that looks like HTML is shown literally.
  setTextFormat(Qt::PlainText);
  if (box.kind == BoxKind::Confirmation) {
    yesButton_ = addButton(toDisplay(box.buttons.at(0)), QMessageBox::YesRole);
    noButton_ = addButton(toDisplay(box.buttons.at(1)), QMessageBox::NoRole);
    setDefaultButton(static_cast<QPushButton*>(yesButton_));
  } else {
    okButton_ = addButton(toDisplay(box.buttons.at(0)), QMessageBox::AcceptRole);
    setDefaultButton(static_cast<QPushButton*>(okButton_));
    setEscapeButton(okButton_);
  }
}

BoxAnswer PlatformMessageBox::answer() const {
  QAbstractButton* pressed = clickedButton();
  // With a single button there is one answer, however the box was closed.
  if (okButton_ != nullptr) {
    return BoxAnswer::Ok;
  }
  if (pressed == nullptr) {
    return BoxAnswer::Closed;
  }
  return pressed == yesButton_ ? BoxAnswer::Yes : BoxAnswer::No;
}

void PlatformMessageBox::closeEvent(QCloseEvent* event) {
  if (okButton_ != nullptr) {
    QMessageBox::closeEvent(event);
    return;
  }
  // The close box of a confirmation presses neither Yes nor No; QMessageBox would take it for
  // its Esc button, No.
  event->accept();
  // Ends exec() with no button clicked, which answer() reports as Closed.
  done(QDialog::Rejected);
}

void PlatformMessageBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && noButton_ != nullptr) {
    // A real click makes No the clicked button, so answer() returns No and not Closed.
    noButton_->click();
    return;
  }
  QMessageBox::keyPressEvent(event);
}

BoxAnswer WidgetMessageBoxes::show(const Box& box) {
  BoxPreface::runPending();
  if (MessageBoxes* responder = ScopedBoxResponder::current()) {
    return responder->show(box);
  }
  PlatformMessageBox dialog(box, owner_);
  dialog.exec();
  return dialog.answer();
}

}  // namespace platform
