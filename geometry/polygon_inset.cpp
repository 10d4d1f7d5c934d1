// Polygon inset: every edge moves parallel to itself and each corner goes where its two moved
// edges meet.
#include "polygon.h"

namespace geo {
namespace {

// Moves corner (c, d), between (a, b) before it and (e, f) after it, by the offset g of both
// its edges. A corner next to a zero-length edge, or whose moved edges are parallel without
// meeting at the moved corner, keeps `out` as it is.
void PolygonF_InsetCorner(double a, double b, double c, double d, double e, double f, Point* out,
                          double g) {
  const double dx1 = c - a, dy1 = d - b;
  const double dist1 = plat::sqrt(dx1 * dx1 + dy1 * dy1);
  if (dist1 == 0.0) return;
  const double dx2 = e - c, dy2 = f - d;
  const double dist2 = plat::sqrt(dx2 * dx2 + dy2 * dy2);
  if (dist2 == 0.0) return;
  const double ix1 = (dy1 / dist1) * g, iy1 = (-dx1 / dist1) * g;
  const double ix2 = (dy2 / dist2) * g, iy2 = (-dx2 / dist2) * g;
  if (c + ix1 == c + ix2 && d + iy1 == d + iy2) {
    *out = {c + ix1, d + iy1};
    return;
  }
  PolygonF_LineIntersection(a + ix1, b + iy1, c + ix1, d + iy1, c + ix2, d + iy2, e + ix2, f + iy2,
                            out);
}

} // namespace

void inset(MutablePolygon p, double distance) {
  const int64_t n = p.count;
  if (n < 3) return;
  const double g = -distance;
  const Point first = p.corners[0];
  double a = p.corners[n - 1].x, b = p.corners[n - 1].y;
  double c = first.x, d = first.y;
  for (int64_t i = 0; i < n - 1; ++i) {
    const double e = p.corners[i + 1].x, f = p.corners[i + 1].y;
    PolygonF_InsetCorner(a, b, c, d, e, f, &p.corners[i], g);
    a = c, b = d;
    c = e, d = f;
  }
  PolygonF_InsetCorner(a, b, c, d, first.x, first.y, &p.corners[n - 1], g);
}

} // namespace geo
