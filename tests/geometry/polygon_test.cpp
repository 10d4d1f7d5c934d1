// Polygons of the geometry core: measures, the even-odd rule, rotation against a long double
// reference, inset, and the intersection tests, on plain corner arrays.
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/polygon.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using Corners = std::vector<geo::Point>;

geo::Polygon view(const Corners& c) {
  return {c.data(), static_cast<int64_t>(c.size())};
}
geo::MutablePolygon edit(Corners& c) {
  return {c.data(), static_cast<int64_t>(c.size())};
}

// Clockwise as seen on a y-down screen.
const Corners kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// A pentagram: its inner pentagon is outside by the even-odd rule.
const Corners kStar = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};

// Measured from its first corner, a unit-sided triangle keeps its area exactly wherever it lies.
TEST(CorePolygon, AreaFromTheFirstCornerKeepsItsBitsFarOut) {
  for (const double d : {0.0, 1e6, 1e9, 4.5e15}) {
    SCOPED_TRACE(d);
    const Corners triangle = {{d, d}, {d, d + 1}, {d + 1, d}};
    EXPECT_EQ(geo::areaFromFirstCorner(view(triangle)), 0.5);
    const Corners reversed(triangle.rbegin(), triangle.rend());
    EXPECT_EQ(geo::areaFromFirstCorner(view(reversed)), -0.5);
  }
  EXPECT_EQ(geo::areaFromFirstCorner(view(kStar)), geo::area(view(kStar)));
  EXPECT_EQ(geo::areaFromFirstCorner(view({})), 0);
}

TEST(CorePolygon, AreaSignCentroidAndBounds) {
  EXPECT_EQ(geo::area(view(kSquare)), -100);
  const Corners reversed = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};
  EXPECT_EQ(geo::area(view(reversed)), 100);
  EXPECT_EQ(geo::area(view({})), 0);
  for (const Corners& c : {kSquare, reversed}) {
    const geo::Point centre = geo::centroid(view(c));
    EXPECT_EQ(centre.x, 5);
    EXPECT_EQ(centre.y, 5);
  }
  const geo::Point none = geo::centroid(view({{1, 1}, {2, 2}}));
  EXPECT_TRUE(std::isnan(none.x) && std::isnan(none.y)) << "no area: 0 / 0";
  const geo::Rect b = geo::bounds(view(kStar));
  EXPECT_EQ(b.Left, 2);
  EXPECT_EQ(b.Top, 0);
  EXPECT_EQ(b.Right, 98);
  EXPECT_EQ(b.Bottom, 90);
  const geo::Rect empty = geo::bounds(view({}));
  EXPECT_TRUE(empty.Left == 0 && empty.Top == 0 && empty.Right == 0 && empty.Bottom == 0);
}

TEST(CorePolygon, EvenOddContainment) {
  struct Case {
    const Corners* polygon;
    geo::Point at;
    bool inside;
  } cases[] = {
      {&kSquare, {5, 5}, true},    {&kSquare, {15, 5}, false},
      {&kSquare, {5, 0}, false}, // the lower end of the side edges does not count
      {&kSquare, {5, 10}, true}, // the upper end does
      {&kSquare, {0, 5}, false}, // a crossing strictly left of the point toggles
      {&kSquare, {10, 5}, true},   {&kStar, {50, 50}, false}, // the pentagram's middle
      {&kStar, {50, 20}, true},                               // one of its points
      {&kStar, {kNaN, 20}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.at.x << ", " << c.at.y << ")");
    EXPECT_EQ(geo::contains(view(*c.polygon), c.at), c.inside);
  }
  // Odd and even corner counts go through both the paired and the single edge loops.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> coordinate(-10, 10);
  for (int n = 3; n < 12; ++n) {
    Corners c(n);
    for (geo::Point& p : c) p = {coordinate(random), coordinate(random)};
    for (int k = 0; k < 50; ++k) {
      const geo::Point at = {coordinate(random), coordinate(random)};
      bool inside = false; // the rule, one edge at a time
      for (int i = 0, j = n - 1; i < n; j = i++) {
        const geo::Point &a = c[i], &b = c[j];
        if ((a.y < at.y && b.y >= at.y) || (b.y < at.y && a.y >= at.y))
          if (a.x + ((at.y - a.y) / (b.y - a.y)) * (b.x - a.x) < at.x) inside = !inside;
      }
      EXPECT_EQ(geo::contains(view(c), at), inside);
    }
  }
}

TEST(CorePolygon, HitTestFindsTheFirstCornerWithinTolerance) {
  EXPECT_EQ(geo::hitTestCorner(view(kSquare), {10, 1}, 1), 2);
  EXPECT_EQ(geo::hitTestCorner(view(kSquare), {10, 1}, 0), 0);
  EXPECT_EQ(geo::hitTestCorner(view({{0, 0}, {0, 0}}), {0, 0}, 0), 1);
}

// Each corner turned in polar coordinates, in long double, as the rotation defines it.
geo::Point referenceTurn(geo::Point c, double degrees, geo::Point centre) {
  const long double pi = 3.1415927410125732L; // the single-precision π
  const long double dx = (long double)c.x - centre.x, dy = (long double)c.y - centre.y;
  const long double r = std::sqrt(dx * dx + dy * dy);
  const long double theta = degrees * pi / 180 + (dx < 0 ? pi : 0) + std::atan(dy / dx);
  return {static_cast<double>(centre.x + r * std::cos(theta)),
          static_cast<double>(centre.y + r * std::sin(theta))};
}

