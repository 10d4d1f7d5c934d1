// Line segments: measures, the crossing test shared with the polygons, and the transformations
// of LineF.
#pragma once

#include "angles.h"

namespace geo {

inline bool hasNaN(const Segment& s) {
  return plat::isnan(s.x1) || plat::isnan(s.y1) || plat::isnan(s.x2) || plat::isnan(s.y2);
}

double length(const Segment& s);
inline Point centre(const Segment& s) {
  return {(s.x1 + s.x2) * 0.5, (s.y1 + s.y2) * 0.5};
}
// The distance of `p` from the infinite line through the segment's ends.
double distanceFromInfiniteLine(const Segment& s, Point p);
// The distance of `p` from the nearest point of the segment.
double distanceFromSegment(const Segment& s, Point p);

// The segment moved `distance` to the right of its direction, as seen on a y-down screen.
Segment parallel(const Segment& s, double distance);
// Each end moved `amount` away from the other; false for a zero-length segment, which has no
// direction to move in.
bool extended(const Segment& s, double amount, Segment& out);
// Extended by (length * -1/2) * (1 - portion): the segment keeps `portion` of its length.
bool extendedByRatio(const Segment& s, double portion, Segment& out);
Segment turned(const Segment& s, Turn t, Point centre);

// The crossing test, A-B against E-F. A-B is turned onto the positive x axis about A; E-F
// crosses when its ends lie on different sides (a point on the axis counting as non-negative)
// and the crossing lies between A and B. Touching, shared end points and collinear overlap do
// not cross, so the test is not symmetric; a segment with a NaN coordinate crosses nothing. What
// depends on A-B alone is computed once by firstSegment, so that a segment tested against many
// others does it once, by the same operations.
struct FirstSegment {
  double ax, ay, bx, by; // A and B
  double dx, dy;         // B - A
  double length, cos, sin;
  bool point; // A equals B: nothing crosses it
};
FirstSegment firstSegment(const Segment& ab);
// The crossing point goes to `out` when given and they cross. Every "no crossing if" comparison
// of the test is false for a NaN, so callers leave out segments with NaN coordinates first.
bool crosses(const FirstSegment& ab, const Segment& ef, Point* out);
inline bool crosses(const Segment& ab, const Segment& ef, Point* out) {
  if (hasNaN(ab) || hasNaN(ef)) return false;
  return crosses(firstSegment(ab), ef, out);
}

// The crossing test on plain coordinates: A-B the first segment, E-F the second.
inline bool PolygonF_LineSegmentIntersection(double ax, double ay, double bx, double by, double ex,
                                             double ey, double fx, double fy, Point* out) {
  return crosses(Segment{ax, ay, bx, by}, Segment{ex, ey, fx, fy}, out);
}

// Where the infinite line through A and B meets the one through E and F; the point goes to
// `out` when given. Parallel lines, or a line given by two equal points, do not meet.
bool PolygonF_LineIntersection(double ax, double ay, double bx, double by, double ex, double ey,
                               double fx, double fy, Point* out);

} // namespace geo
