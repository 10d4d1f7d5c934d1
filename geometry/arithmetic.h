// How sums of products are evaluated: each product rounded before the additions, or fused into
// one multiply-add with a single rounding (multiplyAdd, the same bits on every target). The
// deliverable's profile picks one at compile time; the compiler never fuses on its own (every
// build passes -ffp-contract=off).
#pragma once

#include "fused_multiply_add.h"
#include "types.h"

namespace geo {

enum class Arithmetic { Rounded, Fused };

// a * a + b * b
template <Arithmetic A> double sumOfSquares(double a, double b) {
  if constexpr (A == Arithmetic::Fused)
    return multiplyAdd(a, a, b * b);
  else
    return a * a + b * b;
}

// x * x + y * y + z * z: x and y first, then z.
template <Arithmetic A> double sumOfSquares(double x, double y, double z) {
  if constexpr (A == Arithmetic::Fused)
    return multiplyAdd(z, z, multiplyAdd(x, x, y * y));
  else
    return (x * x + y * y) + z * z;
}

} // namespace geo
