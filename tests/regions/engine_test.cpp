// The region engine on its own, as the fuzzer calls it, on inputs that once gave wrong results:
// areas that do not add up, a piece of a result as a hole outside every outline, an outline
// grown into almost nothing. Each case is the fuzzer's finding as it found it, corners repeated
// and outlines without area included, since the engine's grid and what Clipper makes of such
// outlines depend on all of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine_operands.h"
#include "region_validity.h"
#include "regions/engine.h"

namespace {

using namespace regions;

using checks::Made;
using checks::Outline;
using checks::Shape;

double outlineArea(const RegionFData& r, int64_t k) {
  const geo::Point* c = r.corners + r.outlines[k].first;
  const int64_t n = r.outlines[k].count;
  double twice = 0;
  for (int64_t i = 0; i < n; ++i) twice += c[(i + 1) % n].x * c[i].y - c[i].x * c[(i + 1) % n].y;
  return twice / 2; // positive counter-clockwise on a y-down screen
}

double area(const RegionFData& r) {
  double sum = 0;
  for (int64_t k = 0; k < r.outlineCount; ++k) sum += outlineArea(r, k);
  return sum;
}

// Even-odd, strictly inside.
bool inside(geo::Point p, const RegionFData& r, int64_t k) {
  const geo::Point* c = r.corners + r.outlines[k].first;
  const int64_t n = r.outlines[k].count;
  bool in = false;
  for (int64_t i = 0, j = n - 1; i < n; j = i++)
    if ((c[i].y > p.y) != (c[j].y > p.y) &&
        p.x < c[i].x + (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y))
      in = !in;
  return in;
}

// How far the area computed in doubles may be from the exact one: each of the n products of
// coordinates of at most m in magnitude within a few roundings.
double areaError(const RegionFData& r, int64_t k) {
  double m = 0;
  for (int64_t i = 0; i < r.outlines[k].count; ++i) {
    const geo::Point& p = r.corners[r.outlines[k].first + i];
    m = std::max({m, std::abs(p.x), std::abs(p.y)});
  }
  return static_cast<double>(r.outlines[k].count) * m * m * 0x1p-50;
}

// Outer outlines run counter-clockwise, holes the other way (where doubles can tell: an outline
// a grid step wide has an area below their error), and each hole has an edge whose midpoint lies
// inside the last outer outline before it; and, told exactly, the region keeps every rule of
// simple-features polygons.
void expectSound(const RegionFData& r, const char* what) {
  for (const std::string& fault : checks::validityFaults(r)) ADD_FAILURE() << what << ": " << fault;
  int64_t outer = -1;
  for (int64_t k = 0; k < r.outlineCount; ++k) {
    const RegionOutline& o = r.outlines[k];
    if (std::abs(outlineArea(r, k)) > areaError(r, k)) {
      EXPECT_EQ(outlineArea(r, k) < 0, o.isHole != 0) << what << ": outline " << k + 1;
    }
    if (!o.isHole) {
      outer = k;
      continue;
    }
    ASSERT_GE(outer, 0) << what << ": a hole comes first";
    bool held = false;
    for (int64_t i = 0; i < o.count && !held; ++i) {
      const geo::Point a = r.corners[o.first + i], b = r.corners[o.first + (i + 1) % o.count];
      held = inside({(a.x + b.x) / 2, (a.y + b.y) / 2}, r, outer);
    }
    EXPECT_TRUE(held) << what << ": hole " << k + 1 << " lies outside its outline";
  }
}

// The areas worked out apart are given to four places; the operations agree far more closely.
constexpr double kAreaTolerance = 0.05;

struct Finding {
  const char* name;
  std::vector<Outline> first, second;
  // The area `second` encloses by the even-odd rule, computed apart: the plane sliced at every
  // corner and crossing, each slice's width exact at its middle.
  double secondArea;
};

// Outlines written a line each, corners repeated as the fuzzer drew them.
// clang-format off
// Spikes folding back over their own edges at one corner: the first operand of two findings.
const std::vector<Outline> kSpikesAtOneCorner = {
    {{-414, 52}, {-84, -84}},
    {{-634, -84}, {-164, -634}, {-634, -634}, {-634, -554}, {-84, -84}, {-84, -84}, {867, -660}, {-84, -84}},
    {{-84, -84}, {-84, -84}, {-84, -84}, {-84, -84}, {-84, -84}, {-460, -84}, {-84, -84}, {-84, -84}}};

const Finding kFindings[] = {
    {"exclusive or of pieces touching at corners",
     {{{275, -589}, {-540, 950}, {-138, -1000}, {-766, 503}, {503, 503}, {136, -565}, {-822, -993}, {692, 870}}},
     {{{84, 185}, {-120, -561}},
      {{-290, -322}, {-220, -660}, {64, 293}, {96, -336}, {-589, 564}, {-38, -950}}},
     209707.7097},
    {"exclusive or along overlapping edges",
     {{{-414, 52}, {-84, -84}},
      {{-84, -84}, {-84, -84}, {-84, -84}, {867, -660}, {-84, -84}, {-84, -84}, {-84, -84}, {-84, -84}},
      {{-84, -84}, {-84, -84}, {-744, -1000}, {-1000, -1000}, {-84, -84}, {-84, -84}, {-84, -84}, {-84, -84}}},
     {{{-84, -84}, {-84, -84}, {-460, -84}, {-84, -84}, {-84, -84}, {-84, -148}, {-84, -84}, {-84, -84}},
      {{-84, -84}, {-84, -131}, {-157, -157}, {-84, -84}, {-330, -964}, {-1000, -1000}, {-1000, -1000}, {-1000, -1000}}},
     289342.2967},
    {"outlines with an edge in common and a corner met many times",
     kSpikesAtOneCorner,
     {{{-84, -131}, {-157, -157}, {-84, -84}, {-84, -84}, {-84, -84}, {-460, -413}, {-413, -413}, {-406, -84}},
      {{-84, -460}, {-84, -290}, {-1000, -983}, {-1000, -282}, {-84, -84}, {-84, -84}, {-84, -131}, {-157, -157}}},
     381176.9978},
    {"a piece whose corners all lie on the outline around it",
     kSpikesAtOneCorner,
     {{{-84, -131}, {-157, -157}, {-256, -84}, {-84, -84}, {-84, -84}, {-460, -413}, {-413, -413}, {-406, -84}},
      {{-84, -148}, {-84, -84}, {-1000, -1000}, {-650, -998}, {-84, -84}, {-84, -84}, {-84, -84}, {-157, -157}}},
     203964.6114},
    {"a piece with a corner rounded a grid step across the outline around it",
     {{{-414, 52}, {-84, -84}},
      {{-84, -84}, {-84, -84}, {-84, -84}, {867, -863}, {-1000, -529}, {-84, -84}, {-84, -84}, {-84, -665}},
      {{-84, -84}, {-84, -1000}, {-1000, -794}, {-84, -84}, {-289, -1000}, {-1000, -1000}, {-794, -84}, {-84, -84}}},
     {{{-84, -84}, {-84, -84}, {-413, -409}, {-84, -84}, {-148, -84}, {-84, -84}, {-84, -84}, {-84, -84}},
      {{-290, -1000}, {-1000, -1000}, {-794, -84}, {-84, -84}, {-84, -84}, {-84, -84}, {-157, -157}, {-110, -84},
       {-163, -442}, {-1000, -1000}}},
     448152.4689},
    {"a hole meeting its outline at two corners",
     {{{-414, 52}, {-84, -84}},
      {{-84, -227}, {-1000, -1000}, {-1000, -794}, {-84, -84}, {-84, 867}, {-660, -84}, {-84, -84}, {-84, -84}},
      {{-643, -148}, {-84, -290}, {-909, -84}, {-84, -84}, {-84, -78}, {-84, -84}, {-35, 503}, {454, -84}}},
     {{{-131, -157}, {-157, -290}, {-794, -84}, {-84, -84}, {-84, -135}, {-141, 219}, {-84, -84}, {-84, -84}},
      {{-248, -413}, {-366, -228}, {430, 430}, {430, 430}, {430, 430}, {430, 430}, {430, 430}, {430, 430}}},
     125836.6980},
    {"loops of two outlines crossing at a corner they share",
     {{{-414, 52}, {-84, -92}},
      {{-634, -84}, {-164, -634}, {-634, -634}, {-634, -554}, {-84, -84}, {-84, -241}, {-413, -465}, {-84, -460}},
      {{-84, -818}, {-818, -818}, {-818, -818}, {-818, -818}, {-818, -818}, {-1000, -1000}, {-650, -998}, {-84, 233}}},
     {{{946, -84}, {-84, -131}, {-634, -84}, {-164, 792}, {-634, -634}, {-634, -554}, {-84, -84}, {-131, -241},
       {-413, -465}, {-84, -84}},
      {{-460, -256}, {455, 460}, {282, -290}, {-1000, -983}, {-1000, -282}, {-84, -84}, {-84, -84}, {-84, -131}}},
     792927.3798},
    {"a corner rounded a fraction of a grid step beside an edge of its own loop",
     {{{-414, 52}, {-84, -92}},
      {{-634, -84}, {-164, -634}, {-634, -634}, {-634, -554}, {-84, -84}, {-131, -241}, {-413, -465}, {-84, -460}},
      {{-84, -818}, {-818, -818}, {-818, -818}, {-818, -818}, {-818, -818}, {-1000, -1000}, {-650, -998}, {-84, 233}}},
     {{{-757, -84}, {-84, -131}, {-634, -84}, {-164, 792}, {-634, -634}, {-634, -554}, {-84, -84}, {-131, -241},
       {-413, -465}, {-84, -84}},
      {{-460, -256}, {455, 460}, {282, -290}, {-1000, -983}, {-1000, -282}, {-84, -84}, {-84, -84}, {-84, -131}}},
     802926.1118},
    {"an edge of a result run twice the same way",
     {{{-414, 52}, {-84, -84}},
      {{-84, -84}, {867, 163}, {-361, 219}, {-148, -84}, {-554, -148}, {-84, -84}, {-84, -84}, {867, -660}},
      {{-84, -84}, {-131, -465}, {-316, -1000}, {-906, -998}, {-84, -84}, {-84, -87}, {-855, -855}, {-855, -855}}},
     {{{992, 564}, {-1000, -1000}, {-997, -84}, {-84, -460}, {172, -84}},
      {{-84, -340}, {-84, -131}, {-84, -204}, {-110, -168}, {-84, -84}, {-84, -84}, {-148, 614}, {-84, -164}},
      {{-634, -634}, {-634, -634}, {-84, -156}, {-156, -152}, {-84, -84}}},
     397713.6190},
    {"two pieces of a result overlapping along a chord of one",
     {{{-414, 52}, {-84, -84}},
      {{-634, -84}, {-164, -634}, {-634, -634}, {-634, -554}, {-84, -84}, {-84, -84}, {867, -660}, {-84, -84}},
      {{-84, -84}, {-84, -84}, {-84, -84}, {-84, -84}, {-84, -148}, {-460, -84}, {-84, -84}, {-84, -84}}},
     {{{-84, -131}, {-157, -157}, {-256, -84}, {-84, -84}, {-84, -84}, {-460, -413}, {-413, -413}, {-406, -84}},
      {{-84, -148}, {-84, -84}, {-1000, -1000}, {-650, -998}, {-84, -84}, {-84, -84}, {-84, -84}, {-157, -157}}},
     203964.6114},
    {"union with nothing of outlines touching themselves at many corners",
     {{}},
     {{{552, 361}, {947, -850}, {-691, 14}, {953, -291}, {-522, -864}, {552, 361}, {947, -850}, {-691, 14}},
      {{-306, 39}, {104, -1000}, {532, 217}, {643, 784}, {-524, -300}, {-311, -987}, {-228, -549}, {540, -556},
       {857, -462}, {-680, -306}}},
     729759.8905},
    {"a piece given back as an outline and again as a hole of it",
     {{}},
     {{},
      {{552, 393}, {947, -850}, {-691, 14}, {953, -291}, {-522, -864}, {552, 361}, {947, -850}, {-691, 14}},
      {{-306, 39}, {104, 14}, {953, -291}, {-522, -864}, {552, 361}, {947, -850}, {-691, 14}, {953, -133},
       {-705, 363}, {-854, -302}}},
     801774.3287},
};
// clang-format on

TEST(RegionEngine, AreasOfTheOperationsAddUp) {
  for (const Finding& f : kFindings) {
    SCOPED_TRACE(f.name);
    Made a, b, both, common, onlyA, either;
    ASSERT_EQ(normalise(Shape(f.first).view(), FillRule::EvenOdd, a.data), Outcome::Done);
    ASSERT_EQ(normalise(Shape(f.second).view(), FillRule::EvenOdd, b.data), Outcome::Done);
    expectSound(a.data, "first");
    expectSound(b.data, "second");
    EXPECT_NEAR(area(b.data), f.secondArea, kAreaTolerance);
    const Outlines x = outlinesOf(a.data), y = outlinesOf(b.data);
    ASSERT_EQ(combine(Operation::Union, x, y, FillRule::EvenOdd, both.data), Outcome::Done);
    ASSERT_EQ(combine(Operation::Intersection, x, y, FillRule::EvenOdd, common.data),
              Outcome::Done);
    ASSERT_EQ(combine(Operation::Difference, x, y, FillRule::EvenOdd, onlyA.data), Outcome::Done);
    ASSERT_EQ(combine(Operation::ExclusiveOr, x, y, FillRule::EvenOdd, either.data), Outcome::Done);
    EXPECT_NEAR(area(both.data) + area(common.data), area(a.data) + area(b.data), kAreaTolerance);
    EXPECT_NEAR(area(onlyA.data), area(a.data) - area(common.data), kAreaTolerance);
    EXPECT_NEAR(area(either.data), area(both.data) - area(common.data), kAreaTolerance);
    for (const Made* r : {&both, &common, &onlyA, &either}) expectSound(r->data, f.name);
  }
}

// An outline touching itself at its lowest corner, grown and shrunk by 1 with round joins.
// A long operation asks the host's question now and then and ends at a yes, making nothing; an
// operation asked no question, or answered no, is done.
TEST(RegionEngine, AnOperationEndsWhenTheHostAsks) {
  Outline scribble;
  uint32_t seed = 12345;
  for (int k = 0; k < 600; ++k) {
    seed = seed * 1103515245u + 12345u;
    const double x = seed % 1000;
    seed = seed * 1103515245u + 12345u;
    scribble.push_back({x, static_cast<double>(seed % 1000)});
  }
  const Shape shape({scribble});
  static int asked = 0;
  struct Case {
    ShouldStop ask;
    Outcome outcome;
  } cases[] = {
      {[] { return ++asked, true; }, Outcome::Stopped},
      {[] { return ++asked, false; }, Outcome::Done},
      {nullptr, Outcome::Done},
  };
  for (const Case& c : cases) {
    asked = 0;
    setShouldStop(c.ask);
    Made made;
    EXPECT_EQ(normalise(shape.view(), FillRule::NonZero, made.data), c.outcome);
    EXPECT_EQ(made.data.outlineCount == 0, c.outcome == Outcome::Stopped);
    EXPECT_EQ(asked > 0, c.ask != nullptr);
  }
}

TEST(RegionEngine, InsetOfAnOutlineTouchingItselfAtItsLowestCorner) {
  const Shape shape({{{-414, 52}, {-84, -84}},
                     {{-84, -716},
                      {-84, -84},
                      {-84, -84},
                      {-135, -141},
                      {219, -84},
                      {-84, -84},
                      {-84, -84},
                      {-643, -148}},
                     {{-84, -84},
                      {-84, -84},
                      {-84, -84},
                      {-148, -84},
                      {-84, -84},
                      {-84, -84},
                      {-84, -84},
                      {-84, -157}}});
  Made a, grown, shrunk;
  ASSERT_EQ(normalise(shape.view(), FillRule::EvenOdd, a.data), Outcome::Done);
  ASSERT_EQ(inset(outlinesOf(a.data), -1, Join::Round, 2, 0.0025, grown.data), Outcome::Done);
  ASSERT_EQ(inset(outlinesOf(a.data), 1, Join::Round, 2, 0.0025, shrunk.data), Outcome::Done);
  EXPECT_GT(area(grown.data), area(a.data));
  EXPECT_LT(area(shrunk.data), area(a.data));
  expectSound(grown.data, "grown");
  expectSound(shrunk.data, "shrunk");
}

// Offsets far larger than the region are honoured: a 10-unit square grows into a rounded square
// reaching exactly the distance beyond each side, however far, and a unit hole in a frame far from
// the origin grows into a disc of radius 100 as the frame shrinks (once the grid was set by the
// grown region and lost the small outlines).
TEST(RegionEngine, InsetHonoursDistancesHugeAgainstTheRegion) {
  const Shape square({{{0, 0}, {0, 10}, {10, 10}, {10, 0}}});
  for (const double d : {1e10, 1e11, 1e100}) {
    SCOPED_TRACE(d);
    Made region, grown;
    ASSERT_EQ(normalise(square.view(), FillRule::EvenOdd, region.data), Outcome::Done);
    ASSERT_EQ(inset(outlinesOf(region.data), -d, Join::Round, 2, 0.0025 * d, grown.data),
              Outcome::Done);
    double left = 0, right = 0;
    for (int64_t i = 0; i < grown.data.cornerCount; ++i) {
      left = std::min(left, grown.data.corners[i].x);
      right = std::max(right, grown.data.corners[i].x);
    }
    EXPECT_EQ(left, -d);
    EXPECT_EQ(right, 10 + d);
    expectSound(grown.data, "grown");
  }

  constexpr double x = 1073739800, y = 0;
  const Shape frame(
      {{{x, y}, {x, y + 2000}, {x + 2000, y + 2000}, {x + 2000, y}},
       {{x + 1011, y + 1011}, {x + 1012, y + 1011}, {x + 1012, y + 1012}, {x + 1011, y + 1012}}});
  Made region, shrunk;
  ASSERT_EQ(normalise(frame.view(), FillRule::EvenOdd, region.data), Outcome::Done);
  ASSERT_EQ(inset(outlinesOf(region.data), 100, Join::Round, 2, 0.25, shrunk.data), Outcome::Done);
  ASSERT_EQ(shrunk.data.outlineCount, 2);
  // 1800² less the hole grown by 100: its unit square, four 100 × 1 sides and a disc of radius
  // 100 drawn in chords within 0.25 of the circle, which lose less than that times its perimeter.
  const double pi = 3.141592653589793, hole = 1 + 4 * 100 + pi * 100 * 100;
  const double area = ::area(shrunk.data);
  EXPECT_GE(area, 1800.0 * 1800.0 - hole);
  EXPECT_LE(area, 1800.0 * 1800.0 - hole + 0.25 * 2 * pi * 100);
  expectSound(shrunk.data, "shrunk");
}

// The hull's buffer holds one corner per corner of the region, no more. Corners whose turns
// cannot be taken (a square moved by NaN or by infinity) once kept the chains from ever dropping a
// corner, so that almost twice as many were written; the turns of corners beyond kHullReach can
// overflow. Each set gets an exact buffer followed by as much again, which must stay untouched.
TEST(RegionEngine, ConvexHullWritesNoMoreThanItsCorners) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr geo::Point kUntouched{-7, -7};
  const struct {
    const char* name;
    Outline corners;
    int64_t answer;
  } cases[] = {
      {"moved by NaN", {{nan, 0}, {nan, 0}, {nan, 10}, {nan, 10}}, kNoHull},
      {"moved by infinity", {{inf, 0}, {inf, 1}, {inf, 2}, {inf, 3}, {inf, 4}}, kNoHull},
      {"beyond reach", {{-1e300, 0}, {0, 1e300}, {1e300, 0}, {0, -1e300}, {1, 1}}, kNoHull},
      {"within reach",
       {{-kHullReach, 0}, {0, kHullReach}, {kHullReach, 0}, {0, -kHullReach}, {1, 1}},
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Shape shape({c.corners});
    std::vector<geo::Point> hull(2 * c.corners.size(), kUntouched);
    EXPECT_EQ(convexHull(shape.view(), hull.data()), c.answer);
    const auto written = std::count_if(hull.begin() + c.corners.size(), hull.end(),
                                       [&](const geo::Point& p) { return p.x != kUntouched.x; });
    EXPECT_EQ(written, 0) << "corners written past the buffer";
  }
}

} // namespace

