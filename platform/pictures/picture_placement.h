// Where a picture stands in a picture box, and so which of its pixels the box shows: the
// picture's centre on the box's centre, never stretched, clipped to the box. Both the picture
// view and the decoder that decodes only the shown part follow this one rule.
#pragma once

#include <algorithm>

namespace platform {

// The picture's top left corner within the box along one axis: half the spare room, truncated
// towards zero as Pascal's div is, also when the picture is the larger.
constexpr int centredOffset(int box, int picture) {
  return (box - picture) / 2;
}

// A rectangle of a picture's pixels.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The pixels of a picture of pictureWidth x pictureHeight that a box of boxWidth x boxHeight
// shows: the whole picture when it fits, else the box's worth around its centre.
constexpr PixelRect shownPart(int boxWidth, int boxHeight, int pictureWidth, int pictureHeight) {
  // Along one axis: the picture's pixels from the box's first to its last, as far as it has them.
  auto shownSpan = [](int box, int picture, int& first, int& size) {
    int offset = centredOffset(box, picture);
    first = std::max(0, -offset);
    size = std::max(0, std::min(picture, box - offset) - first);
  };
  PixelRect part;
  shownSpan(boxWidth, pictureWidth, part.left, part.width);
  shownSpan(boxHeight, pictureHeight, part.top, part.height);
  return part;
}

}  // namespace platform
