// The pictures our own code draws: a side view of each sample car, the placeholder shown for a
// car without a picture, and the car manager's icon.
#pragma once

#include "tools/canvas.h"

namespace tools {

// What sets one car's picture apart from the others.
struct CarLook {
  Colour body;
  Colour stripe;
  Colour skyTop;
  Colour skyBottom;
  Colour ground;
  int width = 320;  // picture size, at most 320 x 240
  int height = 240;
  double roofStart = 0.30;   // where the roof begins, as a share of the car's length from the rear
  double roofLength = 0.35;  // share of the length under the roof
  double roofHeight = 0.13;  // above the waist line, as a share of the length
  double noseDrop = 0.03;    // how far the bonnet falls towards the nose
  bool spoiler = false;
};

Canvas drawCarPicture(const CarLook& look);

// 320 x 240: mid grey with a question mark in a dashed frame.
Canvas drawPlaceholderPicture();

// 32 x 32 with a transparent surround: a red car on a dark blue rounded square.
Canvas drawPaddockIcon();

}  // namespace tools
