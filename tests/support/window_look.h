// What a player sees of a window: the room its controls give their texts against the width of
// those texts in the fonts the controls really draw with, the colours its texts are drawn in
// against their backgrounds, and a dark desktop theme to look at them under.
#pragma once

#include <QApplication>
#include <QColor>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>

namespace testing_support {

// The offscreen platform under Wine may find no font at all, and a system without fonts names
// only the generic families, which then resolve to none: no text has a width then.
inline bool anyFontInstalled() {
  return !QFontDatabase::families().isEmpty() &&
         !QFontInfo(QApplication::font()).family().isEmpty();
}

// A caption as the button shows it: "&" marks the accelerator and is not drawn; "&&" is one "&".
inline QString shownCaption(const QString& caption) {
  QString shown;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && ++i == caption.size()) {
      break;
    }
    shown += caption[i];
  }
  return shown;
}

// The width the text takes in the control's own font, slanted overhangs included.
inline int widthIn(const QWidget& control, const QString& text) {
  const QFontMetrics metrics(control.font());
  return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width());
}

inline int lineHeightOf(const QWidget& control) {
  return QFontMetrics(control.font()).height();
}

// A label's place as the layout gives it, made as tall as its font's line where the layout gives
// less, upwards, as stand-in fonts with taller lines need.
inline QRect placeForLine(QRect laidOut, const QLabel& label) {
  const int line = lineHeightOf(label);
  if (laidOut.height() < line) {
    laidOut.setTop(laidOut.bottom() + 1 - line);
  }
  return laidOut;
}

inline int roomOf(const QLabel& label) {
  return label.contentsRect().width() - 2 * label.margin();
}

// Where the style draws the caption: the button less its frame and margins.
inline int roomOf(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.rect = button.rect();
  option.text = button.text();
  return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

// One line of a report on a text that does not fit.
inline std::string fitReport(const QWidget& control, const QString& text, int room) {
  return "\"" + text.toStdString() + "\" takes " + std::to_string(widthIn(control, text)) +
         " px of " + std::to_string(room) + " in " +
         QFontInfo(control.font()).family().toStdString() + " " +
         std::to_string(control.font().pixelSize()) + " px";
}

// The area a label's line of text covers within the window: centred across the label, from its
// top down by the font's ascent and descent.
inline QRect textBoxOf(const QLabel& label) {
  const int width = std::min(widthIn(label, label.text()), label.width());
  QRect box(0, 0, width, lineHeightOf(label));
  box.moveCenter(label.geometry().center());
  box.moveTop(label.geometry().top());
  return box;
}

// The contrast of two colours as the eye weighs their brightness, from 1 (the same) to 21
// (black on white). Large bold text reads well from 3 on.
inline double relativeLuminance(const QColor& colour) {
  auto channel = [](double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

inline double contrastOf(const QColor& a, const QColor& b) {
  double lighter = std::max(relativeLuminance(a), relativeLuminance(b));
  double darker = std::min(relativeLuminance(a), relativeLuminance(b));
  return (lighter + 0.05) / (darker + 0.05);
}

inline constexpr double kReadableContrast = 3.0;

// The same colour but for the rounding of smoothed edges.
inline bool nearlyEqual(const QColor& drawn, const QColor& wanted) {
  return std::abs(drawn.red() - wanted.red()) <= 8 &&
         std::abs(drawn.green() - wanted.green()) <= 8 &&
         std::abs(drawn.blue() - wanted.blue()) <= 8;
}

struct DrawnColours {
  QColor background;  // the colour most of the area is
  QColor text;        // the colour most of the rest is: the letters' own, where not smoothed
  // The colour that stands out most from the background: the cores of small letters, which
  // have too few unsmoothed pixels to be the most of anything.
  QColor strongest;
};

inline void PrintTo(const DrawnColours& colours, std::ostream* out) {
  *out << colours.text.name().toStdString() << " (at most "
       << colours.strongest.name().toStdString() << ") on "
       << colours.background.name().toStdString();
}

// The colours of an area of a shown window as it is drawn, the window's background and every
// control over it included.
inline DrawnColours drawnColours(QWidget& window, const QRect& area) {
  const QImage image = window.grab(area).toImage();
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      ++counts[image.pixel(x, y) & RGB_MASK];
    }
  }
  auto commonest = [&counts](QRgb besides) {
    QColor colour(besides);
    int most = 0;
    for (const auto& [rgb, count] : counts) {
      if (rgb != besides && count > most) {
        most = count;
        colour = QColor(rgb);
      }
    }
    return colour;
  };
  DrawnColours drawn;
  drawn.background = commonest(~RGB_MASK);  // no colour is that
  drawn.text = commonest(drawn.background.rgb() & RGB_MASK);
  drawn.strongest = drawn.background;
  for (const auto& [rgb, count] : counts) {
    if (contrastOf(QColor(rgb), drawn.background) > contrastOf(drawn.strongest, drawn.background)) {
      drawn.strongest = QColor(rgb);
    }
  }
  return drawn;
}

// How well letters read on their background: their own colour's contrast or, for small letters
// whose smoothed pixels outnumber their cores, the cores'. Letters lost in their background lose
// both.
inline double letterContrast(const DrawnColours& drawn) {
  return std::max(contrastOf(drawn.text, drawn.background),
                  contrastOf(drawn.strongest, drawn.background));
}

// The colours a label's letters are drawn in within its window: the area from the tops of its
// capitals down to its descenders, across the width of its text, with whatever lies under or
// over it.
inline DrawnColours drawnColours(QLabel& label) {
  const QFontMetrics metrics(label.font());
  QRect letters = textBoxOf(label);
  letters.setTop(letters.top() + metrics.ascent() - metrics.capHeight());
  QWidget* window = label.window();
  return drawnColours(*window, letters.translated(label.parentWidget()->mapTo(window, QPoint())));
}

// A dark desktop theme while it lives, as the platform gives one to a program before it builds
// its windows: light text on dark faces, and (off Windows) a style of the desktop's own rather
// than the one the program draws in.
class DarkDesktop {
 public:
  DarkDesktop()
      : savedPalette_(QApplication::palette()), savedStyle_(QApplication::style()->name()) {
    QPalette dark;
    const QColor face(53, 53, 53);
    const QColor field(35, 35, 35);
    const QColor light(230, 230, 230);
    for (auto [role, colour] : {std::pair{QPalette::Window, face},
                                {QPalette::Button, face},
                                {QPalette::Base, field},
                                {QPalette::AlternateBase, face},
                                {QPalette::WindowText, light},
                                {QPalette::Text, light},
                                {QPalette::ButtonText, light},
                                {QPalette::ToolTipBase, face},
                                {QPalette::ToolTipText, light},
                                {QPalette::Light, QColor(80, 80, 80)},
                                {QPalette::Mid, QColor(40, 40, 40)},
                                {QPalette::Dark, QColor(25, 25, 25)},
                                {QPalette::Highlight, QColor(42, 130, 218)},
                                {QPalette::HighlightedText, light}}) {
      dark.setColor(role, colour);
    }
#ifndef Q_OS_WIN
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
#endif
    QApplication::setPalette(dark);
  }
  ~DarkDesktop() {
    QApplication::setStyle(QStyleFactory::create(savedStyle_));
    QApplication::setPalette(savedPalette_);
  }
  DarkDesktop(const DarkDesktop&) = delete;
  DarkDesktop& operator=(const DarkDesktop&) = delete;

 private:
  QPalette savedPalette_;
  QString savedStyle_;
};

}  // namespace testing_support
