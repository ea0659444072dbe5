// The review's pictures, each decoded from the drop's unnamed file only when its row is painted:
// a list of a thousand cars costs the decoding of the rows in view, and holds the pixels of those
// and a few more.
#pragma once

#include <QPixmap>
#include <QString>
#include <QStyledItemDelegate>
#include <deque>
#include <unordered_map>
#include <vector>

#include "paddock/packs/drop_review.h"

namespace paddock {

class ReviewThumbnails : public QStyledItemDelegate {
 public:
  // carOfRow: the plan's car each row shows; placeholder: what a car without a picture shows.
  ReviewThumbnails(packs::ReviewedDrop& drop, std::vector<std::size_t> carOfRow,
                   packs::ThumbnailBox box, QPixmap placeholder, QObject* parent);

  // What the row shows: the pack's picture scaled into the box, or the placeholder.
  QPixmap pixmapOf(int row) const;
  // Why the pack's picture cannot be shown, or empty.
  QString reasonOf(int row) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 private:
  struct Shown {
    QPixmap pixmap;
    QString reason;
  };
  const Shown& shown(int row) const;

  // The rows decoded last are kept, a few screens of them.
  static constexpr std::size_t kKept = 120;

  packs::ReviewedDrop& drop_;
  std::vector<std::size_t> carOfRow_;
  packs::ThumbnailBox box_;
  QPixmap placeholder_;
  mutable std::unordered_map<int, Shown> kept_;
  mutable std::deque<int> keptOrder_;
};

// The picture scaled into the box, centred on a clear background.
QPixmap boxedPicture(const platform::RgbImage& picture, packs::ThumbnailBox box);

}  // namespace paddock
