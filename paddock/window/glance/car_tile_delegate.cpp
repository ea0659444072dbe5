/*
 * Paints a car as a picture box above three centred lines of text: its name, its state and its
 * figures. tileSize() adds up the same margins and line heights that paint() walks down from top
 * to bottom, so a change to one needs the same change in the other. The picture box is shared by
 * both and has to be set before the size is asked for.
 */
#include "paddock/window/glance/car_tile_delegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "paddock/window/glance/car_table_model.h"

namespace paddock {
namespace {

constexpr int kMargin = 6;
constexpr int kGap = 4;
// Room for a short name and the figure line beside the smallest pictures.
constexpr int kLeastTextWidth = 150;
// The window's count captions use the same two values from constants of their own; change both
// places together.
const QColor kInactiveColour(0, 128, 0);
const QColor kActiveColour(255, 0, 0);

QFont boldOf(QFont font) {
  font.setBold(true);
  return font;
}

}  // namespace

// With a box of 160 by 120 the width is 160 + 12 = 172; with 80 by 60 the least text width wins
// and it is 150 + 12 = 162. The height leaves room for one bold line and two plain ones.
QSize CarTileDelegate::tileSize(const QFont& font) const {
  QFontMetrics plain(font);
  QFontMetrics bold(boldOf(font));
  int width = std::max(box_.width(), kLeastTextWidth) + 2 * kMargin;
  int height = kMargin + box_.height() + kGap + bold.height() + 2 * plain.height() + kMargin;
  return {width, height};
}

// The index is ignored: the tile view is told that its items are uniform, so no car may ask for a
// size of its own.
QSize CarTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return tileSize(option.font);
}

void CarTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  painter->save();
  // Two pixels are left free on each side, so neighbouring highlights do not touch. That is why
  // the margins below are kMargin - 2.
  const QRect tile = option.rect.adjusted(2, 2, -2, -2);
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  const QPalette& palette = option.palette;
  if (selected) {
    painter->fillRect(tile, palette.color(QPalette::Highlight));
  }
  if (option.state.testFlag(QStyle::State_HasFocus)) {
    painter->setPen(QPen(palette.color(QPalette::Highlight).darker(130), 1, Qt::DotLine));
    painter->drawRect(tile.adjusted(0, 0, -1, -1));
  }

  const QRect pictureBox(tile.left() + (tile.width() - box_.width()) / 2, tile.top() + kMargin - 2,
                         box_.width(), box_.height());
  // Asking for the role is also what gets a missing picture read; until it is there the image is
  // null.
  QImage picture = index.data(TilePictureRole).value<QImage>();
  if (picture.isNull()) {
    // Still being read: the box, so that the tiles stand still as the pictures come.
    painter->fillRect(pictureBox, palette.color(QPalette::Midlight));
  } else {
    // A picture smaller than the box is centred: one of 160 by 90 in a box of 160 by 120 starts 15
    // pixels down.
    QPoint at(pictureBox.left() + (pictureBox.width() - picture.width()) / 2,
              pictureBox.top() + (pictureBox.height() - picture.height()) / 2);
    painter->drawImage(at, picture);
  }

  const QFont bold = boldOf(option.font);
  const QFontMetrics boldMetrics(bold);
  const QFontMetrics plainMetrics(option.font);
  const int textLeft = tile.left() + kMargin - 2;
  const int textWidth = tile.width() - 2 * (kMargin - 2);
  // QRect::bottom() is the last row inside the rectangle, hence the + 1.
  int y = pictureBox.bottom() + 1 + kGap;
  const QColor text = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);

  // The view hands over an index in its own model column, the picture's, so the name is fetched
  // from the same row's name column.
  const QModelIndex nameIndex = index.siblingAtColumn(static_cast<int>(CarColumn::Name));
  QString name = nameIndex.data(Qt::DisplayRole).toString();
  painter->setFont(bold);
  painter->setPen(text);
  painter->drawText(QRect(textLeft, y, textWidth, boldMetrics.height()), Qt::AlignHCenter,
                    boldMetrics.elidedText(name, Qt::ElideMiddle, textWidth));
  y += boldMetrics.height();

  auto state = static_cast<CarState>(index.data(StateRole).toInt());
  painter->setFont(option.font);
  QColor stateColour = state == CarState::Active ? kActiveColour : kInactiveColour;
  if (selected) {
    // On the highlight the state's colour would vanish: a light stand-in of it.
    stateColour = state == CarState::Active ? QColor(255, 190, 190) : QColor(170, 255, 170);
  }
  painter->setPen(stateColour);
  painter->drawText(
      QRect(textLeft, y, textWidth, plainMetrics.height()), Qt::AlignHCenter,
      state == CarState::Active ? QStringLiteral("active") : QStringLiteral("inactive"));
  y += plainMetrics.height();

  painter->setPen(text);
  QString figures = index.data(FigureLineRole).toString();
  painter->drawText(QRect(textLeft, y, textWidth, plainMetrics.height()), Qt::AlignHCenter,
                    plainMetrics.elidedText(figures, Qt::ElideRight, textWidth));
  painter->restore();
}

}  // namespace paddock
