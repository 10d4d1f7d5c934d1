// Exact sums and products of doubles (TwoSum, FastTwoSum, Dekker's product with Veltkamp's
// split), from + - * only, so that the first step of the elementary functions computes the same
// bits everywhere: nothing here may be fused into a multiply-add (the build passes
// -ffp-contract=off) or evaluated in wider registers.
#pragma once

#include "elementary_formats.h"

namespace geo::detail {

// a + b exactly, for any a and b (Knuth's TwoSum).
inline DoubleDouble twoSum(double a, double b) {
  double sum = a + b;
  double bPart = sum - a;
  return {sum, (a - (sum - bPart)) + (b - bPart)};
}

// a + b exactly, when a is zero or |a| >= |b| (Dekker's FastTwoSum).
inline DoubleDouble fastTwoSum(double a, double b) {
  double sum = a + b;
  return {sum, b - (sum - a)};
}

// a as hi + lo, each with at most 26 significant bits (Veltkamp), so that products of halves are
// exact. |a| must stay below 2^995.
inline DoubleDouble split(double a) {
  constexpr double kSplitter = 134217729.0; // 2^27 + 1
  double scaled = kSplitter * a;
  double hi = scaled - (scaled - a);
  return {hi, a - hi};
}

// a * b exactly (Dekker), when the product neither overflows nor underflows.
inline DoubleDouble twoProduct(double a, double b) {
  double product = a * b;
  DoubleDouble x = split(a), y = split(b);
  double error = ((x.hi * y.hi - product) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
  return {product, error};
}

// a * b for double-doubles, with a relative error below 2^-102.
inline DoubleDouble multiply(DoubleDouble a, DoubleDouble b) {
  DoubleDouble p = twoProduct(a.hi, b.hi);
  return fastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// Ziv's rounding test: true, with the result in `rounded`, when every real within `error` of
// hi + lo rounds to the same double. Since rounding is monotonic, it is enough that both ends
// round alike; `error` must exceed the true error by 2^-53 (|lo| + error), which absorbs the
// rounding of lo -+ error.
inline bool roundsAlike(double hi, double lo, double error, double& rounded) {
  double below = hi + (lo - error), above = hi + (lo + error);
  rounded = below;
  return below == above;
}

} // namespace geo::detail
