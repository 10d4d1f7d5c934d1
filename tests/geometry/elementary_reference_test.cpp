// The functions against MPFR's results without MPFR: the reviewed table of them (the hardest
// known arguments and random ones of every range), and the one family of atan2's arguments
// whose correctly rounded result follows from an exact argument. Needs no MPFR, so it runs on
// every target, under wine as well.
#include <gtest/gtest.h>

#include <cmath>

#include "elementary_reference.h"
#include "geometry/elementary.h"

namespace elementary_testing {
namespace {

TEST(ElementaryReference, EveryResultOfTheTable) {
  int wrong = 0;
  for (const ReferenceResult& r : kReferenceResults) {
    const double a = fromBits(r.a), b = fromBits(r.b), expected = fromBits(r.result);
    const double got = underTest(r.f, a, b);
    if (!sameResult(got, expected) && ++wrong <= 10)
      ADD_FAILURE() << nameOf(r.f) << std::hexfloat << "(" << a << ", " << b << ") = " << got
                    << ", correctly rounded " << expected;
  }
  EXPECT_EQ(wrong, 0);
}

// y / x = 2^-1022 - 2^-1075 exactly: halfway between the largest subnormal and 2^-1022, to which
// the division alone rounds (its even neighbour). atan2 is below the quotient (atan t < t), by
// less than a unit of the subnormals, so it rounds to the largest subnormal. Every such pair
// with x a power of two above 1, and y of either sign.
TEST(ElementaryAtan2, QuotientsHalfwayBelowTheSmallestNormalRoundToTheSubnormal) {
  const double kLargestSubnormal = 0x0.fffffffffffffp-1022;
  for (int k = 1; k <= 1023; ++k) {
    const double x = std::ldexp(1.0, k), y = std::ldexp(2 - 0x1p-52, k - 1023);
    for (double sign : {1.0, -1.0}) {
      EXPECT_EQ(bitsOf(geo::atan2(sign * y, x)), bitsOf(sign * kLargestSubnormal))
          << std::hexfloat << "atan2(" << sign * y << ", " << x
          << ") = " << geo::atan2(sign * y, x);
    }
  }
}

} // namespace
} // namespace elementary_testing
