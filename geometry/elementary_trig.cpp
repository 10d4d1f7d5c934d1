// Correctly rounded sine and cosine.
//
// First step: x = (k + f) pi/512 with |f| <= 1/2, by Cody and Waite's subtraction of k pi/512 in
// four pieces below 2^20 and by Payne and Hanek's product with the bits of 2/pi above. With
// a = (k mod 256) pi/512 from a table of double-double sines and cosines and h = f pi/512,
// sin(a + h) = sin a cos h + cos a sin h, where cos h - 1 and sin h / h - 1 are short Taylor
// polynomials in h^2 (|h| <= 2^-8.3) and the leading terms are exact products and sums. Its
// relative error is below 2^-66.3 (the corrections' rounding dominates, doubled by the one bit
// that sin a cos h + cos a sin h can cancel); the test takes 2^-65.
//
// Accurate step: x = (n + f) pi/2 with |f| <= 1/2 in fixed point from the same product with 2/pi
// to 224 bits, and the Taylor series of sin or cos of r = f pi/2 to the term below 2^-240. The
// closest double to a multiple of pi/2 is 2^-61 away, so r keeps 160 correct bits.
#include "elementary.h"
#include "elementary_double_double.h"
#include "elementary_fixed.h"
#include "elementary_steps.h"
#include "elementary_tables.h"

