// Correctly rounded arc tangent (of one argument and of two) and arc cosine.
//
// Each comes down to atan(t) for t in [0, 1]: atan2 through t = min(|y|, |x|) / max(|y|, |x|)
// and the octant, atan through t = |x| or 1/|x|, acos through
// acos(|x|) = 2 atan(sqrt((1 - |x|) / (1 + |x|))). With c = j/128 the nearest step to t,
// atan(t) = atan(c) + atan(d) for d = (t - c) / (1 + t c), |d| <= 2^-8, from a table of atan(c).
//
// First step, in double-double: t and d to 2^-100 and the Taylor polynomial of atan(d) / d - 1
// in d^2 to d^8 (the rest is below 2^-83). Its relative error is below 2^-67.5 (the polynomial's
// rounding, at most 2^-50.3 of a term below 2^-17.6 of d, and atan(t) >= |d|); the test takes
// 2^-65. Adding a multiple of pi/2 to it only shrinks the relative error, as the sum is larger.
//
// Accurate step, in 224-bit fixed point: t, d, the square root and the quotients by Newton's
// iteration, and the Taylor series of atan(d) to the term below 2^-236.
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
// Below these, atan x rounds to x (x^3/3 stays under a quarter ulp) and acos x to pi/2 (pi/2
// lies 0.276 ulp above its double, x moves it less than 0.125 ulp).
constexpr double kTinyAtan = 0x1p-27, kTinyAcos = 0x1p-55;
// A quotient of doubles below 2^-60 is at least 2^-107 of itself away from a tie, farther than
// atan moves it (q^3/3); and pi - q, pi/2 - q round as pi and pi/2.
constexpr double kTinyRatio = 0x1p-61;

uint64_t bitsOf(double x) {
  return __builtin_bit_cast(uint64_t, x);
}

double withSignOf(double sign, double v) {
  return __builtin_bit_cast(double, (bitsOf(v) & ~(1ull << 63)) | (bitsOf(sign) & 1ull << 63));
}

double powerOfTwo(int n) { // 2^n for -1022 <= n <= 1023
  return __builtin_bit_cast(double, static_cast<uint64_t>(n + 1023) << 52);
}

int exponentOf(double normal) {
  return static_cast<int>(bitsOf(normal) >> 52 & 0x7ff) - 1023;
}

// v 2^n, exactly when the result is normal.
double scaled(double v, int n) {
  for (; n > 1000; n -= 1000) v *= powerOfTwo(1000);
  for (; n < -1000; n += 1000) v *= powerOfTwo(-1000);
  return v * powerOfTwo(n);
}

// n / d to about 2^-104, with one division: the reciprocal of d.hi starts as soon as d.hi is
// known and serves for both words (the first need not be the rounded quotient, only within an
// ulp or two of it, for the remainder to stay exact to 2^-53 of itself).
DoubleDouble quotient(DoubleDouble n, DoubleDouble d) {
  const double reciprocal = 1 / d.hi;
  const double hi = n.hi * reciprocal;
  const DoubleDouble product = detail::twoProduct(hi, d.hi);
  const double remainder = ((n.hi - product.hi) - product.lo) + (n.lo - hi * d.lo);
  return {hi, remainder * reciprocal};
}

// The angle base + factor atan(t) (base a multiple of pi/2, factor +-1 or +-2) for 0 <= t <= 1
// as a double-double t.
bool firstStepAngle(DoubleDouble t, DoubleDouble base, double factor, double& result) {
  const int j = static_cast<int>(t.hi * 128 + 0.5);
  const double c = j * (1.0 / 128);
  const DoubleDouble numerator = detail::fastTwoSum(t.hi - c, t.lo); // t.hi - c is exact
  // t c exactly: c has at most 8 bits, so each half of t times c is exact.
  const DoubleDouble tHalves = detail::split(t.hi);
  const DoubleDouble tc = detail::fastTwoSum(tHalves.hi * c, tHalves.lo * c);
  const DoubleDouble one = detail::fastTwoSum(1, tc.hi);
  const DoubleDouble denominator = detail::fastTwoSum(one.hi, one.lo + (tc.lo + t.lo * c));
  const DoubleDouble d = quotient(numerator, denominator);
  const double dHi = d.hi, dLo = d.lo;
  const double u = dHi * dHi;
  const double tail = dHi * (u * (-1.0 / 3 + u * (1.0 / 5 + u * (-1.0 / 7 + u * (1.0 / 9)))));
  const DoubleDouble& step = detail::kAtanOfStep[j];
  const DoubleDouble angle = detail::twoSum(step.hi, dHi);
  const double angleLo = angle.lo + (step.lo + (dLo + tail));
  const DoubleDouble sum = detail::twoSum(base.hi, factor * angle.hi);
  const double lo = sum.lo + (base.lo + factor * angleLo);
  return detail::roundsAlike(sum.hi, lo, kFirstStepError * __builtin_fabs(sum.hi), result);
}

