#include "elementary_fixed.h"

namespace geo::detail {

namespace {

constexpr int kLast = kFixedLimbs - 1;

uint64_t bitsOf(double x) {
  return __builtin_bit_cast(uint64_t, x);
}

Fixed fixedOne() {
  Fixed one = {};
  one.limb[0] = 1;
  return one;
}

// a * b for a, b >= 0. Each product of two limbs lands in two columns; the columns are summed
// in 64 bits (at most 18 halves of 32 bits each) and carried once at the end. Products below
// the guard column are dropped, which errs by less than 2^-250.
Fixed multiplyMagnitudes(const Fixed& a, const Fixed& b) {
  uint64_t column[kFixedLimbs + 1] = {};
  for (int i = 0; i < kFixedLimbs; ++i) {
    for (int j = 0; i + j <= kFixedLimbs && j < kFixedLimbs; ++j) {
      uint64_t product = static_cast<uint64_t>(a.limb[i]) * b.limb[j];
      column[i + j] += product & 0xffffffffu;
      if (i + j > 0) column[i + j - 1] += product >> 32;
    }
  }
  for (int k = kFixedLimbs; k > 0; --k) column[k - 1] += column[k] >> 32;
  Fixed r;
  for (int k = 0; k < kFixedLimbs; ++k) r.limb[k] = static_cast<uint32_t>(column[k]);
  return r;
}

Fixed magnitude(const Fixed& a) {
  return isNegative(a) ? negate(a) : a;
}

} // namespace

Fixed add(const Fixed& a, const Fixed& b) {
  Fixed r;
  uint64_t carry = 0;
  for (int k = kLast; k >= 0; --k) {
    uint64_t sum = static_cast<uint64_t>(a.limb[k]) + b.limb[k] + carry;
    r.limb[k] = static_cast<uint32_t>(sum);
    carry = sum >> 32;
  }
  return r;
}

Fixed negate(const Fixed& a) {
  Fixed r;
  uint64_t carry = 1;
  for (int k = kLast; k >= 0; --k) {
    uint64_t sum = static_cast<uint64_t>(~a.limb[k]) + carry;
    r.limb[k] = static_cast<uint32_t>(sum);
    carry = sum >> 32;
  }
  return r;
}

Fixed subtract(const Fixed& a, const Fixed& b) {
  return add(a, negate(b));
}

Fixed multiply(const Fixed& a, const Fixed& b) {
  Fixed r = multiplyMagnitudes(magnitude(a), magnitude(b));
  return isNegative(a) != isNegative(b) ? negate(r) : r;
}

Fixed multiplySmall(const Fixed& a, uint32_t n) {
  Fixed m = magnitude(a), r;
  uint64_t carry = 0;
  for (int k = kLast; k >= 0; --k) {
    uint64_t product = static_cast<uint64_t>(m.limb[k]) * n + carry;
    r.limb[k] = static_cast<uint32_t>(product);
    carry = product >> 32;
  }
  return isNegative(a) ? negate(r) : r;
}

Fixed shiftRight(const Fixed& a, int bits) {
  const uint32_t fill = isNegative(a) ? 0xffffffffu : 0;
  const int limbs = bits / 32, rest = bits % 32;
  auto source = [&](int k) { return k < 0 ? fill : a.limb[k]; };
  Fixed r;
  for (int k = 0; k < kFixedLimbs; ++k) {
    uint32_t high = source(k - limbs), higher = source(k - limbs - 1);
    r.limb[k] = rest ? (high >> rest) | (higher << (32 - rest)) : high;
  }
  return r;
}

Fixed shiftLeft(const Fixed& a, int bits) {
  const int limbs = bits / 32, rest = bits % 32;
  auto source = [&](int k) { return k > kLast ? 0u : a.limb[k]; };
  Fixed r;
  for (int k = 0; k < kFixedLimbs; ++k) {
    uint32_t low = source(k + limbs), lower = source(k + limbs + 1);
    r.limb[k] = rest ? (low << rest) | (lower >> (32 - rest)) : low;
  }
  return r;
}

// Newton's iteration g <- g + g (1 - d g) for 1/d doubles the correct bits from the 53 of the
// double quotient: three steps pass 224.
Fixed divide(const Fixed& n, const Fixed& d) {
  const Fixed one = fixedOne();
  Fixed g = fixedFromDouble(1.0 / roundedToDouble(d));
  for (int step = 0; step < 3; ++step) g = add(g, multiply(g, subtract(one, multiply(d, g))));
  return multiply(n, g);
}

// u is first scaled by 4^m into [1/4, 1); then Newton's iteration g <- g + g (1 - v g^2) / 2
// for 1/sqrt(v) from the double's 53 bits, and sqrt(v) = v g, halved m times.
Fixed squareRoot(const Fixed& u) {
  int m = 0;
  while (u.limb[0] == 0 && u.limb[1 + m / 16] >> (30 - 2 * (m % 16)) == 0) ++m;
  const Fixed v = shiftLeft(u, 2 * m), one = fixedOne();
  Fixed g = fixedFromDouble(1.0 / __builtin_sqrt(roundedToDouble(v)));
  for (int step = 0; step < 3; ++step) {
    Fixed residual = subtract(one, multiply(v, multiply(g, g)));
    g = add(g, shiftRight(multiply(g, residual), 1));
  }
  return shiftRight(multiply(v, g), m);
}

Fixed polynomial(const Fixed* c, int count, const Fixed& v) {
  Fixed p = c[count - 1];
  for (int i = count - 2; i >= 0; --i) p = add(c[i], multiply(v, p));
  return p;
}

Fixed fixedFromDouble(double x) {
  const uint64_t bits = bitsOf(x);
  const int field = static_cast<int>(bits >> 52 & 0x7ff);
  const uint64_t significand = (bits & 0xfffffffffffffu) | (field ? 1ull << 52 : 0);
  // x = significand * 2^exponent; limb k is floor(x 2^(32k)) mod 2^32.
  const int exponent = (field ? field : 1) - 1075;
  Fixed r;
  for (int k = 0; k < kFixedLimbs; ++k) {
    int shift = exponent + 32 * k;
    uint64_t part = shift >= 64 || shift <= -64 ? 0
                    : shift >= 0                ? significand << shift
                                                : significand >> -shift;
    r.limb[k] = static_cast<uint32_t>(part);
  }
  return bits >> 63 ? negate(r) : r;
}

double roundedToDouble(const Fixed& a) {
  const Fixed m = magnitude(a);
  int first = 0;
  while (first < kFixedLimbs && m.limb[first] == 0) ++first;
  if (first == kFixedLimbs) return 0;
  auto limb = [&](int k) { return k < kFixedLimbs ? m.limb[k] : 0u; };
  const uint64_t top = static_cast<uint64_t>(m.limb[first]) << 32 | limb(first + 1);
  const int lead = __builtin_clzll(top);
  // The 64 bits from the leading one on, and whether any bit below them is set.
  const uint64_t leading = top << lead | (lead ? limb(first + 2) >> (32 - lead) : 0);
  bool sticky = lead && (limb(first + 2) << lead) != 0;
  for (int k = first + 3; k < kFixedLimbs; ++k) sticky = sticky || m.limb[k];
  uint64_t significand = leading >> 11;
  const uint64_t rest = leading & 0x7ff;
  // The leading one weighs 2^(31 - 32 first - lead).
  int exponent = 31 - 32 * first - lead;
  if (rest > 0x400 || (rest == 0x400 && (sticky || (significand & 1)))) {
    if (++significand == 1ull << 53) significand >>= 1, ++exponent;
  }
  const uint64_t bits = static_cast<uint64_t>(exponent + 1023) << 52 |
                        (significand & 0xfffffffffffffu) | (isNegative(a) ? 1ull << 63 : 0);
  return __builtin_bit_cast(double, bits);
}

} // namespace geo::detail
