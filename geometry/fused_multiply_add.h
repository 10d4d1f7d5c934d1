// a * b + c with a single rounding (to nearest, ties to even), the same bits on every platform:
// the instruction where the target has one, and otherwise this core's own integer version, so
// that no library imports fma from a C library (x86-64's baseline has no fused instruction, and
// a C library's fma is not ours to vouch for).
#pragma once

#include "../bridge/platform.h"

namespace geo {

// Correctly rounded for every input, from integer arithmetic alone. Signed zeros, infinities and
// overflow follow IEEE 754. A NaN result is quiet and picked as arm64's instruction picks it, so
// that its bits match the fused instruction of the Apple devices: the first signalling NaN of c,
// a, b, quieted; then the default NaN 0x7ff8000000000000 if a * b is infinity times zero; then
// the first quiet NaN of c, a, b. An invalid sum (infinity minus infinity) also gives the
// default NaN.
double fusedMultiplyAdd(double a, double b, double c);

// What the fused sums of products call: the same bits either way, both being correctly rounded.
inline double multiplyAdd(double a, double b, double c) {
#if defined(__FMA__) || defined(__aarch64__) || defined(__ARM_FEATURE_FMA)
  return __builtin_fma(a, b, c);
#else
  return fusedMultiplyAdd(a, b, c);
#endif
}

} // namespace geo
