/*
 * Draws filled shapes into a byte buffer of RGBA pixels, rows top first, with colour not
 * premultiplied by opacity. The shape methods decide which pixels they cover, mostly by testing
 * pixel centres, and hand each one to blend, which clips it to the canvas and lays it over what is
 * there. Order of drawing therefore matters. Shapes have hard edges; halved makes the smoothing by
 * averaging a finished canvas into a new one, and toRgbPicture passes the result on without its
 * opacity.
 */
#include "tools/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools {
namespace {

// The share must lie in 0 to 1 to keep the result within a byte. Halves round up: from 0 to 255 at
// 0.5 is 127.5, giving 128.
unsigned char mix(unsigned char from, unsigned char to, double share) {
  return static_cast<unsigned char>(std::lround(from + (to - from) * share));
}

// Whether an angle in degrees lies between from and to, going anticlockwise from from.
bool angleWithin(double degrees, double from, double to) {
  // fmod keeps the sign of its argument, so 360 is added and the remainder taken again: -90
  // becomes 270, and 360 becomes 0.
  auto normal = [](double a) { return std::fmod(std::fmod(a, 360.0) + 360.0, 360.0); };
  // Measuring both from the start lets a sweep pass through 0: from 300 to 60 spans 120, so 10 (70
  // along) is inside and 200 (260 along) is not. Ends 360 apart normalise to a span of 0, not a
  // full turn.
  return normal(degrees - from) <= normal(to - from);
}

}  // namespace

Canvas::Canvas(int width, int height, Colour background)
    : width_(width), height_(height), pixels_(std::size_t(width) * height * 4) {
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = background.r;
    pixels_[i + 1] = background.g;
    pixels_[i + 2] = background.b;
    pixels_[i + 3] = background.a;
  }
}

// There is no bounds check, unlike in blend: x and y must lie on the canvas.
Colour Canvas::at(int x, int y) const {
  const unsigned char* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Pixels off the canvas are dropped here, so ellipses, arcs and polygons may reach past the edges.
void Canvas::blend(int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    return;
  }
  unsigned char* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
  double share = colour.a / 255.0;
  double below = p[3] / 255.0 * (1 - share);
  double alpha = share + below;
  // Both the colour and the pixel are fully transparent; going on would divide by zero.
  if (alpha <= 0) {
    return;
  }
  // The new colour's part of the combined opacity. Over an empty pixel it is 1, so the colour is
  // taken unmixed; over an opaque one it equals the colour's own opacity.
  double ownShare = share / alpha;
  p[0] = mix(p[0], colour.r, ownShare);
  p[1] = mix(p[1], colour.g, ownShare);
  p[2] = mix(p[2], colour.b, ownShare);
  p[3] = static_cast<unsigned char>(std::lround(alpha * 255));
}

void Canvas::verticalGradient(int top, int bottom, Colour topColour, Colour bottomColour) {
  for (int y = top; y < bottom; ++y) {
    // Dividing by one less than the row count gives the last row exactly the bottom colour: five
    // rows get 0, 0.25, 0.5, 0.75 and 1. A single row takes the top colour and avoids dividing by
    // zero.
    double share = bottom - top > 1 ? double(y - top) / (bottom - top - 1) : 0;
    Colour row{mix(topColour.r, bottomColour.r, share), mix(topColour.g, bottomColour.g, share),
               mix(topColour.b, bottomColour.b, share), mix(topColour.a, bottomColour.a, share)};
    fillRect(0, y, width_, y + 1, row);
  }
}

void Canvas::fillRect(double left, double top, double right, double bottom, Colour colour) {
  // Edges round to whole pixels and the far edge is left out, so rectangles sharing an edge
  // neither overlap nor leave a gap. From 1.4 to 3.6 fills columns 1, 2 and 3.
  int x0 = std::max(0, int(std::lround(left)));
  int x1 = std::min(width_, int(std::lround(right)));
  int y0 = std::max(0, int(std::lround(top)));
  int y1 = std::min(height_, int(std::lround(bottom)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      blend(x, y, colour);
    }
  }
}