// Growing or shrinking with round joins by the raw offset outlines' winding numbers is the region
// united with, or less, the band along its outlines (rectangles and joins, the stroke's pieces):
// two constructions of one set, which must agree to the rounding of their corners, on random
// outlines that cross themselves. (Mitres and squared corners are taken by the band alone: by
// the raw outlines they lost area in 120 of 800 such cases.)
TEST(RegionEngine, InsetAgreesWithTheBandAlongTheOutlines) {
  uint32_t state = 12345;
  auto next = [&] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 8) % 2001) - 1000;
  };
  for (int trial = 0; trial < 40; ++trial) {
    std::vector<Outline> outlines(1 + trial % 3);
    for (Outline& o : outlines)
      for (int i = 0; i < 3 + trial % 7; ++i) o.push_back({next(), next()});
    Made region;
    ASSERT_EQ(normalise(Shape(outlines).view(), FillRule::EvenOdd, region.data), Outcome::Done);
    const double delta = (trial % 2 ? 1 : -1) * (5 + trial * 7);
    const Join join = Join::Round;
    SCOPED_TRACE(::testing::Message() << "trial " << trial << " delta " << delta);
    Made inset, band, reference;
    const Outlines r = outlinesOf(region.data);
    ASSERT_EQ(regions::inset(r, delta, join, 3, 0.0025 * std::abs(delta), inset.data),
              Outcome::Done);
    ASSERT_EQ(stroke(r, true, 2 * std::abs(delta), join, EndCap::Butt, 3, 0.0025 * std::abs(delta),
                     band.data),
              Outcome::Done);
    ASSERT_EQ(combine(delta < 0 ? Operation::Union : Operation::Difference, r,
                      outlinesOf(band.data), FillRule::NonZero, reference.data),
              Outcome::Done);
    EXPECT_NEAR(area(inset.data), area(reference.data), 1e-9 * (1 + area(region.data)));
    expectSound(inset.data, "inset");
  }
}
