/*
 * Converts decoded RGB pixels to a QImage and paints them centred in the box. Both setPicture
 * forms store the held pixels, the size of the whole picture and the offset of the held part
 * within it, and paintEvent combines the three. A click is a left press followed by a left release
 * inside the box.
 */
#include "platform/qt/picture_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstring>
#include <utility>

namespace platform {

QImage toQImage(RgbImage picture) {
  if (picture.empty() || picture.width < 0 || picture.height < 0) {
    return {};
  }
  auto rowBytes = static_cast<std::size_t>(picture.width) * 3;
  // Too short a buffer gives a null image, so neither path below reads past its end.
  if (picture.pixels.size() < rowBytes * static_cast<std::size_t>(picture.height)) {
    return {};
  }
  // Qt wants rows that start on four-byte boundaries; the decoder packs them.
  if (rowBytes % 4 == 0) {
    // The image only borrows this memory, so the vector moves to the heap and is deleted when the
    // last copy of the image lets go. A width of 4 gives 12-byte rows and comes this way; a width
    // of 5 gives 15 and is copied below.
    auto* pixels = new std::vector<unsigned char>(std::move(picture.pixels));
    QImage image(
        pixels->data(), picture.width, picture.height, static_cast<qsizetype>(rowBytes),
        QImage::Format_RGB888,
        [](void* owned) { delete static_cast<std::vector<unsigned char>*>(owned); }, pixels);
    if (image.isNull()) {
      delete pixels;  // a refused image never calls its clean-up
    }
    return image;
  }
  QImage image(picture.width, picture.height, QImage::Format_RGB888);
  if (image.isNull()) {
    return {};
  }
  for (int y = 0; y < picture.height; ++y) {
    // Copies row by row because scanLine steps by Qt's padded row length, 16 bytes for a 15-byte
    // row.
    std::memcpy(image.scanLine(y), picture.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                rowBytes);
  }
  return image;
}

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::loadPicture(std::string_view folder, std::string_view name) {
  // Decoding first: a picture that fails leaves the one shown before.
  setPicture(decodeShownJpegFile(folder, name, width(), height()));
}

void PictureView::setPicture(RgbImage picture) {
  picture_ = toQImage(std::move(picture));
  pictureSize_ = picture_.size();
  heldOffset_ = {};
  update();
}

void PictureView::setPicture(RgbPicturePart part) {
  picture_ = toQImage(std::move(part.pixels));
  pictureSize_ = picture_.isNull() ? QSize(0, 0) : QSize(part.pictureWidth, part.pictureHeight);
  heldOffset_ = {part.shown.left, part.shown.top};
  update();
}

QPoint PictureView::pictureOrigin() const {
  return {centredOffset(width(), pictureSize_.width()),
          centredOffset(height(), pictureSize_.height())};
}

void PictureView::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) {
    return;
  }
  QPainter painter(this);
  painter.setClipRect(rect());
  // With an origin of -100 and a part that starts at 100, the part is drawn at 0.
  painter.drawImage(pictureOrigin() + heldOffset_, picture_);
}

void PictureView::mousePressEvent(QMouseEvent* event) {
  // Pressing another button while the left one is held clears the flag, so that gesture raises no
  // click.
  pressed_ = event->button() == Qt::LeftButton;
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
  bool wasPressed = pressed_;
  pressed_ = false;
  if (wasPressed && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

}  // namespace platform
