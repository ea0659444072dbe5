// A small RGBA raster to draw the sample pictures and icons on: filled shapes blended over
// what is there, drawn at twice the size and halved for smooth edges.
#pragma once

#include <vector>

#include "tools/jpeg_writer.h"

namespace tools {

struct Colour {
  unsigned char r = 0, g = 0, b = 0, a = 255;
};

struct Point {
  double x = 0, y = 0;
};

class Canvas {
 public:
  Canvas(int width, int height, Colour background);

  int width() const { return width_; }
  int height() const { return height_; }
  Colour at(int x, int y) const;

  // Rows from top to bottom (not included) shading from one colour to the other.
  void verticalGradient(int top, int bottom, Colour topColour, Colour bottomColour);
  void fillRect(double left, double top, double right, double bottom, Colour colour);
  void fillEllipse(Point centre, double radiusX, double radiusY, Colour colour);
  // The part of a ring between two angles, counted in degrees anticlockwise from the right.
  void fillArc(Point centre, double inner, double outer, double fromDegrees, double toDegrees,
               Colour colour);
  // Any simple polygon, filled by the even-odd rule at pixel centres.
  void fillPolygon(const std::vector<Point>& corners, Colour colour);

  // Each 2 x 2 block averaged into one pixel.
  Canvas halved() const;

  Picture toRgbPicture() const;
  const std::vector<unsigned char>& rgba() const { return pixels_; }

 private:
  void blend(int x, int y, Colour colour);

  int width_;
  int height_;
  std::vector<unsigned char> pixels_;  // 4 bytes a pixel
};

}  // namespace tools
