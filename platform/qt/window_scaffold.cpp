#include "platform/qt/window_scaffold.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/qt/palette_style.h"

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

// Presses its button on Enter or Return: a button that is not the window's default ignores them
// in Qt, where Windows presses the focused button.
class EnterPressesButton : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) {
      return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || button == nullptr ||
        !button->isEnabled()) {
      return false;
    }
    button->click();
    return true;
  }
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

// Fixed colours, not a style's standard palette: Fusion's follows a dark desktop theme too.
QPalette lightPalette() {
  const QColor face(239, 239, 239);
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  const QColor disabledText(190, 190, 190);
  QPalette palette;
  const std::pair<QPalette::ColorRole, QColor> colours[] = {
      {QPalette::WindowText, black},
      {QPalette::Window, face},
      {QPalette::Button, face},
      {QPalette::ButtonText, black},
      {QPalette::Light, white},
      {QPalette::Midlight, QColor(202, 202, 202)},
      {QPalette::Mid, QColor(184, 184, 184)},
      {QPalette::Dark, QColor(159, 159, 159)},
      {QPalette::Shadow, QColor(118, 118, 118)},
      {QPalette::Text, black},
      {QPalette::BrightText, white},
      {QPalette::Base, white},
      {QPalette::AlternateBase, QColor(247, 247, 247)},
      {QPalette::Highlight, QColor(48, 140, 198)},
      {QPalette::HighlightedText, white},
      {QPalette::Link, QColor(0, 0, 255)},
      {QPalette::LinkVisited, QColor(255, 0, 255)},
      {QPalette::ToolTipBase, QColor(255, 255, 220)},
      {QPalette::ToolTipText, black},
      {QPalette::PlaceholderText, QColor(0, 0, 0, 128)},
  };
  for (const auto& [role, colour] : colours) {
    palette.setColor(role, colour);  // in every state
  }
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    palette.setColor(QPalette::Disabled, role, disabledText);
  }
  palette.setColor(QPalette::Disabled, QPalette::Base, face);
  return palette;
}

void useLightLook(QWidget& window) {
  useStyleThatFollowsThePalette();
  window.setPalette(lightPalette());
}

// The stand-ins have Arial's widths: Liberation Sans and Arimo are drawn to them, Nimbus Sans to
// those of Helvetica, which Arial shares. "MS Sans Serif" was followed on Windows by "Microsoft
// Sans Serif", drawn to the widths of Arial too.
QStringList layoutFamilies(const QString& family) {
  QStringList families{family};
  if (family == QLatin1String("MS Sans Serif")) {
    families << QStringLiteral("Microsoft Sans Serif");
  }
  if (family == QLatin1String("MS Sans Serif") || family == QLatin1String("Arial")) {
    families << QStringLiteral("Liberation Sans") << QStringLiteral("Arimo")
             << QStringLiteral("Nimbus Sans");
  }
  return families;
}

QFont layoutFont(const QString& family, int pixelSize, FontFace face) {
  QFont font;
  font.setFamilies(layoutFamilies(family));
  font.setPixelSize(pixelSize);
  font.setBold(face == FontFace::Bold || face == FontFace::BoldItalic);
  font.setItalic(face == FontFace::Italic || face == FontFace::BoldItalic);
  return font;
}

void pressOnEnter(QPushButton& button) {
  button.installEventFilter(new EnterPressesButton(&button));
}

void colourText(QWidget& control, const QColor& colour) {
  setColour(control, QPalette::WindowText, colour);
}

void fillBackground(QWidget& control, const QColor& colour) {
  setColour(control, QPalette::Window, colour);
  control.setAutoFillBackground(true);
}

}  // namespace platform
