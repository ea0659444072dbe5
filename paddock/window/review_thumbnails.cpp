/*
 * Paints the review's picture column and supplies its tool tips, decoding a picture when its row
 * is first asked for. Both paths go through shown(), which keeps results by row in kept_ and the
 * order of decoding in keptOrder_; the two must hold the same rows.
 */
#include "paddock/window/review_thumbnails.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "platform/qt/picture_view.h"

namespace paddock {

QPixmap boxedPicture(const platform::RgbImage& picture, packs::ThumbnailBox box) {
  QPixmap boxed(box.width, box.height);
  boxed.fill(Qt::transparent);
  QImage image = platform::toQImage(picture);
  if (image.isNull()) {
    return boxed;
  }
  // A 200 by 100 picture in a 96 by 60 box becomes 96 by 48 and is drawn 6 pixels down; the rest
  // stays transparent.
  QImage scaled = image.scaled(boxed.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPainter painter(&boxed);
  painter.drawImage((boxed.width() - scaled.width()) / 2, (boxed.height() - scaled.height()) / 2,
                    scaled);
  return boxed;
}

ReviewThumbnails::ReviewThumbnails(packs::ReviewedDrop& drop, std::vector<std::size_t> carOfRow,
                                   packs::ThumbnailBox box, QPixmap placeholder, QObject* parent)
    : QStyledItemDelegate(parent),
      drop_(drop),
      carOfRow_(std::move(carOfRow)),
      box_(box),
      placeholder_(std::move(placeholder)) {}

// The reference holds until a later call drops that row, so use it before asking for another.
const ReviewThumbnails::Shown& ReviewThumbnails::shown(int row) const {
  auto found = kept_.find(row);
  if (found != kept_.end()) {
    return found->second;
  }
  // At 120 kept rows the one decoded first goes, even if it was shown again since, as a hit does
  // not change the order.
  if (keptOrder_.size() >= kKept) {
    kept_.erase(keptOrder_.front());
    keptOrder_.pop_front();
  }
  packs::Thumbnail thumbnail = drop_.thumbnail(carOfRow_.at(static_cast<std::size_t>(row)), box_);
  // An empty picture gives the placeholder, and the reason is kept with it for the tool tip.
  Shown made{thumbnail.picture.empty() ? placeholder_ : boxedPicture(thumbnail.picture, box_),
             QString::fromStdString(thumbnail.unreadable)};
  keptOrder_.push_back(row);
  return kept_.emplace(row, std::move(made)).first->second;
}

QPixmap ReviewThumbnails::pixmapOf(int row) const {
  return shown(row).pixmap;
}

QString ReviewThumbnails::reasonOf(int row) const {
  return shown(row).reason;
}

void ReviewThumbnails::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  // The base class draws the cell first; the other way round its background could cover the
  // picture.
  QStyledItemDelegate::paint(painter, option, index);
  const QPixmap& pixmap = shown(index.row()).pixmap;
  QRect rect = option.rect;
  painter->drawPixmap(rect.x() + (rect.width() - pixmap.width()) / 2,
                      rect.y() + (rect.height() - pixmap.height()) / 2, pixmap);
}

QSize ReviewThumbnails::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return QSize(box_.width + 8, box_.height + 8);
}

// A picture that cannot be shown says why; else the item's own tip.
bool ReviewThumbnails::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() == QEvent::ToolTip && index.isValid()) {
    // This may decode the picture if the row is not kept.
    QString reason = reasonOf(index.row());
    if (!reason.isEmpty()) {
      QToolTip::showText(event->globalPos(), reason, view);
      return true;
    }
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace paddock
