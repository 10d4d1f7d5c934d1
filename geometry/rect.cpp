/*
 * Implements the rectangle operations that are not inline: inset, point containment in the
 * rectangle and in its inscribed ellipse, overlap, and the bounding union of two rectangles.
 */
#include "rect.h"

namespace geo {

Rect inset(const Rect& r, double x, double y) {
  const Rect moved = {r.Left + x, r.Top + y, r.Right - x, r.Bottom - y};
  if (moved.Right <= moved.Left || moved.Bottom <= moved.Top) return {0.0, 0.0, 0.0, 0.0};
  return moved;
}

bool contains(const Rect& r, Point p) {
  return r.Left <= p.x && p.x <= r.Right && r.Top <= p.y && p.y <= r.Bottom;
}

bool ellipseContains(const Rect& r, Point p) {
  const double rx = (r.Right - r.Left) * 0.5, ry = (r.Bottom - r.Top) * 0.5;
  if (rx <= 0.0 || ry <= 0.0) return false;
  const double dx = p.x - (r.Left + rx), dy = p.y - (r.Top + ry);
  // Scales each offset from the centre by its semi-axis; for r = (0, 0, 4, 2) and p = (3, 1), dx =
  // 1, rx = 2 and dy = 0, giving 0.25 <= 1.
  return (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1.0;
}

bool intersects(const Rect& a, const Rect& b) {
  return a.Left < b.Right && a.Right > b.Left && a.Top < b.Bottom && a.Bottom > b.Top;
}

Rect unite(const Rect& a, const Rect& b) {
  return {b.Left > a.Left ? a.Left : b.Left, b.Top > a.Top ? a.Top : b.Top,
          a.Right > b.Right ? a.Right : b.Right, a.Bottom > b.Bottom ? a.Bottom : b.Bottom};
}

} // namespace geo
