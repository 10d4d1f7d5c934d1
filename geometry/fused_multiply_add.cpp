// a * b + c from integer arithmetic: the exact product of the two 53-bit significands (106
// bits, in two 64-bit words, since armhf has no 128-bit integer) and the addend are placed in a
// 128-bit window whose bit 125 holds the leading bit of the larger, then added or subtracted
// exactly and rounded once.
//
// Why one rounding is enough: the larger operand's lowest bit lands at bit 20 or above, so it
// always fits whole, and so does the smaller one unless its leading bit lies more than 20 (the
// product) or 73 (the addend) places lower. Only then do bits fall off the window's bottom, and
// they are kept as one sticky bit in bit 0. The sum or difference then has its leading bit at
// 124 or above, so the last bit of the result lies at bit 72 or above and every point where
// rounding changes (results and midpoints) is an even integer of the window: the true sum and
// the one with the sticky bit lie strictly between the same two such points and round alike.
// Otherwise the window holds the exact sum, below 2^127, and rounding it is the only rounding.
#include "fused_multiply_add.h"

namespace geo {

namespace {

constexpr uint64_t kSign = 1ull << 63;
constexpr uint64_t kInfinity = 0x7ffull << 52;
constexpr uint64_t kQuiet = 1ull << 51;
constexpr uint64_t kDefaultNaN = kInfinity | kQuiet;
constexpr uint64_t kFraction = (1ull << 52) - 1;
constexpr int kWindowTop = 125; // the larger operand's leading bit

uint64_t bitsOf(double x) {
  return __builtin_bit_cast(uint64_t, x);
}
double fromBits(uint64_t bits) {
  return __builtin_bit_cast(double, bits);
}
bool isNaN(uint64_t bits) {
  return (bits & ~kSign) > kInfinity;
}
bool isSignalling(uint64_t bits) {
  return isNaN(bits) && !(bits & kQuiet);
}
bool isInfinite(uint64_t bits) {
  return (bits & ~kSign) == kInfinity;
}
bool isZero(uint64_t bits) {
  return (bits & ~kSign) == 0;
}

// An unsigned 128-bit integer.
struct Wide {
  uint64_t hi, lo;
};

Wide product(uint64_t x, uint64_t y) {
  const uint64_t x0 = x & 0xffffffffu, x1 = x >> 32, y0 = y & 0xffffffffu, y1 = y >> 32;
  const uint64_t low = x0 * y0, cross1 = x0 * y1, cross2 = x1 * y0, high = x1 * y1;
  const uint64_t middle = (low >> 32) + (cross1 & 0xffffffffu) + (cross2 & 0xffffffffu);
  return {high + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32),
          (middle << 32) | (low & 0xffffffffu)};
}

Wide add(Wide x, Wide y) {
  const uint64_t lo = x.lo + y.lo;
  return {x.hi + y.hi + (lo < x.lo), lo};
}

// x - y for x >= y.
Wide subtract(Wide x, Wide y) {
  return {x.hi - y.hi - (x.lo < y.lo), x.lo - y.lo};
}

bool less(Wide x, Wide y) {
  return x.hi < y.hi || (x.hi == y.hi && x.lo < y.lo);
}

bool isZero(Wide x) {
  return (x.hi | x.lo) == 0;
}

// The position of the leading bit of a nonzero x.
int topBit(Wide x) {
  return x.hi ? 127 - __builtin_clzll(x.hi) : 63 - __builtin_clzll(x.lo);
}

// For 0 <= n < 128.
Wide shiftLeft(Wide x, int n) {
  if (n == 0) return x;
  if (n >= 64) return {x.lo << (n - 64), 0};
  return {(x.hi << n) | (x.lo >> (64 - n)), x.lo << n};
}

// For 0 <= n < 128.
Wide shiftRight(Wide x, int n) {
  if (n == 0) return x;
  if (n >= 64) return {0, x.hi >> (n - 64)};
  return {x.hi >> n, (x.lo >> n) | (x.hi << (64 - n))};
}

// Whether any of bits 0 to n - 1 is set, for 0 <= n <= 128.
bool anyBelow(Wide x, int n) {
  if (n >= 128) return !isZero(x);
  const Wide mask = subtract(shiftLeft({0, 1}, n), {0, 1});
  return ((x.hi & mask.hi) | (x.lo & mask.lo)) != 0;
}

// x shifted right by any n >= 0, with the bits shifted out kept as one sticky bit in bit 0.
Wide shiftRightSticky(Wide x, int n) {
  const uint64_t sticky = anyBelow(x, n);
  Wide shifted = n >= 128 ? Wide{0, 0} : shiftRight(x, n);
  shifted.lo |= sticky;
  return shifted;
}

// A finite nonzero double as significand * 2^exponent, the significand in [2^52, 2^53).
struct Unpacked {
  uint64_t significand;
  int exponent;
};

Unpacked unpack(uint64_t bits) {
  const uint64_t fraction = bits & kFraction;
  const int field = static_cast<int>((bits >> 52) & 0x7ff);
  if (field != 0) return {fraction | (1ull << 52), field - 1075};
  const int shift = __builtin_clzll(fraction) - 11; // subnormal: normalise
  return {fraction << shift, -1074 - shift};
}

// x * 2^from in units of 2^to, the bits below them kept as a sticky bit; its leading bit must
// come out at most at bit 125.
Wide placed(Wide x, int from, int to) {
  const int shift = from - to;
  return shift >= 0 ? shiftLeft(x, shift) : shiftRightSticky(x, -shift);
}

// sign * r * 2^exponent, r nonzero, rounded to the nearest double (ties to even).
double rounded(uint64_t sign, Wide r, int exponent) {
  const int top = topBit(r), leading = exponent + top; // 2^leading <= |value| < 2^(leading + 1)
  if (leading > 1023) return fromBits(sign | kInfinity);
  // The result's last bit, as a bit of r: 53 bits below the leading one, or 2^-1074 if that
  // lies higher (a subnormal result).
  const bool normal = leading >= -1022;
  const int last = normal ? top - 52 : -1074 - exponent;
  uint64_t significand;
  if (last <= 0) {
    significand = shiftLeft(r, -last).lo; // exact
  } else if (last >= 128) {
    return fromBits(sign); // below half of 2^-1074
  } else {
    significand = shiftRight(r, last).lo;
    const bool half = (shiftRight(r, last - 1).lo & 1) != 0;
    if (half && (anyBelow(r, last - 1) || (significand & 1))) ++significand;
  }
  // The significand's leading bit adds one to the exponent field, and a carry out of rounding
  // (up to 2^53, or from the largest subnormal to 2^52) moves into it, up to infinity.
  if (!normal) return fromBits(sign | significand);
  return fromBits(sign | ((static_cast<uint64_t>(leading + 1022) << 52) + significand));
}

// The NaN the result is when an operand is one; see the header.
uint64_t nanResult(uint64_t a, uint64_t b, uint64_t c) {
  const uint64_t order[] = {c, a, b};
  for (uint64_t x : order)
    if (isSignalling(x)) return x | kQuiet;
  if ((isInfinite(a) && isZero(b)) || (isZero(a) && isInfinite(b))) return kDefaultNaN;
  for (uint64_t x : order)
    if (isNaN(x)) return x;
  return kDefaultNaN; // not reached: some operand is a NaN
}

} // namespace

