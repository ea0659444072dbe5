/*
 * Draws the sample pictures from plain shapes, layer upon layer, so the order of the calls decides
 * what covers what. A car is described in shares of its own length, and Placement turns those into
 * pixels, which lets drawCar serve both the large pictures and the small icon. Each public
 * function paints a canvas of twice the final size and returns it halved, so the pixel numbers
 * here are double those in the result.
 */
#include "tools/sample_pictures.h"

#include <vector>

namespace tools {
namespace {

// Where a car stands on a canvas: its rear end, the ground line and its length, in pixels.
struct Placement {
  double rear;
  // Pixel rows count downwards, so at() subtracts the height. With rear 64, ground 384 and length
  // 512, the point (0.5, 0.25) lands at x 320, y 256.
  double ground;
  double length;

  // A point along the car (0 rear, 1 nose) at a height above the ground in car lengths.
  Point at(double along, double up) const { return {rear + along * length, ground - up * length}; }
};

// The points in shape are not pixels: x is the share along the car and y the height in car
// lengths.
std::vector<Point> outline(const Placement& car, std::initializer_list<Point> shape) {
  std::vector<Point> corners;
  for (Point p : shape) {
    corners.push_back(car.at(p.x, p.y));
  }
  return corners;
}

void drawWheel(Canvas& canvas, Point centre, double radius) {
  canvas.fillEllipse(centre, radius, radius, {28, 28, 30});
  canvas.fillEllipse(centre, radius * 0.62, radius * 0.62, {190, 192, 198});
  canvas.fillEllipse(centre, radius * 0.22, radius * 0.22, {70, 72, 78});
}

// Reads only the body and stripe colours and the shape from look; sky, ground and size are the
// caller's business.
void drawCar(Canvas& canvas, const CarLook& look, const Placement& car) {
  const double waist = 0.17;
  // The default noseDrop of 0.03 gives 0.11. It must stay under 0.09, or the nose sinks below the
  // body's underside at 0.05.
  const double nose = waist - look.noseDrop - 0.03;
  const double roofEnd = look.roofStart + look.roofLength;
  const double wheelRadius = 0.085 * car.length;
  const Colour glass{150, 190, 215};

  // The cabin comes first, so that the glass can lie on it and the body can close it off at the
  // waist.
  canvas.fillPolygon(outline(car, {{look.roofStart - 0.07, waist},
                                   {look.roofStart, waist + look.roofHeight},
                                   {roofEnd, waist + look.roofHeight},
                                   {roofEnd + 0.13, waist}}),
                     look.body);
  // Set in from the cabin's edges, so that a frame in the body colour stays visible around the
  // glass.
  canvas.fillPolygon(outline(car, {{look.roofStart - 0.045, waist + 0.004},
                                   {look.roofStart + 0.01, waist + look.roofHeight - 0.014},
                                   {roofEnd - 0.005, waist + look.roofHeight - 0.014},
                                   {roofEnd + 0.09, waist + 0.004}}),
                     glass);
  double pillar = look.roofStart + look.roofLength * 0.55;
  canvas.fillPolygon(outline(car, {{pillar, waist},
                                   {pillar, waist + look.roofHeight},
                                   {pillar + 0.025, waist + look.roofHeight},
                                   {pillar + 0.025, waist}}),
                     look.body);
  // The bonnet starts at roofEnd + 0.13, exactly where the windscreen meets the waist. That sum
  // has to stay below 0.96, or the outline doubles back on itself; Bullfrog reaches 0.83.
  canvas.fillPolygon(outline(car, {{0.0, 0.05},
                                   {1.0, 0.05},
                                   {1.0, nose},
                                   {0.96, nose + 0.025},
                                   {roofEnd + 0.13, waist},
                                   {0.02, waist},
                                   {0.0, waist - 0.02}}),
                     look.body);
  canvas.fillPolygon(outline(car, {{0.02, 0.105}, {0.98, 0.105}, {0.98, 0.125}, {0.02, 0.125}}),
                     look.stripe);
  if (look.spoiler) {
    canvas.fillPolygon(outline(car, {{0.0, waist},
                                     {-0.01, waist + 0.055},
                                     {0.09, waist + 0.055},
                                     {0.09, waist + 0.042},
                                     {0.035, waist + 0.042},
                                     {0.05, waist}}),
                       look.body);
  }
  canvas.fillEllipse(car.at(0.985, nose - 0.012), 0.018 * car.length, 0.012 * car.length,
                     {255, 244, 190});
  // Starts 0.025 below the waist because the body's rear corner is cut away down to 0.02 below it.
  canvas.fillPolygon(outline(car, {{0.0, waist - 0.025},
                                   {0.012, waist - 0.025},
                                   {0.012, waist - 0.055},
                                   {0.0, waist - 0.055}}),
                     {210, 20, 20});
  for (double along : {0.2, 0.8}) {
    // wheelRadius is in pixels, while at() wants shares, hence the division. A centre one radius
    // up makes the wheel just touch the ground. The larger dark disc goes under it as the wheel
    // arch.
    canvas.fillEllipse(car.at(along, wheelRadius / car.length), wheelRadius * 1.12,
                       wheelRadius * 1.12, {20, 20, 22, 200});
    drawWheel(canvas, car.at(along, wheelRadius / car.length), wheelRadius);
  }
}

}  // namespace

Canvas drawCarPicture(const CarLook& look) {
  // Drawn at twice the size and halved, for smooth edges.
  Canvas canvas(look.width * 2, look.height * 2, look.ground);
  // Whole-number division rounds down: a canvas 480 high gives 297. The car's ground line lies
  // lower, at 384, so it stands in front of the horizon.
  int horizon = canvas.height() * 62 / 100;
  double ground = canvas.height() * 0.80;
  canvas.verticalGradient(0, horizon, look.skyTop, look.skyBottom);
  canvas.fillRect(0, horizon, canvas.width(), canvas.height(), look.ground);
  canvas.fillRect(0, ground + canvas.height() * 0.06, canvas.width(),
                  ground + canvas.height() * 0.075, {235, 235, 225, 160});

  double length = canvas.width() * 0.8;
  // Centres the car: a canvas 640 wide gives length 512 and rear 64.
  Placement car{(canvas.width() - length) / 2, ground, length};
  // The shadow has to come before the car, which covers its middle; at 0.56 of the length to each
  // side it shows a little beyond both ends.
  canvas.fillEllipse({canvas.width() / 2.0, ground}, length * 0.56, length * 0.035, {0, 0, 0, 90});
  drawCar(canvas, look, car);
  return canvas.halved();
}

Canvas drawPlaceholderPicture() {
  Canvas canvas(640, 480, {192, 192, 192});
  const Colour ink{96, 96, 96};
  // Dashes of 18 pixels with gaps of 14, so 9 and 7 once halved.
  for (int x = 24; x < 616; x += 32) {
    canvas.fillRect(x, 24, x + 18, 30, ink);
    canvas.fillRect(x, 450, x + 18, 456, ink);
  }
  for (int y = 24; y < 456; y += 32) {
    canvas.fillRect(24, y, 30, y + 18, ink);
    canvas.fillRect(610, y, 616, y + 18, ink);
  }
  Point centre{320, 182};
  double inner = 58, outer = 96;
  canvas.fillArc(centre, inner, outer, -90, 200, ink);
  double half = (outer - inner) / 2;
  // The stem is as wide as the ring is thick, 38 pixels, and starts at the ring's inner edge so
  // that the two join without a gap. It ends at y 316; the dot's top is near 336.
  canvas.fillRect(centre.x - half, centre.y + inner, centre.x + half, centre.y + outer + 38, ink);
  canvas.fillEllipse({centre.x, centre.y + outer + 82}, half * 1.25, half * 1.25, ink);
  return canvas.halved();
}

Canvas drawPaddockIcon() {
  Canvas canvas(64, 64, {0, 0, 0, 0});
  const Colour badge{24, 44, 96};
  // The two rectangles form a cross that leaves an 8 by 8 square free in each corner, and the
  // circles of radius 8 round those off. What lies outside keeps the transparent fill.
  canvas.fillRect(8, 0, 56, 64, badge);
  canvas.fillRect(0, 8, 64, 56, badge);
  for (Point corner : {Point{8, 8}, Point{56, 8}, Point{8, 56}, Point{56, 56}}) {
    canvas.fillEllipse(corner, 8, 8, badge);
  }
  CarLook look;
  look.body = {220, 30, 30};
  look.stripe = {250, 250, 250};
  look.roofHeight = 0.15;
  // Reaches from x 3 to 61, which leaves 3 pixels of the badge free at either end.
  drawCar(canvas, look, Placement{3, 45, 58});
  return canvas.halved();
}

}  // namespace tools
