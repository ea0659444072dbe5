#include "platform/qt/text_fit.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace platform {
namespace {

// Further than this a text is no longer worth reading: it is left to be cut.
constexpr int kNarrowestStretch = 60;

// Slanted letters may reach beyond their advance.
int widestOf(const QFont& font, const QStringList& texts) {
  const QFontMetrics metrics(font);
  int widest = 0;
  for (const QString& text : texts) {
    widest =
        std::max({widest, metrics.horizontalAdvance(text), metrics.boundingRect(text).width()});
  }
  return widest;
}

// Without a font to draw with (a system with none, or Wine's offscreen platform) the widths are
// those of stand-in boxes, and nothing is drawn to fit.
bool drawnInSomeFont(const QFont& font) {
  return !QFontDatabase::families().isEmpty() && !QFontInfo(font).family().isEmpty();
}

// The font condensed until every text fits room, or as far as it goes.
QFont condensedToFit(QFont font, int room, const QStringList& texts) {
  // The font database is asked only for a text that does not fit, which the usual fonts never
  // give: a window's start does not list every installed family once per control.
  if (widestOf(font, texts) <= room || !drawnInSomeFont(font)) {
    return font;
  }
  for (int stretch = QFont::Unstretched - 1; stretch >= kNarrowestStretch; --stretch) {
    font.setStretch(stretch);
    if (widestOf(font, texts) <= room) {
      break;
    }
  }
  return font;
}

void condenseToFit(QWidget& control, int room, const QStringList& texts) {
  QFont font = condensedToFit(control.font(), room, texts);
  if (font != control.font()) {
    control.setFont(font);
  }
}

int textRoom(const QLabel& label) {
  return label.contentsRect().width() - 2 * label.margin();
}

void heightenToLine(QLabel& label) {
  const int lineHeight = QFontMetrics(label.font()).height();
  const int frame = label.height() - label.contentsRect().height();
  QRect box = label.geometry();
  const int needed = lineHeight + frame;
  if (box.height() >= needed) {
    return;
  }
  box.setTop(std::max(0, box.bottom() + 1 - needed));
  box.setHeight(std::max(box.height(), needed));
  label.setGeometry(box);
}

QString withoutAccelerators(QString caption) {
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&') {
      caption.remove(i, 1);  // "&&" leaves one "&", which the next round steps over
    }
  }
  return caption;
}

int captionRoom(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.rect = button.rect();
  option.text = button.text();
  return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

}  // namespace

void fitTexts(QLabel& label, const QStringList& texts) {
  condenseToFit(label, textRoom(label), texts);
  heightenToLine(label);
}

void showFitted(QLabel& label, const QFont& laidOutFont, const QString& text) {
  const int room = textRoom(label);
  QFont font = condensedToFit(laidOutFont, room, {text});
  if (font != label.font()) {
    label.setFont(font);
  }
  label.setText(widestOf(font, {text}) <= room
                    ? text
                    : QFontMetrics(font).elidedText(text, Qt::ElideMiddle, room));
}

void fitTexts(QPushButton& button, const QStringList& captions) {
  QStringList shown;
  for (const QString& caption : captions) {
    shown << withoutAccelerators(caption);
  }
  condenseToFit(button, captionRoom(button), shown);
}

}  // namespace platform
