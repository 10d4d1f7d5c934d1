// The geometry core called directly, as a native caller would, on small integer coordinates where
// exact arithmetic in 64-bit integers decides the answer independently of the core's doubles:
//   - the crossing test: a proper crossing (each segment's ends strictly on both sides of the
//     other) must be reported, at the exact crossing point within 1e-6; segments with both ends
//     of one strictly on one side of the other must not;
//   - containment: a point a quarter off the integer grid and on no edge is inside exactly when
//     the even-odd count of the edges strictly left of it, by the rule's half-open heights, is odd;
//   - the pruned edge walk answers as testing every pair of edges;
//   - rotation agrees with the same turn in long double, and inset puts every corner whose edges
//     meet at a clear angle at the inset distance from both of its edges' lines.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "failure.h"
#include "geometry/polygon.h"

namespace {

using Corners = std::vector<geo::Point>;
constexpr int kRange = 1000; // coordinates in -kRange .. kRange

geo::Polygon view(const Corners& c) {
  return {c.data(), static_cast<int64_t>(c.size())};
}

int64_t coordinate(FuzzedDataProvider& in) {
  return in.ConsumeIntegralInRange<int64_t>(-kRange, kRange);
}

Corners corners(FuzzedDataProvider& in, int most) {
  Corners c(in.ConsumeIntegralInRange<int>(0, most));
  for (geo::Point& p : c) p = {double(coordinate(in)), double(coordinate(in))};
  return c;
}

// The sign of (b - a) x (c - a), exact for these coordinates.
int orientation(geo::Point a, geo::Point b, geo::Point c) {
  const int64_t v = (int64_t(b.x) - int64_t(a.x)) * (int64_t(c.y) - int64_t(a.y)) -
                    (int64_t(b.y) - int64_t(a.y)) * (int64_t(c.x) - int64_t(a.x));
  return (v > 0) - (v < 0);
}

void checkCrossing(FuzzedDataProvider& in) {
  const geo::Point a = {double(coordinate(in)), double(coordinate(in))},
                   b = {double(coordinate(in)), double(coordinate(in))},
                   e = {double(coordinate(in)), double(coordinate(in))},
                   f = {double(coordinate(in)), double(coordinate(in))};
  const int abe = orientation(a, b, e), abf = orientation(a, b, f);
  const int efa = orientation(e, f, a), efb = orientation(e, f, b);
  geo::Point at = {0, 0};
  const bool crosses = geo::crosses(geo::Segment{a.x, a.y, b.x, b.y}, {e.x, e.y, f.x, f.y}, &at);
  if (abe * abf < 0 && efa * efb < 0) {
    if (!crosses) fuzzing::fail("a proper crossing was not reported");
    // Where E-F meets A-B: A + t (B - A), t = o(E, F, A) / (o(E, F, A) - o(E, F, B)).
    const long double da =
        (long double)(f.x - e.x) * (a.y - e.y) - (long double)(f.y - e.y) * (a.x - e.x);
    const long double db =
        (long double)(f.x - e.x) * (b.y - e.y) - (long double)(f.y - e.y) * (b.x - e.x);
    const long double t = da / (da - db);
    const long double x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
    if (std::fabs((long double)at.x - x) > 1e-6 || std::fabs((long double)at.y - y) > 1e-6)
      fuzzing::fail("the crossing point is off the crossing");
  } else if ((abe == abf && abe != 0) || (efa == efb && efa != 0)) {
    if (crosses) fuzzing::fail("segments on one side of each other were reported crossing");
  }
}

void checkContainment(FuzzedDataProvider& in) {
  const Corners c = corners(in, 16);
  // The point, times 4: a quarter off the grid in both directions.
  const int64_t px = 4 * coordinate(in) + 1, py = 4 * coordinate(in) + 1;
  const size_t n = c.size();
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const int64_t ax = 4 * int64_t(c[i].x), ay = 4 * int64_t(c[i].y);
    const int64_t bx = 4 * int64_t(c[j].x), by = 4 * int64_t(c[j].y);
    // On the edge: collinear with it and within its box. No containment is asked of it.
    const int64_t cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    if (cross == 0 && std::min(ax, bx) <= px && px <= std::max(ax, bx) && std::min(ay, by) <= py &&
        py <= std::max(ay, by))
      return;
    if ((ay < py && by >= py) || (by < py && ay >= py)) {
      // The edge meets the horizontal at x = ax + (py - ay) (bx - ax) / (by - ay); left of px?
      const int64_t num = (py - ay) * (bx - ax), den = by - ay;
      const bool left = den > 0 ? ax * den + num < px * den : ax * den + num > px * den;
      if (left) inside = !inside;
    }
  }
  if (geo::contains(view(c), {px / 4.0, py / 4.0}) != inside)
    fuzzing::fail("containment differs from the exact even-odd count");
}

