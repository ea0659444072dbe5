// What both programs' windows are built on: the fixed frame, the one centring as the window is
// first shown, the look and the fonts and colours of their controls, Enter on their buttons, and
// the wiring of events to handlers under the error-box guard.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>
#include <QSize>
#include <QString>
#include <QStringList>

#include "platform/errors/handler_guard.h"

class QPushButton;
class QWidget;

namespace platform {

// A fixed-size window of clientSize with a single fixed border, the system menu and the
// minimise box only: it can be neither resized nor maximised.
void fixWindowFrame(QWidget& window, QSize clientSize);

// Moves the window, frame included, to the centre of its screen's available area (the screen
// less the task bar and docks); a window larger than that area keeps its top left corner in it.
void centreOnScreen(QWidget& window);
// Centres the window as it is shown for the first time; later shows leave it where it is.
void centreOnFirstShow(QWidget& window);

// The windows' own light colours: grey faces, black text, white lists. Every colour is set, so
// that nothing of a desktop theme shows through.
QPalette lightPalette();

// The window and its controls keep their own light colours whatever the desktop theme, so that
// the layout's fixed text colours stay readable; the program draws in a style that follows those
// colours (the desktop's own on Windows, Fusion elsewhere). Call it before the controls are made.
// Boxes and dialogs, windows of their own, keep the desktop's colours.
void useLightLook(QWidget& window);

enum class FontFace { Regular, Bold, Italic, BoldItalic };

// A font of the window layout, sized in pixels as the layout is. The family is asked for first;
// where it is missing (Linux has neither "Arial" nor "MS Sans Serif") fonts drawn to the same
// widths stand in, so that the captions keep the room the layout gives them.
QFont layoutFont(const QString& family, int pixelSize, FontFace face = FontFace::Regular);
// The families a layout font asks for, in order.
QStringList layoutFamilies(const QString& family);

// Enter and Return, on the main keys or the keypad, press the button while it has the focus, as
// they do on Windows; Space still does too.
void pressOnEnter(QPushButton& button);

// Text and background colours in every state, so that a disabled control keeps them; the
// background is filled from then on.
void colourText(QWidget& control, const QColor& colour);
void fillBackground(QWidget& control, const QColor& colour);

// Connects a control's signal to a handler of the window, run under the window's guard: a failure
// ends only that handler.
template <typename Sender, typename Signal, typename Window>
void wire(const HandlerGuard& guard, Sender* sender, Signal signal, Window* window,
          void (Window::*handler)()) {
  QObject::connect(sender, signal, window, [guard, window, handler] {
    guard([window, handler] { (window->*handler)(); });
  });
}

}  // namespace platform
