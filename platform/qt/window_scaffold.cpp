#include "platform/qt/window_scaffold.h"

#include <QEvent>
#include <QPalette>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace platform {
namespace {

// Watches its window until the first show, centres it then and goes.
class FirstShowCentring : public QObject {
 public:
  explicit FirstShowCentring(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show) {
      window_.removeEventFilter(this);
      centreOnScreen(window_);
      deleteLater();
    }
    return false;
  }

 private:
  QWidget& window_;
};

void setColour(QWidget& control, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = control.palette();
  palette.setColor(role, colour);  // in every state
  control.setPalette(palette);
}

}  // namespace

void fixWindowFrame(QWidget& window, QSize clientSize) {
  window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  window.setFixedSize(clientSize);
}

// The frame is included where the platform knows it by the time the window is shown.
void centreOnScreen(QWidget& window) {
  QScreen* screen = window.screen();
  if (screen == nullptr) {
    return;
  }
  const QRect available = screen->availableGeometry();
  QRect frame = window.frameGeometry();
  frame.moveCenter(available.center());
  frame.moveLeft(std::max(frame.left(), available.left()));
  frame.moveTop(std::max(frame.top(), available.top()));
  window.move(frame.topLeft());
}

void centreOnFirstShow(QWidget& window) {
  new FirstShowCentring(window);
}

QFont layoutFont(const QString& family, int pixelSize, FontFace face) {
  QFont font{family};
  font.setPixelSize(pixelSize);
  font.setBold(face == FontFace::Bold || face == FontFace::BoldItalic);
  font.setItalic(face == FontFace::Italic || face == FontFace::BoldItalic);
  return font;
}

void colourText(QWidget& control, const QColor& colour) {
  setColour(control, QPalette::WindowText, colour);
}

void fillBackground(QWidget& control, const QColor& colour) {
  setColour(control, QPalette::Window, colour);
  control.setAutoFillBackground(true);
}

}  // namespace platform
