// A last resort for tests that show a real modal box or dialog and answer it from a timer: if
// the answer failed to close it, the fallback closes every modal widget still up, so the test
// fails instead of hanging the run, and says that it had to.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

namespace testing_support {

class ModalFallback {
 public:
  // Long enough that a sound answer, given on the next turn of the event loop, always wins.
  explicit ModalFallback(int milliseconds = 5000) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      fired_ = true;
      closeEveryModalWidget();
    });
    timer_.start(milliseconds);
  }

  // Leaving the scope stops the timer, so that it can never fire into a later test.
  ~ModalFallback() = default;
  ModalFallback(const ModalFallback&) = delete;
  ModalFallback& operator=(const ModalFallback&) = delete;

  // Whether something was still up when the time ran out.
  bool fired() const { return fired_; }

 private:
  // From the innermost out: a question a dialog asked stands above the dialog.
  static void closeEveryModalWidget() {
    QWidget* closed = nullptr;
    while (QWidget* modal = QApplication::activeModalWidget()) {
      if (modal == closed) {
        break;  // it refused to go; leave it rather than loop
      }
      if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->done(QDialog::Rejected);
      } else {
        modal->close();
      }
      closed = modal;
    }
  }

  QTimer timer_;
  bool fired_ = false;
};

}  // namespace testing_support
