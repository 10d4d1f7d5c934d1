// The geometry's own fused multiply-add on the cases where a single rounding is easy to get
// wrong, each expected value worked out by hand from the exact sum: signed zeros, infinities,
// the NaN convention, overflow, subnormal results and inputs, cancellation, and ties decided by
// bits far below the last one kept. fused_multiply_add_sweep_test.cpp compares random triples
// with MPFR.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>

#include <gtest/gtest.h>

#include "geometry/fused_multiply_add.h"

namespace {

// Positive infinity; the invalid and overflow cases combine it with finite values of either sign.
constexpr double kInf = std::numeric_limits<double>::infinity();
// The largest finite double, (2 - 2^-52) * 2^1023. Its last significand bit is 2^971, so half of
// it is 2^970, the addend the overflow tie cases use.
constexpr double kMax = 0x1.fffffffffffffp1023;
// The largest subnormal, 2^-1022 - 2^-1074. It lies one step of kMin below the smallest normal.
constexpr double kMaxSubnormal = 0x0.fffffffffffffp-1022;
// The smallest positive subnormal, 2^-1074. Every subnormal is a whole multiple of it, so the
// subnormal cases count in these units.
constexpr double kMin = 0x1p-1074;

// Results are compared as raw bits. This is how -0 differs from +0 and NaNs differ by sign and
// payload, which == on doubles cannot tell apart.
uint64_t bits(double x) {
  return std::bit_cast<uint64_t>(x);
}

// Builds NaN operands with a chosen sign and payload, which no floating literal can express.
double fromBits(uint64_t b) {
  return std::bit_cast<double>(b);
}

struct Case {
  const char* why;
  double a, b, c;
  // The expectation is kept as bits so that signed zeros and NaN payloads are part of what is
  // checked.
  uint64_t expected;
};

// Runs every case in [begin, end). EXPECT_EQ does not stop the test, so one mismatch still lets
// the remaining cases report.
void expectAll(const Case* begin, const Case* end) {
  for (const Case* k = begin; k != end; ++k) {
    const uint64_t got = bits(geo::fusedMultiplyAdd(k->a, k->b, k->c));
    // The message holds three %a operands of at most 24 characters each, plus two 16-digit words
    // and fixed text, well under 200 bytes. snprintf truncates at the given size in any case.
    char text[200];
    std::snprintf(text, sizeof text, "%a * %a + %a: got %016llx, expected %016llx", k->a, k->b,
                  k->c, static_cast<unsigned long long>(got),
                  static_cast<unsigned long long>(k->expected));
    EXPECT_EQ(got, k->expected) << k->why << "\n" << text;
  }
}

// Deduces the array length, so each test passes its local array without counting.
template <size_t N> void expectAll(const Case (&cases)[N]) {
  expectAll(cases, cases + N);
}

// An exact zero sum is +0 unless both terms are -0. A nonzero exact result that rounds to zero
// keeps its own sign: 2^-600 * 2^-600 = 2^-1200 is far below half of kMin, so it gives +0 beside
// -0, and its negative gives -0.
TEST(FusedMultiplyAdd, SignedZeros) {
  const Case cases[] = {
      {"+0 + +0", 0.0, 1, 0.0, 0},
      {"-0 + -0 is the only zero sum that is -0", -0.0, 1, -0.0, 0x8000000000000000},
      {"-0 + +0", 0.0, -1, 0.0, 0},
      {"+0 + -0", -0.0, -1, -0.0, 0},
      {"an exact zero product leaves a nonzero addend alone", 0x1p1000, -0.0, -kMin, bits(-kMin)},
      {"exact cancellation is +0", 2, 3, -6, 0},
      {"exact cancellation of a negative product is +0", -2, 3, 6, 0},
      {"exact cancellation at the bottom of the range", 1, kMin, -kMin, 0},
      {"a positive product too small for any double keeps its sign beside -0", 0x1p-600, 0x1p-600,
       -0.0, 0},
      {"a negative product too small for any double rounds to -0", -0x1p-600, 0x1p-600, 0.0,
       0x8000000000000000},
  };
  expectAll(cases);
}

// Invalid operations give the default quiet NaN 0x7ff8000000000000. A product past the range must
// stay exact until the addend is added: 2^1000 * 2^24 = 2^1024, minus kMax = 2^1024 - 2^971,
// leaves 2^971. kMax has an odd last bit, so kMax + 2^970 ties upward to 2^1024, which is
// infinity.
TEST(FusedMultiplyAdd, InfinitiesAndOverflow) {
  const Case cases[] = {
      {"inf - inf is invalid", kInf, 1, -kInf, 0x7ff8000000000000},
      {"inf * 0 is invalid", kInf, 0.0, 1, 0x7ff8000000000000},
      {"0 * -inf is invalid", 0.0, -kInf, -1, 0x7ff8000000000000},
      {"an infinite product with an addend of its sign", kInf, -1, -kInf, bits(-kInf)},
      {"-inf * -inf + inf", -kInf, -kInf, kInf, bits(kInf)},
      {"an infinite product swallows any finite addend", kInf, kMin, -kMax, bits(kInf)},
      {"an infinite addend swallows any finite product", 1, 1, -kInf, bits(-kInf)},
      {"even a product beyond the range", 0x1p1000, 0x1p1000, -kInf, bits(-kInf)},
      {"a product beyond the range overflows", 0x1p1000, 0x1p24, 0, bits(kInf)},
      {"a product beyond the range is exact before the addend", 0x1p1000, 0x1p24, -kMax,
       bits(0x1p971)},
      {"2^1024 - 2^1023 never overflows", 0x1p1023, 2, -0x1p1023, bits(0x1p1023)},
      {"the largest double and half its last bit tie, and round to even: infinity", kMax, 1,
       0x1p970, bits(kInf)},
      {"just below that tie: the largest double", kMax, 1, 0x1.fffffffffffffp969, bits(kMax)},
      {"negative overflow", kMax, -1, -0x1p970, bits(-kInf)},
  };
  expectAll(cases);
}

// Here 0.5, 1.5 and 2.5 units of kMin are ties that go to the even multiple: 0, 2 and 2. A product
// of kMin and 2^1000 is exactly 2^-74, and an addend of kMin sits about 950 bits below that
// result's half unit, so it cannot change the result.
TEST(FusedMultiplyAdd, SubnormalResultsAndInputs) {
  const Case cases[] = {
      {"half the smallest subnormal ties to even: 0", kMin, 0.5, 0.0, 0},
      {"three quarters of it rounds up", kMin, 0.75, 0.0, bits(kMin)},
      {"1.5 of it ties up to 2", kMin, 1.5, 0.0, bits(0x1p-1073)},
      {"2.5 of it ties down to 2", kMin, 2.5, 0.0, bits(0x1p-1073)},
      {"a quarter of it, negative, is -0", kMin, -0.25, 0.0, 0x8000000000000000},
      {"half of it added to it ties up to 2", kMin, 0.5, kMin, bits(0x1p-1073)},
      {"half of it taken from it ties down to +0", -kMin, 0.5, kMin, 0},
      {"the largest subnormal and half its last bit round up to the smallest normal", kMin, 0.5,
       kMaxSubnormal, bits(0x1p-1022)},
      {"a subnormal times a large double, with a subnormal addend far below", kMin, 0x1p1000, kMin,
       bits(0x1p-74)},
      {"a subnormal times a large double, with an addend at its scale", kMin, 0x1p1000, 0x1p-74,
       bits(0x1p-73)},
      {"cancellation from the smallest normal down to the smallest subnormal", 0x1p-1022,
       0x1.0000000000001p0, -0x1p-1022, bits(kMin)},
      {"a subnormal significand times a normal one", 0x0.8000000000001p-1022, 3, 0.0,
       bits(0x1.8000000000003p-1022)},
  };
  expectAll(cases);
}

// After cancellation only the low bits of the full product remain, so rounding a*b first would
// lose them. For x = 1 + 2^-52, x^2 = 1 + 2^-51 + 2^-104, which rounds to 1 + 2^-51, so
// subtracting that rounded value leaves exactly 2^-104. In the last case the exact result 2^972 +
// 2^919 is half of 2^972's last bit, and that tie goes to the even 2^972.
TEST(FusedMultiplyAdd, CancellationKeepsTheLowBitsOfTheProduct) {
  const Case cases[] = {
      {"(1 + 2^-52)(1 - 2^-53) - 1 = 2^-53 - 2^-105", 0x1.0000000000001p0, 0x1.fffffffffffffp-1, -1,
       bits(0x1.ffffffffffffep-54)},
      {"x^2 - round(x^2) for x = 1 + 2^-52 is 2^-104", 0x1.0000000000001p0, 0x1.0000000000001p0,
       -0x1.0000000000002p0, bits(0x1p-104)},
      {"x^2 - 1 for that x is 2^-51 + 2^-104, a tie that rounds to even", 0x1.0000000000001p0,
       0x1.0000000000001p0, -1, bits(0x1p-51)},
      {"near the top of the range", 0x1.0000000000001p600, 0x1.0000000000001p423, -0x1p1023,
       bits(0x1.0000000000000p972)},
  };
  expectAll(cases);
}

// Rounding to nearest even needs every bit of the exact sum, because an addend of 2^-200 turns a
// tie into a clear round up or down.
TEST(FusedMultiplyAdd, TiesDecidedByBitsFarBelowTheLastOneKept) {
  // (1 + 2^-26)(1 + 2^-27) = 1 + 3 * 2^-27 + 2^-53: exactly half way between two doubles.
  const double a = 0x1.0000004p0, b = 0x1.0000002p0;
  // In units of 2^-52 the product sits at 3*2^25 + 0.5 above 1. An addend of 2^-52 moves it to 1.5
  // units past 1 + 3*2^-27, which ties between 1 and 2 units, and the even 2 wins. Below 1 the
  // step is 2^-53, so -2^-54 ties between 1 (even) and 1 - 2^-53 (odd).
  const Case cases[] = {
      {"the tie rounds to the even neighbour, down", a, b, 0.0, bits(0x1.0000006p0)},
      {"an addend making the lower neighbour odd sends the tie up", a, b, 0x1p-52,
       bits(0x1.0000006000002p0)},
      {"an addend 2^-200 above the tie rounds up", a, b, 0x1p-200, bits(0x1.0000006000001p0)},
      {"an addend 2^-200 below the tie rounds down", a, b, -0x1p-200, bits(0x1.0000006p0)},
      {"a tiny product below half of 1's last bit leaves 1", 0x1p-53, 0x1.fffffffffffffp-1, 1,
       bits(1.0)},
      {"a tiny product of exactly half ties to even, 1", 0x1p-53, 1, 1, bits(1.0)},
      {"a tiny product just over half rounds up", 0x1p-53, 0x1.0000000000001p0, 1,
       bits(0x1.0000000000001p0)},
      {"a tie above an odd addend rounds up", 0x1p-53, 1, 0x1.0000000000001p0,
       bits(0x1.0000000000002p0)},
      {"a tiny negative product of half of the last bit below 1 ties to even, 1", -0x1p-54, 1, 1,
       bits(1.0)},
      {"just over that rounds down", -0x1p-54, 0x1.0000000000001p0, 1, bits(0x1.fffffffffffffp-1)},
  };
  expectAll(cases);
}

// The cases check this order. A signalling NaN anywhere beats quiet ones and comes back quieted,
// with its sign and payload kept. Among NaNs of one kind, c is chosen first, then a, then b. The
// default NaN from inf * 0 replaces a quiet addend but not a signalling one.
TEST(FusedMultiplyAdd, NaNsFollowTheFusedInstructionOfArm64) {
  // Quiet NaNs have the top fraction bit set. Distinct low payloads and signs show which operand's
  // NaN came through.
  const double quietA = fromBits(0x7ff8000000000001), quietB = fromBits(0xfff8000000000003);
  // Signalling NaNs have the top fraction bit clear and a nonzero payload, which keeps them from
  // being infinities. Quieting sets that bit, so 0x7ff0000000000002 returns as 0x7ff8000000000002.
  const double signallingA = fromBits(0x7ff0000000000002),
               signallingB = fromBits(0xfff0000000000004);
  const Case cases[] = {
      {"a quiet NaN passes through", quietA, 1, 1, 0x7ff8000000000001},
      {"with its sign", 1, quietB, 1, 0xfff8000000000003},
      {"a before b", quietA, quietB, 1, 0x7ff8000000000001},
      {"c before a", quietA, 1, quietB, 0xfff8000000000003},
      {"a signalling NaN comes first, quieted", signallingA, 1, quietB, 0x7ff8000000000002},
      {"c first among signalling NaNs", 1, signallingB, signallingA, 0x7ff8000000000002},
      {"b's signalling NaN before c's quiet one", 1, signallingB, quietA, 0xfff8000000000004},
      {"infinity times zero beats a quiet addend", kInf, 0.0, quietA, 0x7ff8000000000000},
      {"but not a signalling one", 0.0, -kInf, signallingA, 0x7ff8000000000002},
      {"a NaN factor beside an infinite addend", quietA, 0.0, kInf, 0x7ff8000000000001},
  };
  expectAll(cases);
}

} // namespace