// atan(t) for 0 <= t <= 1 in fixed point.
Fixed fixedAtan(const Fixed& t) {
  const Fixed scaledT = detail::shiftLeft(t, 7);
  const uint32_t j = scaledT.limb[0] + (scaledT.limb[1] >> 31);
  Fixed c = {};
  c.limb[0] = j >> 7, c.limb[1] = (j & 127) << 25;
  Fixed denominator = detail::shiftRight(detail::multiplySmall(t, j), 7);
  denominator.limb[0] += 1;
  const Fixed d = detail::divide(detail::subtract(t, c), denominator);
  constexpr int kTerms = sizeof detail::kAtanTaylor / sizeof(Fixed);
  const Fixed series = detail::polynomial(detail::kAtanTaylor, kTerms, detail::multiply(d, d));
  return detail::add(detail::kFixedAtanOfStep[j], detail::multiply(d, series));
}

// The operands of atan(t), t = a/b, scaled alike so that 1 <= b < 2 (a <= b positive).
struct Ratio {
  double a, b;
};

Ratio scaledRatio(double a, double b) {
  const double shift = b < 0x1p-1000 ? 0x1p600 : b >= 0x1p1000 ? 0x1p-600 : 1;
  a *= shift, b *= shift;
  const double toUnit = powerOfTwo(-exponentOf(b));
  return {a * toUnit, b * toUnit};
}

// The angle as firstStepAngle, for t = a/b.
bool firstStepQuotient(Ratio r, DoubleDouble base, double factor, double& result) {
  return firstStepAngle(quotient({r.a, 0}, {r.b, 0}), base, factor, result);
}

double accurateQuotient(Ratio r, const Fixed& base, bool subtract) {
  const Fixed t = detail::divide(detail::fixedFromDouble(r.a), detail::fixedFromDouble(r.b));
  const Fixed angle = fixedAtan(t);
  return detail::roundedToDouble(subtract ? detail::subtract(base, angle)
                                          : detail::add(base, angle));
}

// The octant of atan2: t = min(|y|, |x|) / max(|y|, |x|) and the angle base -+ atan(t).
struct Octant {
  Ratio ratio;
  DoubleDouble base;
  Fixed fixedBase;
  bool subtract, swapped;
};

Octant octantOf(double y, double x) {
  const double ay = __builtin_fabs(y), ax = __builtin_fabs(x);
  const bool swapped = ay > ax, xNegative = x < 0;
  const Ratio ratio = swapped ? scaledRatio(ax, ay) : scaledRatio(ay, ax);
  if (swapped) return {ratio, detail::kHalfPi, detail::kFixedHalfPi, !xNegative, true};
  if (xNegative) return {ratio, detail::kPi, detail::kFixedPi, true, false};
  return {ratio, {0, 0}, Fixed{}, false, false};
}

// atan2 of a quotient |y| / |x| below 2^-61 (x > 0): the quotient rounded, where the rounding
// is exact but for a tie on the subnormal grid, which atan, being smaller, breaks downwards. The
// grid's last tie lies between the largest subnormal and 2^-1022, to which the division rounds
// it: a quotient of exactly 2^-1022 may be that tie, and takes the subnormal path too.
double tinyQuotient(double ay, double ax) {
  const double q = ay / ax;
  if (q > 0x1p-1022) return q;
  // ax >= 2^-52 here. In units of 2^-1075 the quotient is Q = a / b, b in [1, 2).
  const int e = exponentOf(ax);
  const double b = scaled(ax, -e), a = scaled(ay, 1075 - e);
  const double quotient = a / b;
  const DoubleDouble product = detail::twoProduct(quotient, b);
  const double remainder = (a - product.hi) - product.lo;
  // Q/2 <= 2^52 + 1/2 to the nearest integer; a tie only when Q is an odd integer, which the
  // remainder breaks (a zero remainder downwards).
  const double half = quotient / 2, nearest = (half + 0x1p52) - 0x1p52;
  const bool tie = __builtin_fabs(half - nearest) == 0.5;
  const double units = tie ? half + (remainder > 0 ? 0.5 : -0.5) : nearest;
  return units * 0x1p-1074;
}

