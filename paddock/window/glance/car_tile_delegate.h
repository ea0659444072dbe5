// Draws one car of the cars-at-a-glance window as a tile: its picture, its name, its state in
// the colour of its list's count caption, and its figures in one short line.
#pragma once

#include <QSize>
#include <QStyledItemDelegate>

namespace paddock {

class CarTileDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The box the picture stands in; the tile is made around it.
  void setPictureBox(QSize box) { box_ = box; }
  QSize tileSize(const QFont& font) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QSize box_{160, 120};
};

}  // namespace paddock