void checkEdgeWalk(FuzzedDataProvider& in) {
  const Corners p = corners(in, 96), q = corners(in, 96);
  bool any = false;
  for (size_t k = 0; k < p.size() && !any; ++k) {
    const geo::Point &a = p[k], &b = p[(k + 1) % p.size()];
    const geo::FirstSegment s = geo::firstSegment({a.x, a.y, b.x, b.y});
    for (size_t l = 0; l < q.size() && !any; ++l) {
      const geo::Point &e = q[l], &f = q[(l + 1) % q.size()];
      any = geo::crosses(s, {e.x, e.y, f.x, f.y}, nullptr);
    }
  }
  if (geo::anyEdgesCross(view(p), view(q)) != any)
    fuzzing::fail("the edge walk differs from testing every pair");
}

void checkRotation(FuzzedDataProvider& in) {
  Corners c = corners(in, 12);
  const double degrees = in.ConsumeFloatingPointInRange<double>(-1080, 1080);
  const geo::Point centre = {double(coordinate(in)), double(coordinate(in))};
  const Corners before = c;
  geo::rotate({c.data(), static_cast<int64_t>(c.size())}, degrees, centre);
  const long double pi = 3.1415927410125732L;
  for (size_t i = 0; i < c.size(); ++i) {
    const long double dx = (long double)before[i].x - centre.x,
                      dy = (long double)before[i].y - centre.y;
    if (dx == 0 && dy == 0) {
      if (c[i].x != before[i].x || c[i].y != before[i].y) fuzzing::fail("the centre moved");
      continue;
    }
    const long double r = std::sqrt(dx * dx + dy * dy);
    const long double theta = degrees * pi / 180 + (dx < 0 ? pi : 0) + std::atan(dy / dx);
    const long double x = centre.x + r * std::cos(theta), y = centre.y + r * std::sin(theta);
    if (std::fabs(c[i].x - x) > 1e-9 * (r + 1) || std::fabs(c[i].y - y) > 1e-9 * (r + 1))
      fuzzing::fail("a corner turned away from the long double turn");
  }
}

// The distance of p from the line through a and b, in long double.
long double lineDistance(geo::Point p, geo::Point a, geo::Point b) {
  const long double dx = (long double)b.x - a.x, dy = (long double)b.y - a.y;
  return std::fabs(dx * ((long double)p.y - a.y) - dy * ((long double)p.x - a.x)) /
         std::sqrt(dx * dx + dy * dy);
}

void checkInset(FuzzedDataProvider& in) {
  Corners c = corners(in, 12);
  const double distance = in.ConsumeIntegralInRange<int>(-400, 400) / 8.0;
  const Corners before = c;
  geo::inset({c.data(), static_cast<int64_t>(c.size())}, distance);
  const size_t n = c.size();
  if (n < 3) return;
  for (size_t i = 0; i < n; ++i) {
    const geo::Point &prev = before[(i + n - 1) % n], &cur = before[i], &next = before[(i + 1) % n];
    const long double ux = (long double)cur.x - prev.x, uy = (long double)cur.y - prev.y;
    const long double vx = (long double)next.x - cur.x, vy = (long double)next.y - cur.y;
    const long double lu = std::sqrt(ux * ux + uy * uy), lv = std::sqrt(vx * vx + vy * vy);
    // Edges of no length, or meeting at an angle so flat that the moved corner runs far off.
    if (lu == 0 || lv == 0 || std::fabs(ux * vy - uy * vx) < 0.05L * lu * lv) continue;
    const long double slack =
        1e-7L * (kRange + std::fabs(distance)) / std::fabs((ux * vy - uy * vx) / (lu * lv));
    if (std::fabs(lineDistance(c[i], prev, cur) - std::fabs(distance)) > slack ||
        std::fabs(lineDistance(c[i], cur, next) - std::fabs(distance)) > slack)
      fuzzing::fail("an inset corner is not at the inset distance from its edges");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  switch (in.ConsumeIntegralInRange<int>(0, 4)) {
  case 0:
    checkCrossing(in);
    break;
  case 1:
    checkContainment(in);
    break;
  case 2:
    checkEdgeWalk(in);
    break;
  case 3:
    checkRotation(in);
    break;
  case 4:
    checkInset(in);
    break;
  }
  return 0;
}