TEST(CorePolygon, RotationAgreesWithALongDoubleReference) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> coordinate(-1000, 1000), angle(-720, 720);
  for (int trial = 0; trial < 200; ++trial) {
    Corners c(7);
    for (geo::Point& p : c) p = {coordinate(random), coordinate(random)};
    const geo::Point centre = {coordinate(random), coordinate(random)};
    const double degrees = angle(random);
    Corners turned = c;
    geo::rotate(edit(turned), degrees, centre);
    for (size_t i = 0; i < c.size(); ++i) {
      const geo::Point want = referenceTurn(c[i], degrees, centre);
      EXPECT_NEAR(turned[i].x, want.x, 1e-9);
      EXPECT_NEAR(turned[i].y, want.y, 1e-9);
    }
  }
  Corners withCentre = {{5, 5}, {6, 5}};
  geo::rotate(edit(withCentre), 90, {5, 5});
  EXPECT_TRUE(withCentre[0].x == 5 && withCentre[0].y == 5) << "a corner on the centre stays";
}

TEST(CorePolygon, ScalingPinsACornerOrItsCoordinate) {
  struct Case {
    int64_t pin, mode;
    Corners expected;
  } cases[] = {
      {2, 0, {{-10, 0}, {10, 0}, {10, 20}, {-10, 20}}}, // corner 2 stays
      {3, 1, {{-10, 0}, {10, 0}, {10, 20}, {-10, 20}}}, // its x stays
      {3, 2, {{0, -10}, {20, -10}, {20, 10}, {0, 10}}}, // its y stays
      {0, 5, {{0, 0}, {20, 0}, {20, 20}, {0, 20}}},     // about the origin
      {0, 0, kSquare},                                  // corner 0 cannot be pinned
      {5, 5, kSquare},                                  // nor a corner beyond the last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pin " << c.pin << ", mode " << c.mode);
    Corners s = kSquare;
    geo::scalePinned(edit(s), 2, 2, c.pin, c.mode);
    for (size_t i = 0; i < s.size(); ++i) {
      EXPECT_EQ(s[i].x, c.expected[i].x);
      EXPECT_EQ(s[i].y, c.expected[i].y);
    }
  }
}

TEST(CorePolygon, InsetMovesEveryEdgeInward) {
  Corners s = kSquare;
  geo::inset(edit(s), 1);
  const Corners shrunk = {{1, 1}, {9, 1}, {9, 9}, {1, 9}};
  for (size_t i = 0; i < s.size(); ++i) {
    EXPECT_NEAR(s[i].x, shrunk[i].x, 1e-12);
    EXPECT_NEAR(s[i].y, shrunk[i].y, 1e-12);
  }
  Corners reversed = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};
  geo::inset(edit(reversed), 1);
  EXPECT_NEAR(geo::area(view(reversed)), 144, 1e-9) << "the other way round, it grows";
  Corners two = {{0, 0}, {5, 5}};
  geo::inset(edit(two), 1);
  EXPECT_TRUE(two[1].x == 5 && two[1].y == 5) << "fewer than three corners stay";
}

TEST(CorePolygon, IntersectionTests) {
  const Corners farSquare = {{20, 20}, {30, 20}, {30, 30}, {20, 30}};
  const Corners inner = {{2, 2}, {4, 2}, {4, 4}, {2, 4}};
  const Corners overlapping = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
  const Corners nanCorner = {{5, 5}, {15, 5}, {kNaN, 15}, {5, 15}};
  struct Case {
    const char* what;
    const Corners &p, &q;
    bool meet;
  } cases[] = {
      {"apart", kSquare, farSquare, false},
      {"one inside the other", kSquare, inner, true},
      {"crossing borders", kSquare, overlapping, true},
      {"a NaN corner", kSquare, nanCorner, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(geo::intersects(view(c.p), view(c.q)), c.meet);
    EXPECT_EQ(geo::intersects(view(c.q), view(c.p)), c.meet) << "both ways round";
  }
  EXPECT_TRUE(geo::intersects(view(kSquare), geo::Segment{-5, 5, 15, 5}));
  EXPECT_TRUE(geo::intersects(view(kSquare), geo::Segment{2, 2, 3, 3})) << "inside";
  EXPECT_FALSE(geo::intersects(view(kSquare), geo::Segment{20, 5, 30, 5}));
  EXPECT_FALSE(geo::intersects(view(kSquare), geo::Segment{-5, 5, kNaN, 5}));
  EXPECT_FALSE(geo::intersects(view(nanCorner), geo::Segment{0, 10, 20, 10}));
}

// The pruned walk of anyEdgesCross gives the answer of testing every pair, on polygons large
// enough for the edge trees and the budgeted walk.
TEST(CorePolygon, EdgeCrossingsAgreeWithTestingEveryPair) {
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> coordinate(0, 100), radius(10, 40);
  for (int trial = 0; trial < 40; ++trial) {
    auto star = [&](int n) {
      Corners c(n);
      const double cx = coordinate(random), cy = coordinate(random);
      for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n, r = radius(random);
        c[i] = {cx + r * std::cos(a), cy + r * std::sin(a)};
      }
      return c;
    };
    const Corners p = star(5 + trial * 7), q = star(3 + trial * 11);
    bool any = false;
    for (size_t k = 0; k < p.size() && !any; ++k) {
      const geo::FirstSegment s =
          geo::firstSegment({p[k].x, p[k].y, p[(k + 1) % p.size()].x, p[(k + 1) % p.size()].y});
      for (size_t l = 0; l < q.size() && !any; ++l)
        any = geo::crosses(s, {q[l].x, q[l].y, q[(l + 1) % q.size()].x, q[(l + 1) % q.size()].y},
                           nullptr);
    }
    EXPECT_EQ(geo::anyEdgesCross(view(p), view(q)), any) << "trial " << trial;
  }
}

} // namespace
