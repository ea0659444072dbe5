// The message boxes on screen: real QMessageBoxes with the platform's German captions and
// buttons, or, while a test has installed a responder, that responder instead. A start-up's
// preface (box_preface.h) comes before the first of them.
#pragma once

#include <QMessageBox>
#include <memory>

#include "platform/errors/message_boxes.h"
#include "platform/errors/scoped_responder.h"

class QWidget;

namespace platform {

class WidgetMessageBoxes : public MessageBoxes {
 public:
  explicit WidgetMessageBoxes(QWidget* owner = nullptr) : owner_(owner) {}
  BoxAnswer show(const Box& box) override;

 private:
  QWidget* owner_;
};

// The real box for a Box: caption, icon, text and buttons, Enter on OK or Yes, Esc on OK or
// No, and the close box of a confirmation answering neither. Run it with exec() and read the
// answer with answer().
class PlatformMessageBox : public QMessageBox {
 public:
  PlatformMessageBox(const Box& box, QWidget* parent);
  BoxAnswer answer() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QAbstractButton* okButton_ = nullptr;
  QAbstractButton* yesButton_ = nullptr;
  QAbstractButton* noButton_ = nullptr;
};

// While it lives, every box shown through WidgetMessageBoxes goes to its responder.
using ScopedBoxResponder = ScopedResponder<MessageBoxes>;

}  // namespace platform
