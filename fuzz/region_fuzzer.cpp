// The region engine called directly, as the RegionF methods call it, on random outlines of small
// integer coordinates (self-crossing, repeated, collinear and degenerate ones included) scaled by
// a power of two from 2^-1000 to 2^400, most often near 1, read by a random fill rule:
//   - every result is valid: each outline has three corners or more, outer outlines run
//     counter-clockwise on a y-down screen and holes the other way, a hole follows an outer
//     outline or another hole and has ground inside the outer outline before it, and no two
//     edges cross (beyond the engine's grid: a corner computed at a crossing may land across an
//     edge that passes within a step of the grid from it);
//   - the areas agree: |a ∪ b| + |a ∩ b| = |a| + |b|, |a − b| = |a| − |a ∩ b| and
//     |a ⊕ b| = |a ∪ b| − |a ∩ b|, within what the grid allows;
//   - growing never loses area and shrinking never gains it.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "failure.h"
#include "regions/engine.h"

namespace {

using namespace regions;

constexpr int kRange = 1000; // coordinates in -kRange .. kRange

// A set of outlines, owning its arrays.
struct Shape {
  std::vector<RegionOutline> outlines;
  std::vector<geo::Point> corners;
  Outlines view() const {
    return {outlines.data(), static_cast<int64_t>(outlines.size()), corners.data()};
  }
};

Shape shape(FuzzedDataProvider& in) {
  Shape s;
  const int count = in.ConsumeIntegralInRange<int>(0, 3);
  for (int k = 0; k < count; ++k) {
    const int n = in.ConsumeIntegralInRange<int>(0, 10);
    s.outlines.push_back({static_cast<int64_t>(s.corners.size()), n, 0});
    for (int i = 0; i < n; ++i)
      s.corners.push_back({double(in.ConsumeIntegralInRange<int>(-kRange, kRange)),
                           double(in.ConsumeIntegralInRange<int>(-kRange, kRange))});
  }
  return s;
}

// Minus the shoelace sum: positive for outlines counter-clockwise on a y-down screen.
double area(const geo::Point* c, int64_t n) {
  double twice = 0;
  for (int64_t i = 0; i < n; ++i) {
    const geo::Point &a = c[i], &b = c[(i + 1) % n];
    twice += a.x * b.y - b.x * a.y;
  }
  return -twice / 2;
}

// How far that sum may be from the exact area: each product within a few roundings.
double areaError(const geo::Point* c, int64_t n) {
  double m = 0;
  for (int64_t i = 0; i < n; ++i) m = std::max({m, std::abs(c[i].x), std::abs(c[i].y)});
  return static_cast<double>(n) * m * m * 0x1p-50;
}

// The power of two that takes the engine's corners back to the operands' own scale.
double gUnscale = 1.0;

// The region at the operands' own scale.
std::vector<geo::Point> unscaled(const RegionFData& r) {
  std::vector<geo::Point> c(r.corners, r.corners + r.cornerCount);
  for (geo::Point& p : c) p = {p.x * gUnscale, p.y * gUnscale};
  return c;
}

double area(const RegionFData& r) {
  const std::vector<geo::Point> c = unscaled(r);
  double sum = 0;
  for (int64_t k = 0; k < r.outlineCount; ++k)
    sum += area(c.data() + r.outlines[k].first, r.outlines[k].count);
  return sum;
}

// The side of q from the line o→p, or 0 where long doubles cannot tell (each difference within
// one rounding of 2^-64, each product within three, the difference within one more).
int side(geo::Point o, geo::Point p, geo::Point q) {
  const long double left = ((long double)p.x - o.x) * ((long double)q.y - o.y),
                    right = ((long double)p.y - o.y) * ((long double)q.x - o.x);
  const long double v = left - right, bound = 0x1p-60L * (std::abs(left) + std::abs(right));
  return (v > bound) - (v < -bound);
}

// Strictly inside by the even-odd rule (a point on an edge may come out either way).
bool inside(geo::Point p, const geo::Point* c, int64_t n) {
  bool in = false;
  for (int64_t i = 0, j = n - 1; i < n; j = i++)
    if ((c[i].y > p.y) != (c[j].y > p.y) &&
        p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
      in = !in;
  return in;
}

// Whether some edge of the hole has its midpoint inside the outer outline.
bool holeInside(const RegionFData& r, const RegionOutline& hole, const RegionOutline& outer) {
  const geo::Point* h = r.corners + hole.first;
  for (int64_t i = 0; i < hole.count; ++i) {
    const geo::Point a = h[i], b = h[(i + 1) % hole.count];
    if (inside({(a.x + b.x) / 2, (a.y + b.y) / 2}, r.corners + outer.first, outer.count))
      return true;
  }
  return false;
}

double distanceToSegment(geo::Point p, geo::Point a, geo::Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t =
      std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Results are checked at the operands' own scale (their corners divided by the power of two they
// were scaled by, exactly), where coordinates stay below 2^11 in magnitude (operands, and grown
// ones), so the engine's grid steps are 2^-41 or finer; a corner computed at a crossing lies
// within one of them.
constexpr double kGridStep = 0x1p-41;

// Two edges cross, and not merely where a corner lies within a grid step of the other edge.
bool crossBeyondGrid(geo::Point a, geo::Point b, geo::Point c, geo::Point d) {
  if (side(a, b, c) * side(a, b, d) >= 0 || side(c, d, a) * side(c, d, b) >= 0) return false;
  return std::min({distanceToSegment(a, c, d), distanceToSegment(b, c, d),
                   distanceToSegment(c, a, b), distanceToSegment(d, a, b)}) > kGridStep;
}

void checkValid(const RegionFData& r, const std::string& what) {
  std::vector<std::pair<geo::Point, geo::Point>> edges;
  const RegionOutline* outer = nullptr;
  for (int64_t k = 0; k < r.outlineCount; ++k) {
    const RegionOutline& o = r.outlines[k];
    if (o.count < 3) fuzzing::fail(what + ": an outline of fewer than three corners");
    const double a = area(r.corners + o.first, o.count);
    // Where the doubles' sum can tell (a sliver a grid step wide has less area than its error).
    if ((a < 0) != (o.isHole != 0) && std::abs(a) > areaError(r.corners + o.first, o.count))
      fuzzing::fail(what + ": an outline runs the wrong way");
    if (!o.isHole)
      outer = &o;
    else if (!outer)
      fuzzing::fail(what + ": a hole comes first");
    else if (!holeInside(r, o, *outer))
      fuzzing::fail(what + ": a hole lies outside its outline");
    for (int64_t i = 0; i < o.count; ++i)
      edges.push_back({r.corners[o.first + i], r.corners[o.first + (i + 1) % o.count]});
  }
  for (size_t i = 0; i < edges.size(); ++i)
    for (size_t j = i + 1; j < edges.size(); ++j)
      if (crossBeyondGrid(edges[i].first, edges[i].second, edges[j].first, edges[j].second))
        fuzzing::fail(what + ": two edges cross");
}

RegionFData run(Outcome outcome, RegionFData& r, const std::string& what) {
  if (outcome == Outcome::OutOfMemory) fuzzing::fail(what + ": out of memory");
  if (outcome != Outcome::Done) fuzzing::fail(what + ": the engine failed");
  std::vector<geo::Point> c = unscaled(r);
  RegionFData atScale = r;
  atScale.corners = c.data();
  checkValid(atScale, what);
  return r;
}

// A corner near the origin may move by half a grid step on its way there and back, which moves
// an area by that times the perimeter.
constexpr double kAreaTolerance = 4.0;

void near(double got, double expected, const std::string& what) {
  if (std::abs(got - expected) > kAreaTolerance) fuzzing::fail(what + ": areas disagree");
}

void scale(Shape& s, double by) {
  for (geo::Point& p : s.corners) p = {p.x * by, p.y * by};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const auto rule = static_cast<FillRule>(in.ConsumeIntegralInRange<int>(0, 3));
  Shape first = shape(in), second = shape(in);
  const int exponent = in.ConsumeIntegralInRange<int>(0, 7) == 0
                           ? in.ConsumeIntegralInRange<int>(-1000, 400)
                           : in.ConsumeIntegralInRange<int>(-30, 30);
  const double by = std::ldexp(1.0, exponent);
  scale(first, by);
  scale(second, by);
  gUnscale = std::ldexp(1.0, -exponent);

  RegionFData a, b, both, common, onlyA, either;
  run(normalise(first.view(), rule, a), a, "normalise a");
  run(normalise(second.view(), rule, b), b, "normalise b");
  run(combine(Operation::Union, outlinesOf(a), outlinesOf(b), FillRule::EvenOdd, both), both,
      "union");
  run(combine(Operation::Intersection, outlinesOf(a), outlinesOf(b), FillRule::EvenOdd, common),
      common, "intersection");
  run(combine(Operation::Difference, outlinesOf(a), outlinesOf(b), FillRule::EvenOdd, onlyA), onlyA,
      "difference");
  run(combine(Operation::ExclusiveOr, outlinesOf(a), outlinesOf(b), FillRule::EvenOdd, either),
      either, "exclusive or");
  near(area(both) + area(common), area(a) + area(b), "union and intersection");
  near(area(onlyA), area(a) - area(common), "difference");
  near(area(either), area(both) - area(common), "exclusive or");

  const double delta = in.ConsumeIntegralInRange<int>(1, 50) * by;
  const auto join = static_cast<Join>(in.ConsumeIntegralInRange<int>(0, 2));
  RegionFData grown, shrunk;
  run(inset(outlinesOf(a), -delta, join, 2.0, 0.0025 * delta, grown), grown, "grow");
  run(inset(outlinesOf(a), delta, join, 2.0, 0.0025 * delta, shrunk), shrunk, "shrink");
  if (area(grown) < area(a) - kAreaTolerance || area(shrunk) > area(a) + kAreaTolerance)
    fuzzing::fail("inset moved the area the wrong way");

  for (RegionFData* r : {&a, &b, &both, &common, &onlyA, &either, &grown, &shrunk}) release(*r);
  return 0;
}
