// The picture box of a window: shows a decoded picture at its natural size, centred in the box
// and clipped to it, never stretched (the rule of picture_placement.h).
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QWidget>
#include <string_view>

#include "platform/pictures/jpeg_decoder.h"

namespace platform {

// The picture as Qt draws it; an empty picture gives a null image. Rows Qt can take as they
// stand are taken over without a copy.
QImage toQImage(RgbImage picture);

class PictureView : public QWidget {
  Q_OBJECT

 public:
  explicit PictureView(QWidget* parent = nullptr);

  // Decodes the JPEG file name in folder and shows it. Only the part the box shows at its
  // present size is decoded and held; the box keeps its size, as the windows are of fixed size.
  // A failure raises the decoder's error and leaves the picture shown before.
  void loadPicture(std::string_view folder, std::string_view name);
  void setPicture(RgbImage picture);
  // Shows part of a larger picture, its pixels standing where part.shown says.
  void setPicture(RgbPicturePart part);

  // The pixels held: the whole picture, or the part of it that was decoded.
  const QImage& picture() const { return picture_; }
  // The size of the whole picture, whose centre stands on the box's centre.
  QSize pictureSize() const { return pictureSize_; }
  // Where the picture's top left corner stands within the box: the picture's centre on the
  // box's centre, rounded as integer halves are.
  QPoint pictureOrigin() const;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  QSize pictureSize_;
  QPoint heldOffset_;  // where picture_ stands within the whole picture
  bool pressed_ = false;
};

}  // namespace platform
