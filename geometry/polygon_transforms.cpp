// Polygon rotation, scaling and moving, in place.
#include "polygon.h"

namespace geo {

void rotate(MutablePolygon p, double degrees, Point centre) {
  if (p.count < 1) return;
  const double a = radiansFromDegrees(degrees);
  for (int64_t i = 0; i < p.count; ++i) {
    Point& c = p.corners[i];
    // A corner on the centre stays put; otherwise dy / dx would be 0 / 0 and give a NaN angle.
    if (c.x == centre.x && c.y == centre.y) continue;
    const double dx = c.x - centre.x, dy = c.y - centre.y;
    const double r = plat::sqrt(dx * dx + dy * dy);
    // atan only gives angles between -π/2 and π/2, so a corner left of the centre gets a half-turn
    // added: dx = -1, dy = 0 gives about π.
    const double h = dx < 0.0 ? kSinglePrecisionPi : 0.0;
    const double theta = a + (h + geo::atan(dy / dx));
    c.x = centre.x + r * geo::cos(theta);
    c.y = centre.y + r * geo::sin(theta);
  }
}

void scale(MutablePolygon p, double dx, double dy) {
  for (int64_t i = 0; i < p.count; ++i) {
    p.corners[i].x = p.corners[i].x * dx;
    p.corners[i].y = p.corners[i].y * dy;
  }
}

void scalePinned(MutablePolygon p, double dx, double dy, int64_t pinPoint, int64_t mode) {
  if (pinPoint < 0 || pinPoint > p.count) return;
  const bool keepX = mode == 0 || mode == 1, keepY = mode == 0 || mode == 2;
  double offX = 0.0, offY = 0.0;
  if (keepX || keepY) {
    // Corner 0 passes the range test but has no position to keep, so modes 0 to 2 stop here.
    if (pinPoint == 0) return;
    const Point pin = p.corners[pinPoint - 1];
    // Scaling the pin and subtracting offX puts it back: pin.x = 2, dx = 3 gives offX = 4 and 2 *
    // 3 - 4 = 2.
    if (keepX) offX = pin.x * dx - pin.x;
    if (keepY) offY = pin.y * dy - pin.y;
  }
  for (int64_t i = 0; i < p.count; ++i) {
    p.corners[i].x = p.corners[i].x * dx - offX;
    p.corners[i].y = p.corners[i].y * dy - offY;
  }
}

void offset(MutablePolygon p, double dx, double dy) {
  for (int64_t i = 0; i < p.count; ++i) {
    p.corners[i].x = p.corners[i].x + dx;
    p.corners[i].y = p.corners[i].y + dy;
  }
}

} // namespace geo
