// The segment crossing test and the measures of segments in the geometry core.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "geometry/segment.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A shared end, a touching T, collinear overlap, degenerate segments and any NaN give false. The T
// shows an end lying on A-B counts toward one side only: (5,0)-(5,-5) crosses and (5,0)-(5,5) does
// not.
TEST(CoreSegment, CrossingTest) {
  struct Case {
    const char* what;
    geo::Segment ab, ef;
    bool crosses;
  } cases[] = {
      {"an X", {0, 0, 10, 10}, {0, 10, 10, 0}, true},
      {"apart", {0, 0, 1, 1}, {5, 0, 6, 1}, false},
      {"parallel", {0, 0, 10, 0}, {0, 1, 10, 1}, false},
      {"collinear overlap", {0, 0, 10, 0}, {5, 0, 15, 0}, false},
      {"a shared end", {0, 0, 10, 10}, {10, 10, 20, 0}, false},
      {"a T: E on A-B", {0, 0, 10, 0}, {5, 0, 5, 5}, false},
      {"a T: E on A-B, F below", {0, 0, 10, 0}, {5, 0, 5, -5}, true},
      {"past B", {0, 0, 10, 0}, {11, -1, 11, 1}, false},
      {"A-B a point", {3, 3, 3, 3}, {0, 0, 10, 10}, false},
      {"E-F a point", {0, 0, 10, 10}, {3, 3, 3, 3}, false},
      {"a NaN in A-B", {kNaN, kNaN, kNaN, kNaN}, {0, 0, 1, 1}, false},
      {"a NaN in E-F", {0, 0, 1, 1}, {kNaN, 0, 1, 0}, false},
      {"one NaN coordinate", {0, 0, 10, 10}, {0, 10, 10, kNaN}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The sentinel is out of reach of every crossing here, so the check below can tell whether
    // crosses wrote the point.
    geo::Point at = {-1, -1};
    EXPECT_EQ(geo::crosses(c.ab, c.ef, &at), c.crosses);
    if (!c.crosses) {
      EXPECT_TRUE(at.x == -1 && at.y == -1) << "the point is written only on a crossing";
    }
  }
}

TEST(CoreSegment, CrossingPointLiesOnBothSegments) {
  geo::Point at;
  ASSERT_TRUE(geo::crosses(geo::Segment{0, 0, 10, 10}, {0, 10, 10, 0}, &at));
  EXPECT_NEAR(at.x, 5, 1e-12);
  EXPECT_NEAR(at.y, 5, 1e-12);
  // With axis-aligned segments the crossing (4, 2) needs no rounding, hence the exact comparisons.
  ASSERT_TRUE(geo::crosses(geo::Segment{1, 2, 7, 2}, {4, -3, 4, 8}, &at));
  EXPECT_EQ(at.x, 4);
  EXPECT_EQ(at.y, 2);
}

// Both pairs are treated as infinite lines: y = 0 and x = 5 meet at (5, 0), outside both segments.
// Parallel lines, and a line given by one point twice, return false.
TEST(CoreSegment, LinesMeetBeyondTheirSegments) {
  geo::Point at;
  ASSERT_TRUE(geo::PolygonF_LineIntersection(0, 0, 1, 0, 5, 5, 5, 6, &at));
  EXPECT_NEAR(at.x, 5, 1e-12);
  EXPECT_NEAR(at.y, 0, 1e-12);
  EXPECT_FALSE(geo::PolygonF_LineIntersection(0, 0, 1, 0, 0, 1, 1, 1, &at));
  EXPECT_FALSE(geo::PolygonF_LineIntersection(2, 2, 2, 2, 0, 1, 1, 1, &at));
}

TEST(CoreSegment, MeasuresAndDerivedSegments) {
  const geo::Segment s = {0, 0, 3, 4};
  EXPECT_EQ(geo::length(s), 5);
  // Past an end, the distance is to that end: (13, 4) is 5 from (10, 0). From the infinite line it
  // is 4.
  EXPECT_EQ(geo::distanceFromSegment({0, 0, 10, 0}, {13, 4}), 5);
  EXPECT_EQ(geo::distanceFromSegment({0, 0, 10, 0}, {5, -3}), 3);
  EXPECT_EQ(geo::distanceFromInfiniteLine({0, 0, 10, 0}, {13, 4}), 4);
  // A zero-length segment has no direction, and the result is NaN rather than the distance to its
  // point.
  EXPECT_TRUE(std::isnan(geo::distanceFromSegment({3, 3, 3, 3}, {5, 5})));

  const geo::Segment moved = geo::parallel({0, 0, 10, 0}, 2);
  EXPECT_EQ(moved.y1, -2) << "to the right of the direction on a y-down screen";
  EXPECT_EQ(moved.y2, -2);

  geo::Segment longer;
  // The segment is lengthened by 5 at each end along (3/5, 4/5), so (0, 0) becomes (-3, -4) and
  // (3, 4) becomes (6, 8). A ratio of 2 doubles the length about the middle, turning 0..10 into
  // -5..15.
  ASSERT_TRUE(geo::extended(s, 5, longer));
  EXPECT_NEAR(longer.x1, -3, 1e-12);
  EXPECT_NEAR(longer.y2, 8, 1e-12);
  ASSERT_TRUE(geo::extendedByRatio({0, 0, 10, 0}, 2, longer));
  EXPECT_EQ(longer.x1, -5);
  EXPECT_EQ(longer.x2, 15);
  EXPECT_FALSE(geo::extended({1, 1, 1, 1}, 1, longer));

  const geo::Segment far = {0, 0, kInf, 0};
  EXPECT_EQ(geo::length(far), kInf);
}

} // namespace
