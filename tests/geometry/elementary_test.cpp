// The correctly rounded elementary functions against MPFR: special values and the signed zeros,
// infinities and NaN of C99's Annex F, the angles the classes make from degrees, arguments next
// to multiples of pi/2, hard-to-round cases, and the accurate step on its own.
#include <gtest/gtest.h>

#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "elementary_checksum.h"
#include "elementary_domains.h"
#include "elementary_oracle.h"
#include "elementary_reference.h"
#include "geometry/elementary.h"

namespace elementary_testing {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMin = 0x1p-1074;               // the smallest subnormal
constexpr double kSinglePi = 3.1415927410125732; // pi in single precision, as the classes use it

struct Case {
  Function f;
  double a, b;
};

void expectCorrectlyRounded(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const double got = underTest(c.f, c.a, c.b), expected = correctlyRounded(c.f, c.a, c.b);
    EXPECT_TRUE(sameResult(got, expected)) << describe(c.f, c.a, c.b, got, expected);
  }
}

// Each function of one argument on each value, and x's neighbours one ulp away.
std::vector<Case> withNeighbours(std::initializer_list<Function> functions,
                                 const std::vector<double>& values) {
  std::vector<Case> cases;
  for (Function f : functions) {
    for (double v : values) {
      for (double x : {std::nextafter(v, -kInf), v, std::nextafter(v, kInf)})
        cases.push_back({f, x, 0});
    }
  }
  return cases;
}

TEST(ElementarySpecialValues, MatchMpfrToTheBit) {
  const std::vector<double> values = {0, -0.0, kInf, -kInf, kNaN, kMin, -kMin, DBL_MIN, DBL_MAX,
                                      -DBL_MAX, 1, -1, 0.5, M_PI_2, M_PI, 2 * M_PI, kSinglePi / 2,
                                      kSinglePi, 1e22, 0x1p1023, -0x1p1000,
                                      // where the functions change method
                                      0x1p-27, 0x1p-26, 0x1p-55, 0x1p20, -0x1p20, 0x1p61, 0x1p62};
  expectCorrectlyRounded(
      withNeighbours({Function::Sin, Function::Cos, Function::Atan, Function::Acos}, values));
}

TEST(ElementarySpecialValues, SignedZerosAndInvalidArgumentsFollowAnnexF) {
  const uint64_t kQuietNaN = 0x7ff8000000000000u;
  EXPECT_EQ(bitsOf(geo::sin(-0.0)), bitsOf(-0.0));
  EXPECT_EQ(bitsOf(geo::sin(0.0)), bitsOf(0.0));
  EXPECT_EQ(bitsOf(geo::atan(-0.0)), bitsOf(-0.0));
  EXPECT_EQ(geo::cos(-0.0), 1);
  EXPECT_EQ(geo::acos(1), 0);
  EXPECT_FALSE(std::signbit(geo::acos(1)));
  for (double invalid : {geo::sin(kInf), geo::sin(-kInf), geo::cos(kInf), geo::cos(-kInf),
                         geo::acos(std::nextafter(1.0, 2)), geo::acos(-2), geo::acos(-kInf)})
    EXPECT_EQ(bitsOf(invalid), kQuietNaN);
  for (double nan : {geo::sin(kNaN), geo::cos(kNaN), geo::atan(kNaN), geo::acos(kNaN),
                     geo::atan2(kNaN, 1), geo::atan2(1, kNaN)})
    EXPECT_TRUE(std::isnan(nan));
}

// Every pair of signed zeros, infinities, NaN, tiny, ordinary and huge values.
TEST(ElementaryAtan2, EverySpecialPairMatchesMpfr) {
  const double values[] = {0, -0.0,   kInf,    -kInf,    kNaN,     kMin,     -kMin,
                           1, -1,     DBL_MAX, -DBL_MAX, 0x1p-60,  -0x1p-62, 0x1p61,
                           3, -1e300, 1e-300,  DBL_MIN,  0x1p-1060};
  std::vector<Case> cases;
  for (double y : values)
    for (double x : values) cases.push_back({Function::Atan2, y, x});
  expectCorrectlyRounded(cases);
  // Annex F's signs, spelled out.
  EXPECT_EQ(bitsOf(geo::atan2(-0.0, -0.0)), bitsOf(-M_PI));
  EXPECT_EQ(bitsOf(geo::atan2(0.0, -0.0)), bitsOf(M_PI));
  EXPECT_EQ(bitsOf(geo::atan2(-0.0, 0.0)), bitsOf(-0.0));
  EXPECT_EQ(bitsOf(geo::atan2(-kInf, -kInf)), bitsOf(-3 * M_PI_4));
  EXPECT_EQ(bitsOf(geo::atan2(kInf, kInf)), bitsOf(M_PI_4));
  EXPECT_EQ(bitsOf(geo::atan2(-1, kInf)), bitsOf(-0.0));
}

// Quotients below 2^-1022: atan2 rounds the quotient to the subnormal grid, and where the
// quotient is exactly halfway, atan (being smaller) rounds down.
TEST(ElementaryAtan2, SubnormalResultsRoundTiesTowardZero) {
  std::vector<Case> cases;
  for (double y : {3 * kMin, 5 * kMin, -7 * kMin, 0x1.8p-1060, 0x1.0000000000001p-1030})
    for (double x : {2.0, 4.0, -2.0, 3.0, 1.5, 0x1.0000000000001p1})
      cases.push_back({Function::Atan2, y, x});
  cases.push_back({Function::Atan2, 0x1.d398674a8d2abp-499, 0x1.2fc62655b3a43p+524});
  expectCorrectlyRounded(cases);
  EXPECT_EQ(geo::atan2(3 * kMin, 2), kMin); // 1.5 units: a tie, rounded toward zero
  EXPECT_EQ(geo::atan2(kMin, 2), 0);
}

