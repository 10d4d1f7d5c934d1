// Three-dimensional vectors of the geometry core, in both arithmetics of sums of products.
#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "geometry/vector3.h"

namespace {

using geo::Arithmetic;

// The dot product of s and r is x·x − 1·1 + 0·0, so the only term needing more than 53 bits is the
// first product; the two arithmetics must differ there by exactly 2^-54.
TEST(CoreVector, FusedAndRoundedSumsOfProductsDiffer) {
  // (1 + 2^-27)^2 - 1 is 2^-26 + 2^-54 exactly; rounding the square first loses the 2^-54.
  const double x = 1 + std::ldexp(1.0, -27);
  const geo::Vector3 s = {x, 1, 0}, r = {x, -1, 0};
  EXPECT_EQ(geo::dot<Arithmetic::Rounded>(s, r), std::ldexp(1.0, -26));
  EXPECT_EQ(geo::dot<Arithmetic::Fused>(s, r), std::ldexp(1.0, -26) + std::ldexp(1.0, -54));
}

TEST(CoreVector, Measures) {
  // 2² + 3² + 6² is 49, whose root is exactly 7, so both arithmetics must give the same bits here.
  for (auto length : {geo::length<Arithmetic::Rounded>, geo::length<Arithmetic::Fused>})
    EXPECT_EQ(length({2, 3, 6}), 7);
  // The difference (2, 3, 6) is the same 7-long vector as above.
  EXPECT_EQ(geo::distance<Arithmetic::Rounded>({1, 1, 1}, {3, 4, 7}), 7);
  EXPECT_NEAR(geo::angle<Arithmetic::Rounded>({1, 0, 0}, {0, 1, 0}), std::numbers::pi / 2, 1e-15);
  // A zero vector has no direction, and the angle to it comes back NaN instead of a number.
  EXPECT_TRUE(std::isnan(geo::angle<Arithmetic::Rounded>({0, 0, 0}, {0, 1, 0})));
  // pitch, yaw and roll answer in degrees, while angle above answers in radians (pi / 2).
  EXPECT_NEAR(geo::pitch<Arithmetic::Rounded>({1, 1, 0}), 45, 1e-12);
  EXPECT_NEAR(geo::yaw<Arithmetic::Rounded>({0, 1, -1}), -45, 1e-12);
  EXPECT_NEAR(geo::roll<Arithmetic::Rounded>({0, 1, 0}), 90, 1e-12);
  const geo::Vector3 unit = geo::normalized<Arithmetic::Rounded>({0, 3, 4});
  // Exact equality with 3 * (1.0 / 5), not 3.0 / 5, pins the method: one reciprocal of the length
  // 5, then one product per component.
  EXPECT_EQ(unit.y, 3 * (1.0 / 5));
  EXPECT_EQ(unit.z, 4 * (1.0 / 5)) << "by the reciprocal of the length";
}

// The cases show a later component cannot outvote an earlier one: {1, 5, 3} is below {2, 0, 0}
// because 1 < 2, and a NaN first component is ordered above 0.
TEST(CoreVector, CompareDecidesByTheFirstComponentBeyondTheTolerance) {
  struct Case {
    geo::Vector3 s, r;
    int expected;
  } cases[] = {
      {{1, 2, 3}, {1, 2, 3}, 0},  {{1, 2, 3}, {1.0000005, 2, 3}, 0},
      {{1, 5, 3}, {2, 0, 0}, -1}, {{1, 2, 3}, {1, 1, 9}, 1},
      {{1, 2, 3}, {1, 2, 4}, -1}, {{std::nan(""), 0, 0}, {0, 0, 0}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(geo::compare(c.s, c.r), c.expected);
}

} // namespace
