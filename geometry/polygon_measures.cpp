// Polygon measures and containment. The polygon is closed: after the last corner comes the
// first.
#include "polygon.h"

namespace geo {

double area(Polygon p) {
  if (p.count < 1) return 0.0;
  double sum = 0.0;
  for (int64_t i = 0; i < p.count; ++i) {
    const Point& a = p.corners[i];
    const Point& b = p.corners[i + 1 < p.count ? i + 1 : 0];
    sum = sum + ((b.x - a.x) * (b.y + a.y)) * 0.5;
  }
  return sum;
}

double areaFromFirstCorner(Polygon p) {
  double sum = 0.0;
  for (int64_t i = 1; i + 1 < p.count; ++i) {
    const double ax = p.corners[i].x - p.corners[0].x, ay = p.corners[i].y - p.corners[0].y;
    const double bx = p.corners[i + 1].x - p.corners[0].x, by = p.corners[i + 1].y - p.corners[0].y;
    sum = sum + (ay * bx - ax * by);
  }
  return sum * 0.5;
}

Point centroid(Polygon p) {
  double sx = 0.0, sy = 0.0;
  for (int64_t i = 0; i < p.count; ++i) {
    const Point& a = p.corners[i];
    const Point& b = p.corners[i + 1 < p.count ? i + 1 : 0];
    const double c = a.x * b.y - b.x * a.y;
    sx = sx + (a.x + b.x) * c;
    sy = sy + (b.y + a.y) * c;
  }
  const double d = area(p) * 6.0;
  return {-sx / d, -sy / d};
}

Rect bounds(Polygon p) {
  if (p.count < 1) return {0.0, 0.0, 0.0, 0.0};
  const Point* c = p.corners;
  double minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (int64_t i = 1; i < p.count; ++i) {
    if (c[i].x > maxX) maxX = c[i].x;
    if (minX > c[i].x) minX = c[i].x;
    if (c[i].y > maxY) maxY = c[i].y;
    if (minY > c[i].y) minY = c[i].y;
  }
  return {minX, minY, maxX, maxY};
}

// Edges go two at a time in vectors: each lane makes the same comparisons and computes the
// meeting point by the same operations in the same order as one edge alone, and the division is
// made only for a pair of which an edge counts at that height (most edges of a large polygon do
// not).
bool contains(Polygon p, Point at) {
  const int64_t n = p.count;
  if (n < 1) return false;
  const double x = at.x, y = at.y;
  const Point* c = p.corners;
  bool inside = false;
  auto edge = [&inside, x, y](const Point& a, const Point& b) {
    if ((a.y < y && b.y >= y) || (b.y < y && a.y >= y)) {
      double xc = a.x + ((y - a.y) / (b.y - a.y)) * (b.x - a.x);
      if (xc < x) inside = !inside;
    }
  };
  edge(c[0], c[n - 1]);
  // Edges from corner i - 1 to corner i, for i = 1 .. n - 1.
  typedef double Pair __attribute__((vector_size(16)));
  typedef int64_t Mask __attribute__((vector_size(16)));
  const Pair px = {x, x}, py = {y, y};
  Mask toggles = {0, 0};
  int64_t i = 1;
  for (; i + 2 <= n; i += 2) {
    const Pair ay = {c[i].y, c[i + 1].y}, by = {c[i - 1].y, c[i].y};
    const Mask counts = ((ay < py) & (by >= py)) | ((by < py) & (ay >= py));
    if (!(counts[0] | counts[1])) continue;
    const Pair ax = {c[i].x, c[i + 1].x}, bx = {c[i - 1].x, c[i].x};
    const Pair xc = ax + ((py - ay) / (by - ay)) * (bx - ax);
    toggles ^= counts & (xc < px);
  }
  if (toggles[0] ^ toggles[1]) inside = !inside;
  for (; i < n; ++i) edge(c[i], c[i - 1]);
  return inside;
}

int64_t hitTestCorner(Polygon p, Point at, double tolerance) {
  const double t = tolerance;
  for (int64_t i = 0; i < p.count; ++i) {
    const Point& c = p.corners[i];
    if (c.x - t <= at.x && at.x <= c.x + t && c.y - t <= at.y && at.y <= c.y + t) return i + 1;
  }
  return 0;
}

} // namespace geo
