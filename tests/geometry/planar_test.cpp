// Points, sizes and rectangles of the geometry core.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "geometry/angles.h"
#include "geometry/point.h"
#include "geometry/rect.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(CorePoint, TurningByDegreesUsesTheSinglePrecisionPi) {
  // A quarter turn of (1, 0) about the origin lands just off (0, 1): x is the cosine of the
  // single-precision half of π, correctly rounded.
  const geo::Point p = geo::turned({1, 0}, geo::turnOfDegrees(90), {0, 0});
  // The single-precision π exceeds π by about 8.74e-8. Half of it therefore overshoots the quarter
  // turn by about 4.37e-8, so x is that small negative cosine rather than 0.
  EXPECT_EQ(p.x, -4.3711390001862412e-08);
  EXPECT_NEAR(p.y, 1.0, 1e-15);
  // About another centre, half a turn.
  const geo::Point q = geo::turned({3, 2}, geo::turnOfDegrees(180), {2, 2});
  EXPECT_NEAR(q.x, 1.0, 1e-14);
  // The sine of the single-precision π is about -8.7e-8 rather than 0, so y is only close to 2
  // within 1e-6.
  EXPECT_NEAR(q.y, 2.0, 1e-6);
}

// A value below the minimum gives the minimum; otherwise one above the maximum gives the maximum.
// With 8..2, both 5 and 1 become 8 and 9 becomes 2. NaN fails both comparisons, so a NaN value
// passes through and a NaN minimum is ignored.
TEST(CorePoint, ClampTestsTheMinimumFirstAndKeepsNaN) {
  struct Case {
    double value, minimum, maximum, expected;
  } cases[] = {
      {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {5, 8, 2, 8}, {1, 8, 2, 8}, {9, 8, 2, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(geo::clamp(c.value, c.minimum, c.maximum), c.expected)
        << c.value << " in " << c.minimum << ".." << c.maximum;
  EXPECT_TRUE(std::isnan(geo::clamp(kNaN, 0, 1)));
  EXPECT_EQ(geo::clamp(0.5, kNaN, 1), 0.5);
}

// Points on all four edges are inside the rectangle. The inscribed ellipse, centred at (5, 2) with
// half axes 5 and 2, meets the edges only at their midpoints. So the corners are outside it, and
// so is (9, 0.5): 0.64 + 0.5625 > 1.
TEST(CoreRect, ContainmentIncludesEveryEdgeAndTheEllipseItsBoundary) {
  const geo::Rect r = {0, 0, 10, 4};
  struct Case {
    geo::Point p;
    bool inRect, inEllipse;
  } cases[] = {
      {{5, 2}, true, true},         {{0, 0}, true, false},   {{10, 4}, true, false},
      {{0, 2}, true, true},         {{10, 2}, true, true},   {{5, 0}, true, true},
      {{10.0001, 2}, false, false}, {{9, 0.5}, true, false}, {{kNaN, 2}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.p.x << ", " << c.p.y << ")");
    EXPECT_EQ(geo::contains(r, c.p), c.inRect);
    EXPECT_EQ(geo::ellipseContains(r, c.p), c.inEllipse);
  }
  EXPECT_FALSE(geo::ellipseContains({0, 0, 10, 0}, {5, 0})) << "no extent, no ellipse";
}

// Shrinking by 5 on each side of a 10-wide rectangle leaves zero width, and that collapses to all
// zeros as well. Negative amounts grow the rectangle.
TEST(CoreRect, InsetCollapsesAnInvertedResultToTheOrigin) {
  const geo::Rect shrunk = geo::inset({0, 0, 10, 10}, 2, 3);
  EXPECT_TRUE(geo::equal(shrunk, {2, 3, 8, 7}));
  const geo::Rect grown = geo::inset({0, 0, 10, 10}, -1, -1);
  EXPECT_TRUE(geo::equal(grown, {-1, -1, 11, 11}));
  for (const geo::Rect r :
       {geo::inset({100, 100, 110, 110}, 5, 0), geo::inset({100, 100, 110, 110}, 6, 1)})
    EXPECT_TRUE(geo::equal(r, {0, 0, 0, 0}));
}

// An edge keeps the first rectangle's value only when it lies strictly further out. NaN compares
// false, so the second rectangle's edge wins, and on equal values the second's -0 replaces the
// first's +0.
TEST(CoreRect, UnionTakesTheSecondEdgeOnATieOrNaN) {
  const geo::Rect u = geo::unite({kNaN, 0, 5, kNaN}, {1, -2, 4, 7});
  EXPECT_EQ(u.Left, 1);
  EXPECT_EQ(u.Top, -2);
  EXPECT_EQ(u.Right, 5);
  EXPECT_EQ(u.Bottom, 7);
  const geo::Rect v = geo::unite({0.0, 0, 1, 1}, {-0.0, 0, 1, 1});
  EXPECT_TRUE(std::signbit(v.Left)) << "a tie takes the second rectangle's edge";
}

// Only a positive overlap counts, so a shared edge or corner is not an intersection, and a NaN
// edge fails. area is width times height with no absolute value, so an inverted rectangle gives
// -6.
TEST(CoreRect, TouchingRectanglesDoNotIntersect) {
  const geo::Rect a = {0, 0, 10, 10};
  EXPECT_TRUE(geo::intersects(a, {9, 9, 20, 20}));
  EXPECT_FALSE(geo::intersects(a, {10, 0, 20, 10}));
  EXPECT_FALSE(geo::intersects(a, {10, 10, 20, 20}));
  EXPECT_FALSE(geo::intersects(a, {kNaN, 0, 20, 10}));
  EXPECT_EQ(geo::area({0, 0, -2, 3}), -6.0);
  EXPECT_TRUE(geo::isEmpty({0, 0, 0, 5}));
}

} // namespace
