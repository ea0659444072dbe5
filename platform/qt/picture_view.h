// The picture box of a window: shows a decoded picture at its natural size, centred in the box
// and clipped to it, never stretched.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <string_view>

#include "platform/jpeg_decoder.h"

namespace platform {

// The picture as Qt draws it; an empty picture gives a null image. Rows Qt can take as they
// stand are taken over without a copy.
QImage toQImage(RgbImage picture);

class PictureView : public QWidget {
  Q_OBJECT

 public:
  explicit PictureView(QWidget* parent = nullptr);

  // Decodes the JPEG file name in folder and shows it. A failure raises the decoder's error and
  // leaves the picture shown before.
  void loadPicture(std::string_view folder, std::string_view name);
  void setPicture(RgbImage picture);

  const QImage& picture() const { return picture_; }
  // Where the picture's top left corner stands within the box: the picture's centre on the
  // box's centre, rounded towards the top left as integer halves are.
  QPoint pictureOrigin() const;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  bool pressed_ = false;
};

}  // namespace platform