// The classes turn degrees into radians as angle * pi / 180 with pi in single precision.
TEST(ElementaryDegrees, AnglesOfWholeAndHalfDegreesAndLargeMultiples) {
  std::vector<double> radians;
  for (int halfDegrees = -720; halfDegrees <= 720; ++halfDegrees)
    radians.push_back(halfDegrees / 2.0 * kSinglePi / 180);
  for (double turns = 10; turns < 1e18; turns *= 10) {
    for (double degrees : {90 * turns, 45 * turns + 45, -360 * turns - 30})
      radians.push_back(degrees * kSinglePi / 180);
  }
  std::vector<Case> cases;
  for (double x : radians)
    for (Function f : {Function::Sin, Function::Cos}) cases.push_back({f, x, 0});
  expectCorrectlyRounded(cases);
  // PointF.Rotate(90) of (1, 0): the x coordinate is the cosine of single-precision pi/2.
  EXPECT_EQ(geo::cos(90 * kSinglePi / 180), -4.3711390001862412e-08);
}

// The double nearest to k pi/2, from pi to 2200 bits.
double nearestToQuarterTurns(double k) {
  mpfr_t v;
  mpfr_init2(v, 2200);
  mpfr_const_pi(v, MPFR_RNDN);
  mpfr_mul_d(v, v, k / 2, MPFR_RNDN);
  const double x = mpfr_get_d(v, MPFR_RNDN);
  mpfr_clear(v);
  return x;
}

TEST(ElementaryNearQuarterTurns, SinAndCosNextToMultiplesOfHalfPi) {
  std::vector<double> values;
  for (int k = 1; k <= 2000; ++k) values.push_back(nearestToQuarterTurns(k));
  for (int n = 11; n <= 1021; ++n) {
    values.push_back(nearestToQuarterTurns(std::ldexp(1.0, n)));
    values.push_back(nearestToQuarterTurns(std::ldexp(0x1.5555555555555p0, n)));
  }
  Arguments g(77);
  for (int i = 0; i < 2000; ++i)
    values.push_back(nearestToQuarterTurns(std::ldexp(g.uniform(1, 2), 20 + g.bits() % 1000)));
  // The double closest to a multiple of pi/2 (Kahan and McDonald): about 2^-61 away.
  values.push_back(6381956970095103.0 * 0x1p797);
  expectCorrectlyRounded(withNeighbours({Function::Sin, Function::Cos}, values));
}

// Arguments whose results lie closest to a midpoint between doubles among 3 10^8 random ones per
// range, by find_hard_cases.cpp; the first step declines every one.
TEST(ElementaryHardCases, ClosestToARoundingBoundary) {
  expectCorrectlyRounded({
#include "elementary_hard_cases.inc"
  });
}

// The accurate step runs for few arguments of the other tests: here it answers alone, on random
// arguments of every range, and must round correctly too.
TEST(ElementarySteps, AccurateStepAloneIsCorrectlyRounded) {
  const char* sweep = std::getenv("TESSALINE_ELEMENTARY_SWEEP");
  const long perRange = (sweep ? std::atol(sweep) : 10000000) / 300;
  for (Function f : kFunctions) {
    for (int range = 0; range < kRanges; ++range) {
      Arguments g(5000 + 16 * static_cast<uint64_t>(f) + range);
      long wrong = 0;
      for (long i = 0; i < perRange; ++i) {
        double a, b;
        nextArgument(f, range, g, a, b);
        if (!stepsApply(f, a, b)) continue;
        const double got = accurateStep(f, a, b), expected = correctlyRounded(f, a, b);
        if (!sameResult(got, expected) && ++wrong <= 10)
          ADD_FAILURE() << "accurate step: " << describe(f, a, b, got, expected);
      }
      EXPECT_EQ(wrong, 0) << nameOf(f) << " on " << rangeName(f, range);
    }
  }
}

// The reviewed table that the builds without MPFR compare with holds MPFR's results.
TEST(ElementaryReference, TableHoldsTheCorrectlyRoundedResults) {
  for (const ReferenceResult& r : kReferenceResults) {
    const double a = fromBits(r.a), b = fromBits(r.b), listed = fromBits(r.result);
    const double expected = correctlyRounded(r.f, a, b);
    EXPECT_TRUE(sameResult(listed, expected)) << describe(r.f, a, b, listed, expected);
  }
}

// The checksum test's expected values are those of correctly rounded results.
TEST(ElementaryChecksum, ExpectedChecksumsAreOfCorrectlyRoundedResults) {
  for (Function f : kFunctions) {
    const uint64_t checksum = checksumOf(f, [](Function g, double a, double b) {
      const double got = underTest(g, a, b), expected = correctlyRounded(g, a, b);
      EXPECT_TRUE(sameResult(got, expected)) << describe(g, a, b, got, expected);
      return got;
    });
    EXPECT_EQ(checksum, expectedChecksum(f)) << nameOf(f) << std::hex << " 0x" << checksum;
  }
}

} // namespace
} // namespace elementary_testing