double fusedMultiplyAdd(double a, double b, double c) {
  const uint64_t x = bitsOf(a), y = bitsOf(b), z = bitsOf(c);
  if (isNaN(x) || isNaN(y) || isNaN(z)) return fromBits(nanResult(x, y, z));
  const uint64_t productSign = (x ^ y) & kSign, addendSign = z & kSign;
  if (isInfinite(x) || isInfinite(y)) {
    if (isZero(x) || isZero(y)) return fromBits(kDefaultNaN);
    if (isInfinite(z) && addendSign != productSign) return fromBits(kDefaultNaN);
    return fromBits(productSign | kInfinity);
  }
  if (isInfinite(z)) return c;
  if (isZero(x) || isZero(y)) {
    if (!isZero(z)) return c;
    return fromBits(productSign & addendSign); // +0 unless both zeros are -0
  }

  const Unpacked p = unpack(x), q = unpack(y);
  const Wide significands = product(p.significand, q.significand); // in [2^104, 2^106)
  const int productExponent = p.exponent + q.exponent;
  if (isZero(z)) return rounded(productSign, significands, productExponent);

  const Unpacked s = unpack(z);
  const int productLeading = productExponent + topBit(significands),
            addendLeading = s.exponent + 52;
  const int window = (productLeading > addendLeading ? productLeading : addendLeading) - kWindowTop;
  const Wide m = placed(significands, productExponent, window);
  const Wide n = placed({0, s.significand}, s.exponent, window);
  if (productSign == addendSign) return rounded(productSign, add(m, n), window);
  if (less(m, n)) return rounded(addendSign, subtract(n, m), window);
  const Wide difference = subtract(m, n);
  if (isZero(difference)) return 0.0; // an exact zero sum is +0 when rounding to nearest
  return rounded(productSign, difference, window);
}

} // namespace geo