// acos(|x|) = 2 atan(t), t = sqrt((1 - |x|) / (1 + |x|)), and acos(x) = pi - acos(|x|) for
// x < 0; for 2^-55 <= |x| < 1.
bool firstStepArcCosine(double x, double& result) {
  const double ax = __builtin_fabs(x);
  const DoubleDouble numerator = detail::twoSum(1, -ax), denominator = detail::twoSum(1, ax);
  const DoubleDouble u = quotient(numerator, denominator);
  const double uHi = u.hi, uLo = u.lo;
  const double tHi = __builtin_sqrt(uHi);
  const DoubleDouble square = detail::twoProduct(tHi, tHi);
  const double tLo = (((uHi - square.hi) - square.lo) + uLo) / (2 * tHi);
  return x < 0 ? firstStepAngle({tHi, tLo}, detail::kPi, -2, result)
               : firstStepAngle({tHi, tLo}, {0, 0}, 2, result);
}

double accurateArcCosine(double x) {
  const Fixed a = detail::fixedFromDouble(__builtin_fabs(x));
  Fixed one = {};
  one.limb[0] = 1;
  const Fixed u = detail::divide(detail::subtract(one, a), detail::add(one, a));
  const Fixed angle = detail::shiftLeft(fixedAtan(detail::squareRoot(u)), 1);
  return detail::roundedToDouble(x < 0 ? detail::subtract(detail::kFixedPi, angle) : angle);
}

} // namespace

namespace detail {

bool firstStepAtan2(double y, double x, double& result) {
  const Octant o = octantOf(y, x);
  if (!firstStepQuotient(o.ratio, o.base, o.subtract ? -1 : 1, result)) return false;
  result = withSignOf(y, result);
  return true;
}

double accurateAtan2(double y, double x) {
  const Octant o = octantOf(y, x);
  return withSignOf(y, accurateQuotient(o.ratio, o.fixedBase, o.subtract));
}

// atan |x| directly up to 1, beyond as pi/2 - atan(1/|x|).
bool firstStepAtan(double x, double& result) {
  const double ax = __builtin_fabs(x);
  const bool rounded = ax <= 1 ? firstStepAngle({ax, 0}, {0, 0}, 1, result)
                               : firstStepQuotient(scaledRatio(1, ax), kHalfPi, -1, result);
  result = withSignOf(x, result);
  return rounded;
}

double accurateAtan(double x) {
  const double ax = __builtin_fabs(x);
  const double result = ax <= 1 ? roundedToDouble(fixedAtan(fixedFromDouble(ax)))
                                : accurateQuotient(scaledRatio(1, ax), kFixedHalfPi, true);
  return withSignOf(x, result);
}

bool firstStepAcos(double x, double& result) {
  return firstStepArcCosine(x, result);
}

double accurateAcos(double x) {
  return accurateArcCosine(x);
}

} // namespace detail

double atan(double x) {
  if (x != x) return x + x;
  const double ax = __builtin_fabs(x);
  if (ax < kTinyAtan) return x;
  if (ax > 1 / kTinyRatio) return withSignOf(x, detail::kHalfPi.hi);
  double result;
  if (detail::firstStepAtan(x, result)) return result;
  return detail::accurateAtan(x);
}

double atan2(double y, double x) {
  // One NaN operand each: processors differ in which of two NaN operands a sum returns.
  if (y != y) return y + y;
  if (x != x) return x + x;
  const double ay = __builtin_fabs(y), ax = __builtin_fabs(x);
  constexpr double kInf = __builtin_inf();
  if (ay == kInf)
    return withSignOf(y, ax == kInf ? (x < 0 ? detail::kThreeQuartersPi : detail::kPi.hi / 4)
                                    : detail::kHalfPi.hi);
  if (ax == kInf || y == 0) return withSignOf(y, bitsOf(x) >> 63 ? detail::kPi.hi : 0);
  if (x == 0) return withSignOf(y, detail::kHalfPi.hi);
  const Octant o = octantOf(y, x);
  if (o.ratio.a < kTinyRatio) {
    if (o.swapped) return withSignOf(y, detail::kHalfPi.hi);
    return withSignOf(y, x < 0 ? detail::kPi.hi : tinyQuotient(ay, ax));
  }
  double result;
  if (!firstStepQuotient(o.ratio, o.base, o.subtract ? -1 : 1, result))
    result = accurateQuotient(o.ratio, o.fixedBase, o.subtract);
  return withSignOf(y, result);
}

double acos(double x) {
  if (x != x) return x + x;
  const double ax = __builtin_fabs(x);
  if (!(ax <= 1)) return __builtin_nan("");
  if (ax < kTinyAcos) return detail::kHalfPi.hi;
  if (ax == 1) return x > 0 ? 0 : detail::kPi.hi;
  double result;
  if (firstStepArcCosine(x, result)) return result;
  return accurateArcCosine(x);
}

} // namespace geo
