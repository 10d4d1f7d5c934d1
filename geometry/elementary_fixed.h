// Fixed-point arithmetic with 224 fraction bits (geo::detail::Fixed), for the accurate step of
// the elementary functions: integer operations only, so every platform computes the same bits,
// and precise enough (every operation errs by at most a few units of 2^-224) that rounding its
// results to a double is correct beyond the hardest known cases.
#pragma once

#include "elementary_formats.h"

namespace geo::detail {

inline bool isNegative(const Fixed& a) {
  return a.limb[0] >> 31;
}

Fixed add(const Fixed& a, const Fixed& b);
Fixed subtract(const Fixed& a, const Fixed& b);
Fixed negate(const Fixed& a);
// a * b, truncated; |a * b| must stay below 2^31.
Fixed multiply(const Fixed& a, const Fixed& b);
// a * n for a small integer n, truncated; |a * n| must stay below 2^31.
Fixed multiplySmall(const Fixed& a, uint32_t n);
// a * 2^-bits and a * 2^bits (bits >= 0); shifting left drops the integer part's top bits.
Fixed shiftRight(const Fixed& a, int bits);
Fixed shiftLeft(const Fixed& a, int bits);
// n / d for 1 <= d <= 2 and |n| <= 2.
Fixed divide(const Fixed& n, const Fixed& d);
// sqrt(u) for 0 < u <= 1.
Fixed squareRoot(const Fixed& u);
// c[0] + v c[1] + v^2 c[2] + ... + v^(count-1) c[count-1], by Horner's rule.
Fixed polynomial(const Fixed* c, int count, const Fixed& v);

// The finite double x, exactly when |x| < 2^31 and x is a multiple of 2^-224 (else truncated).
Fixed fixedFromDouble(double x);
// a rounded to the nearest double, ties to even (the result of 0 is +0).
double roundedToDouble(const Fixed& a);

} // namespace geo::detail
