// Exact predicates on the engine's integer grid. Coordinates are integers of magnitude below
// 2^54 (the grid keeps 53 bits each way, and doubling for the pixels adds one), so differences fit
// in 64 bits and every predicate below is decided exactly: first in doubles with a bound on their
// error, then, when that cannot tell, in 256-bit integers (wide.h).
#pragma once

#include <cstdint>

#include "../../geometry/types.h"

namespace regions::engine {

struct GridPoint {
  int64_t x, y;
};

inline bool operator==(GridPoint a, GridPoint b) {
  return a.x == b.x && a.y == b.y;
}
inline bool operator!=(GridPoint a, GridPoint b) {
  return !(a == b);
}
// The sweep's order: upward, then rightward along a row.
inline bool sweepsBefore(GridPoint a, GridPoint b) {
  return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// The sign of ux·vy − uy·vx, worked out exactly.
int exactCrossSign(int64_t ux, int64_t uy, int64_t vx, int64_t vy);

// The sign of the cross product u × v: positive when v turns counter-clockwise from u (y upward).
// Each factor is within one rounding of its integer, each product within three, the difference
// within one more: 2^-50 of the products' magnitudes bounds the error of the doubles with room to
// spare, and only a closer call needs the exact sign.
inline int crossSign(int64_t ux, int64_t uy, int64_t vx, int64_t vy) {
  const double left = static_cast<double>(ux) * static_cast<double>(vy);
  const double right = static_cast<double>(uy) * static_cast<double>(vx);
  const double estimate = left - right;
  const double bound = 0x1p-50 * ((left < 0 ? -left : left) + (right < 0 ? -right : right));
  if (estimate > bound) return 1;
  if (-estimate > bound) return -1;
  return exactCrossSign(ux, uy, vx, vy);
}

// The sign of the turn a → b → c: positive counter-clockwise (y upward), 0 when collinear.
inline int orientation(GridPoint a, GridPoint b, GridPoint c) {
  return crossSign(b.x - a.x, b.y - a.y, c.x - a.x, c.y - a.y);
}

// Whether direction u comes before direction v counter-clockwise from the positive x axis
// (angles in [0, 2π)).
bool angleBefore(int64_t ux, int64_t uy, int64_t vx, int64_t vy);

// Whether the segments cross at one point inside both (not at an end of either).
bool crossProperly(GridPoint p, GridPoint q, GridPoint r, GridPoint s);

// The grid point whose pixel holds the crossing of segments pq and rs, which cross properly: each
// coordinate of the exact crossing rounded to the nearest integer, halves upward.
GridPoint roundedCrossing(GridPoint p, GridPoint q, GridPoint r, GridPoint s);

// Whether segment pq meets the pixel of grid point c, the half-open square
// [c.x − ½, c.x + ½) × [c.y − ½, c.y + ½).
bool meetsPixel(GridPoint p, GridPoint q, GridPoint c);

// The sign of the turn a → b → c of doubles themselves, off any grid: positive counter-clockwise
// (y upward), 0 when collinear. Decided in doubles under Shewchuk's error bound, else as the sum
// of the six products' exact parts (his expansions): exact while no product of coordinates
// overflows or falls below the normal doubles, which corners within ±2^500 and above 2^-480 in
// magnitude (or 0) keep.
int orientation(geo::Point a, geo::Point b, geo::Point c);

} // namespace regions::engine