namespace geo {

namespace {

using detail::DoubleDouble;
using detail::Fixed;

constexpr double kFirstStepError = 0x1p-65;
// Below this |x|, sin x rounds to x and cos x to 1: |x|^3/6 and x^2/2 stay under a quarter ulp.
constexpr double kTinySin = 0x1p-26, kTinyCos = 0x1p-27;
constexpr double kCodyWaiteLimit = 0x1p20; // k < 2^28, so k times each 25-bit piece is exact

uint64_t bitsOf(double x) {
  return __builtin_bit_cast(uint64_t, x);
}

double invalid() {
  return __builtin_nan("");
}

// |x| 2/pi mod 4 for finite |x| >= 2^-30: the bits of 2/pi that a product with the significand
// m 2^e can move to between 2^1 and 2^-288, times m, in columns of 32 bits.
Fixed quarterTurns(double ax) {
  const uint64_t bits = bitsOf(ax);
  const uint64_t m = (bits & 0xfffffffffffffu) | 1ull << 52;
  const int e = static_cast<int>(bits >> 52) - 1075;
  // e = 32 a + b, and m 2^b in three limbs: the bits of 2/pi from chunk a on meet it.
  const int a = e >= 0 ? e / 32 : -((31 - e) / 32), b = e - 32 * a;
  const uint64_t low = m << b, high = b ? m >> (64 - b) : 0;
  const uint32_t mLimb[3] = {static_cast<uint32_t>(low), static_cast<uint32_t>(low >> 32),
                             static_cast<uint32_t>(high)};
  // mLimb[l] times chunk i lands at limb i + 1 - a - l (its upper half one limb higher); limbs
  // 8 and 9 are guards, and what lands above limb 0 is a multiple of 4.
  constexpr int kColumns = detail::kFixedLimbs + 2;
  uint64_t column[kColumns] = {};
  for (int l = 0; l < 3; ++l) {
    for (int position = 0; position < kColumns; ++position) {
      const int chunk = position - 1 + a + l;
      if (chunk < 0 || chunk >= static_cast<int>(sizeof detail::kTwoOverPiChunks / 4)) continue;
      const uint64_t product = static_cast<uint64_t>(mLimb[l]) * detail::kTwoOverPiChunks[chunk];
      column[position] += product & 0xffffffffu;
      if (position > 0) column[position - 1] += product >> 32;
    }
  }
  for (int k = kColumns - 1; k > 0; --k) column[k - 1] += column[k] >> 32;
  Fixed z;
  for (int k = 0; k < detail::kFixedLimbs; ++k) z.limb[k] = static_cast<uint32_t>(column[k]);
  z.limb[0] &= 3;
  return z;
}

// The nearest integer n to z, and z - n in [-1/2, 1/2].
uint32_t roundToNearest(Fixed& z) {
  const uint32_t up = z.limb[1] >> 31;
  const uint32_t n = z.limb[0] + up;
  z.limb[0] = up ? 0xffffffffu : 0;
  return n;
}

// |x| = (k + f) pi/512, with h = f pi/512 and a bound on its absolute error.
struct Reduced {
  uint32_t k;
  DoubleDouble h;
  double error;
};

Reduced reduce(double ax) {
  if (ax < kCodyWaiteLimit) {
    const double k = (ax * detail::k512OverPi + 0x1.8p52) - 0x1.8p52;
    const double a = ax - k * detail::kPiOver512Piece1; // exact (Sterbenz)
    const DoubleDouble s1 = detail::twoSum(a, -(k * detail::kPiOver512Piece2));
    const DoubleDouble s2 = detail::twoSum(s1.hi, -(k * detail::kPiOver512Piece3));
    const double rest = (s1.lo + s2.lo) - k * detail::kPiOver512Piece4;
    // The last piece leaves k 2^-142, its product and the rest's two sums round by 2^-112 each.
    return {static_cast<uint32_t>(k), detail::twoSum(s2.hi, rest), 0x1p-110};
  }
  Fixed z = detail::shiftLeft(quarterTurns(ax), 8);
  const uint32_t k = roundToNearest(z);
  const double fHi = detail::roundedToDouble(z);
  const double fLo = detail::roundedToDouble(detail::subtract(z, detail::fixedFromDouble(fHi)));
  const DoubleDouble h = detail::multiply({fHi, fLo}, detail::kPiOver512);
  return {k, h, __builtin_fabs(h.hi) * 0x1p-100};
}

// a cos h + b sin h, with a and b the sine and cosine of a table's angle, or its cosine and
// minus its sine. The corrections are small: |cos h - 1| <= 2^-17.7, |sin h / h - 1| <= 2^-19.3.
DoubleDouble rotate(DoubleDouble a, DoubleDouble b, DoubleDouble h) {
  const double u = h.hi * h.hi;
  const double sinRest = u * (-1.0 / 6 + u * (1.0 / 120 + u * (-1.0 / 5040)));
  const double cosRest = u * (-0.5 + u * (1.0 / 24 + u * (-1.0 / 720 + u * (1.0 / 40320))));
  const DoubleDouble bh = detail::twoProduct(b.hi, h.hi);
  const DoubleDouble lead = detail::twoSum(a.hi, bh.hi);
  const double corrections = a.hi * cosRest + bh.hi * sinRest;
  const double rest = b.hi * h.lo + b.lo * h.hi;
  return detail::fastTwoSum(lead.hi, lead.lo + (a.lo + (bh.lo + (rest + corrections))));
}

// v with its sign flipped when `flip` is 1: branch-free, since the quadrant and the argument's
// sign are as good as random.
double flippedIf(uint64_t flip, double v) {
  return __builtin_bit_cast(double, bitsOf(v) ^ flip << 63);
}

DoubleDouble flippedIf(uint64_t flip, DoubleDouble v) {
  return {flippedIf(flip, v.hi), flippedIf(flip, v.lo)};
}

// sin(x + turns pi/2) for x = (k + f) pi/512 >= 0: in an odd quadrant
// cos(a + h) = cos a cos h - sin a sin h, in an even one sin(a + h) = sin a cos h + cos a sin h.
bool firstStep(const Reduced& r, uint32_t turns, double& result) {
  const DoubleDouble* sinCos = &detail::kSinCosOfStep[r.k & 255].sin;
  const uint32_t quadrant = (r.k >> 8) + turns, odd = quadrant & 1;
  const DoubleDouble v = rotate(sinCos[odd], flippedIf(odd, sinCos[odd ^ 1]), r.h);
  if (!detail::roundsAlike(v.hi, v.lo, kFirstStepError * __builtin_fabs(v.hi) + r.error, result))
    return false;
  result = flippedIf(quadrant >> 1 & 1, result);
  return true;
}

// sin(x + turns pi/2) for finite x >= 2^-30, in fixed point.
double accurate(double ax, uint32_t turns) {
  Fixed z = quarterTurns(ax);
  const uint32_t quadrant = roundToNearest(z) + turns;
  const Fixed r = detail::multiply(z, detail::kFixedHalfPi);
  const Fixed r2 = detail::multiply(r, r);
  constexpr int kTerms = sizeof detail::kSinTaylor / sizeof(Fixed);
  Fixed v = quadrant & 1 ? detail::polynomial(detail::kCosTaylor, kTerms, r2)
                         : detail::multiply(r, detail::polynomial(detail::kSinTaylor, kTerms, r2));
  if (quadrant & 2) v = detail::negate(v);
  return detail::roundedToDouble(v);
}

uint64_t signOf(double x) {
  return bitsOf(x) >> 63;
}

} // namespace

namespace detail {

bool firstStepSin(double x, double& result) {
  if (!firstStep(reduce(__builtin_fabs(x)), 0, result)) return false;
  result = flippedIf(signOf(x), result);
  return true;
}

bool firstStepCos(double x, double& result) {
  return firstStep(reduce(__builtin_fabs(x)), 1, result);
}

double accurateSin(double x) {
  return flippedIf(signOf(x), accurate(__builtin_fabs(x), 0));
}

double accurateCos(double x) {
  return accurate(__builtin_fabs(x), 1);
}

} // namespace detail

double sin(double x) {
  const double ax = __builtin_fabs(x);
  if (!(ax < __builtin_inf())) return x != x ? x + x : invalid();
  if (ax < kTinySin) return x;
  double result;
  if (firstStep(reduce(ax), 0, result)) return flippedIf(signOf(x), result);
  return flippedIf(signOf(x), accurate(ax, 0));
}

double cos(double x) {
  const double ax = __builtin_fabs(x);
  if (!(ax < __builtin_inf())) return x != x ? x + x : invalid();
  if (ax < kTinyCos) return 1;
  double result;
  if (firstStep(reduce(ax), 1, result)) return result;
  return accurate(ax, 1);
}

void sincos(double x, double& sine, double& cosine) {
  const double ax = __builtin_fabs(x);
  if (!(ax < __builtin_inf()) || ax < kTinyCos) {
    sine = sin(x), cosine = cos(x);
    return;
  }
  const Reduced r = reduce(ax);
  if (!firstStep(r, 0, sine)) sine = accurate(ax, 0);
  sine = flippedIf(signOf(x), sine);
  if (!firstStep(r, 1, cosine)) cosine = accurate(ax, 1);
}

} // namespace geo