void Canvas::fillEllipse(Point centre, double radiusX, double radiusY, Colour colour) {
  for (int y = int(centre.y - radiusY); y <= int(centre.y + radiusY) + 1; ++y) {
    for (int x = int(centre.x - radiusX); x <= int(centre.x + radiusX) + 1; ++x) {
      double dx = (x + 0.5 - centre.x) / radiusX;
      double dy = (y + 0.5 - centre.y) / radiusY;
      if (dx * dx + dy * dy <= 1) {
        blend(x, y, colour);
      }
    }
  }
}

void Canvas::fillArc(Point centre, double inner, double outer, double fromDegrees, double toDegrees,
                     Colour colour) {
  for (int y = int(centre.y - outer); y <= int(centre.y + outer) + 1; ++y) {
    for (int x = int(centre.x - outer); x <= int(centre.x + outer) + 1; ++x) {
      double dx = x + 0.5 - centre.x;
      double dy = centre.y - (y + 0.5);  // upwards, so that angles run anticlockwise
      double distance = std::hypot(dx, dy);
      double degrees = std::atan2(dy, dx) * 180 / std::numbers::pi;
      if (distance >= inner && distance <= outer && angleWithin(degrees, fromDegrees, toDegrees)) {
        blend(x, y, colour);
      }
    }
  }
}

void Canvas::fillPolygon(const std::vector<Point>& corners, Colour colour) {
  if (corners.size() < 3) {
    return;
  }
  for (int y = 0; y < height_; ++y) {
    double centreY = y + 0.5;
    std::vector<double> crossings;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      Point a = corners[i];
      Point b = corners[(i + 1) % corners.size()];
      // Counting an end on the line as above it makes a corner shared by two edges count once
      // where the outline passes through. Horizontal edges never match, so the division below
      // cannot be by zero.
      if ((a.y <= centreY) != (b.y <= centreY)) {
        crossings.push_back(a.x + (centreY - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Starts at the first pixel whose centre is not left of the crossing: between 2.3 and 4.5 it
      // fills 2 and 3, as the centre of 4 lies on the far edge.
      for (int x = int(std::ceil(crossings[i] - 0.5)); x + 0.5 < crossings[i + 1]; ++x) {
        blend(x, y, colour);
      }
    }
  }
}

// Colours are weighed by their opacity, so that a transparent neighbour does not darken an
// edge.
Canvas Canvas::halved() const {
  // An odd last column or row has no partner and is left out.
  Canvas half(width_ / 2, height_ / 2, {});
  for (int y = 0; y < half.height_; ++y) {
    for (int x = 0; x < half.width_; ++x) {
      int alphaSum = 0;
      int colourSums[3] = {0, 0, 0};
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          Colour c = at(2 * x + dx, 2 * y + dy);
          alphaSum += c.a;
          colourSums[0] += c.r * c.a;
          colourSums[1] += c.g * c.a;
          colourSums[2] += c.b * c.a;
        }
      }
      // One opaque red pixel among three transparent ones gives red 65025 / 255 = 255 and opacity
      // 257 / 4 = 64: full red, a quarter opaque. The added halves round to nearest.
      unsigned char* p = &half.pixels_[(std::size_t(y) * half.width_ + x) * 4];
      for (int channel = 0; channel < 3; ++channel) {
        p[channel] = static_cast<unsigned char>(
            alphaSum == 0 ? 0 : (colourSums[channel] + alphaSum / 2) / alphaSum);
      }
      p[3] = static_cast<unsigned char>((alphaSum + 2) / 4);
    }
  }
  return half;
}

Picture Canvas::toRgbPicture() const {
  Picture picture{width_, height_, PixelKind::Rgb, {}};
  picture.pixels.reserve(std::size_t(width_) * height_ * 3);
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    // The end pointer is exclusive, so three bytes are copied and opacity is dropped, not blended
    // against a background.
    picture.pixels.insert(picture.pixels.end(), &pixels_[i], &pixels_[i + 3]);
  }
  return picture;
}

}  // namespace tools
