// Polygon intersection tests against a segment and against another polygon.
#include "polygon.h"

namespace geo {
namespace {

bool hasNaN(Polygon p) {
  for (int64_t k = 0; k < p.count; ++k)
    if (plat::isnan(p.corners[k].x) || plat::isnan(p.corners[k].y)) return true;
  return false;
}

} // namespace

bool intersects(Polygon p, const Segment& s) {
  const int64_t n = p.count;
  // An empty polygon or one with a NaN coordinate in either operand returns false before any edge
  // is tested.
  if (n < 1 || hasNaN(s) || hasNaN(p)) return false;
  const FirstSegment line = firstSegment(s);
  for (int64_t k = 0; k < n; ++k) {
    // The index wraps to corner 0 after the last corner, so the closing edge is tested too.
    const Point &from = p.corners[k], &to = p.corners[k + 1 < n ? k + 1 : 0];
    if (crosses(line, {from.x, from.y, to.x, to.y}, nullptr)) return true;
  }
  // No edge was crossed, so the segment lies wholly inside or wholly outside, and its first end
  // decides.
  return contains(p, {s.x1, s.y1});
}

bool intersects(Polygon p, Polygon q) {
  const int64_t n = p.count, m = q.count;
  if (n < 1 || m < 1 || hasNaN(p) || hasNaN(q)) return false;
  // A one-corner polygon has no edges, so containment of its only corner decides.
  if (n == 1) return contains(q, p.corners[0]);
  if (m == 1) return contains(p, q.corners[0]);
  if (anyEdgesCross(p, q)) return true;
  if (contains(p, q.corners[0])) return true;
  return contains(q, p.corners[0]);
}

} // namespace geo
