/*
 * Measures and transforms line segments: length, point distances, parallel offset, lengthening,
 * rotation and crossing tests. firstSegment caches a segment's direction cosine and sine in a
 * FirstSegment so crosses can test it against many others; PolygonF_LineIntersection repeats that
 * rotation inline but meets the two infinite lines.
 */
#include "segment.h"

namespace geo {
namespace {

// |(px - x1)(y2 - y1) - (py - y1)(x2 - x1)|, the doubled area of the triangle P1 P2 p.
double crossMagnitude(const Segment& s, Point p) {
  return plat::fabs((p.x - s.x1) * (s.y2 - s.y1) - (p.y - s.y1) * (s.x2 - s.x1));
}

} // namespace

double length(const Segment& s) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  return plat::sqrt(dx * dx + dy * dy);
}

double distanceFromInfiniteLine(const Segment& s, Point p) {
  return crossMagnitude(s, p) / length(s);
}

double distanceFromSegment(const Segment& s, Point p) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  // t projects p onto the segment, 0 at the first end and 1 at the second; for (0,0)-(2,0) and p =
  // (3,1), t = 1.5, so the distance is taken to (2,0).
  const double t = ((p.x - s.x1) * dx + (p.y - s.y1) * dy) / (dx * dx + dy * dy);
  if (t < 0.0) {
    const double ax = p.x - s.x1, ay = p.y - s.y1;
    return plat::sqrt(ax * ax + ay * ay);
  }
  if (t > 1.0) {
    const double bx = p.x - s.x2, by = p.y - s.y2;
    return plat::sqrt(bx * bx + by * by);
  }
  // Also a zero-length segment, whose t is not a number.
  return crossMagnitude(s, p) / plat::sqrt(dx * dx + dy * dy);
}

Segment parallel(const Segment& s, double distance) {
  const double len = length(s);
  // The offset is (dy, -dx) scaled to distance; for (0,0)-(1,0) and distance 2 the copy lies at y
  // = -2.
  const double ox = ((s.y2 - s.y1) * distance) / len;
  const double oy = ((s.x1 - s.x2) * distance) / len;
  return {s.x1 + ox, s.y1 + oy, s.x2 + ox, s.y2 + oy};
}

bool extended(const Segment& s, double amount, Segment& out) {
  const double len = length(s);
  if (len == 0.0) return false;
  // Each end moves outward by amount along the segment's direction, inward when amount is
  // negative.
  const double k = amount / len;
  out = {s.x1 + k * (s.x1 - s.x2), s.y1 + k * (s.y1 - s.y2), s.x2 + k * (s.x2 - s.x1),
         s.y2 + k * (s.y2 - s.y1)};
  return true;
}

bool extendedByRatio(const Segment& s, double portion, Segment& out) {
  // Length 10 and portion 0.6 move each end in by 2, keeping the middle 6.
  return extended(s, (length(s) * -0.5) * (1.0 - portion), out);
}

Segment turned(const Segment& s, Turn t, Point centre) {
  const Point a = turned(Point{s.x1, s.y1}, t, centre), b = turned(Point{s.x2, s.y2}, t, centre);
  return {a.x, a.y, b.x, b.y};
}

FirstSegment firstSegment(const Segment& ab) {
  FirstSegment s{ab.x1,         ab.y1, ab.x2, ab.y2, ab.x2 - ab.x1,
                 ab.y2 - ab.y1, 0.0,   0.0,   0.0,   ab.x1 == ab.x2 && ab.y1 == ab.y2};
  // For a point segment length is 0 and cos and sin are not numbers; crosses rejects it through
  // point before using them.
  s.length = plat::sqrt(s.dx * s.dx + s.dy * s.dy);
  s.cos = s.dx / s.length, s.sin = s.dy / s.length;
  return s;
}

bool crosses(const FirstSegment& s, const Segment& ef, Point* out) {
  double ex = ef.x1, ey = ef.y1, fx = ef.x2, fy = ef.y2;
  if (s.point || (ex == fx && ey == fy)) return false;
  if ((s.ax == ex && s.ay == ey) || (s.bx == ex && s.by == ey) || (s.ax == fx && s.ay == fy) ||
      (s.bx == fx && s.by == fy))
    return false;
  ex = ex - s.ax, ey = ey - s.ay, fx = fx - s.ax, fy = fy - s.ay;
  // Rotates E and F, taken relative to A, into a frame whose x axis runs along AB; each turned y
  // is a signed distance from that line.
  const double eyTurned = ey * s.cos - ex * s.sin, fyTurned = fy * s.cos - fx * s.sin;
  if (eyTurned == fyTurned) return false;
  if (eyTurned < 0.0 && fyTurned < 0.0) return false;
  if (eyTurned >= 0.0 && fyTurned >= 0.0) return false;
  const double exTurned = ex * s.cos + ey * s.sin, fxTurned = fx * s.cos + fy * s.sin;
  const double pos = fxTurned + fyTurned * (exTurned - fxTurned) / (fyTurned - eyTurned);
  if (pos < 0.0 || pos > s.length) return false;
  if (out) *out = {s.ax + pos * s.cos, s.ay + pos * s.sin};
  return true;
}

bool PolygonF_LineIntersection(double ax, double ay, double bx, double by, double ex, double ey,
                               double fx, double fy, Point* out) {
  if ((ax == bx && ay == by) || (ex == fx && ey == fy)) return false;
  bx = bx - ax, by = by - ay, ex = ex - ax, ey = ey - ay, fx = fx - ax, fy = fy - ay;
  const double l = plat::sqrt(bx * bx + by * by);
  const double cos = bx / l, sin = by / l;
  const double eyTurned = ey * cos - ex * sin, fyTurned = fy * cos - fx * sin;
  // Equal heights mean parallel lines; otherwise a meeting point exists, even beyond either
  // segment's ends.
  if (eyTurned == fyTurned) return false;
  if (out) {
    const double exTurned = ex * cos + ey * sin, fxTurned = fx * cos + fy * sin;
    const double pos = fxTurned + fyTurned * (exTurned - fxTurned) / (fyTurned - eyTurned);
    *out = {ax + pos * cos, ay + pos * sin};
  }
  return true;
}

} // namespace geo
