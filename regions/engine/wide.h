// Exact signed integers of 256 bits, for the engine's predicates on grid coordinates (products of
// up to three coordinates' differences). Two's complement in four 64-bit limbs; every operation
// wraps as unsigned arithmetic does, and the engine keeps its values far inside the range. The
// 64 × 64-bit products are taken in 128 bits where the compiler has them and in 32-bit halves
// elsewhere (ARM 32-bit): the same bits either way.
#pragma once

#include <cstdint>

namespace regions::engine {

struct Wide {
  uint64_t limb[4]; // least significant first

  static Wide of(int64_t v) {
    const uint64_t fill = v < 0 ? ~uint64_t{0} : 0;
    return {{static_cast<uint64_t>(v), fill, fill, fill}};
  }
  bool negative() const { return (limb[3] >> 63) != 0; }
  bool zero() const { return (limb[0] | limb[1] | limb[2] | limb[3]) == 0; }
  int sign() const { return negative() ? -1 : zero() ? 0 : 1; }
};

inline Wide operator+(const Wide& a, const Wide& b) {
  Wide r;
  uint64_t carry = 0;
  for (int i = 0; i < 4; ++i) {
    const uint64_t s = a.limb[i] + b.limb[i];
    const uint64_t t = s + carry;
    carry = (s < a.limb[i]) | (t < s);
    r.limb[i] = t;
  }
  return r;
}

inline Wide operator-(const Wide& a) {
  Wide r;
  uint64_t carry = 1;
  for (int i = 0; i < 4; ++i) {
    r.limb[i] = ~a.limb[i] + carry;
    carry = carry && r.limb[i] == 0;
  }
  return r;
}

inline Wide operator-(const Wide& a, const Wide& b) {
  return a + -b;
}

// The full 128-bit product of two 64-bit limbs, as (high, low).
inline void multiplyLimbs(uint64_t a, uint64_t b, uint64_t& high, uint64_t& low) {
#ifdef __SIZEOF_INT128__
  const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
  high = static_cast<uint64_t>(p >> 64);
  low = static_cast<uint64_t>(p);
#else
  const uint64_t a0 = a & 0xffffffffu, a1 = a >> 32, b0 = b & 0xffffffffu, b1 = b >> 32;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const uint64_t middle = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
  low = (middle << 32) | (p00 & 0xffffffffu);
  high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
#endif
}

// The product modulo 2^256, which is the signed product while it fits.
inline Wide operator*(const Wide& a, const Wide& b) {
  Wide r{{0, 0, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    uint64_t carry = 0;
    for (int j = 0; i + j < 4; ++j) {
      uint64_t high, low;
      multiplyLimbs(a.limb[i], b.limb[j], high, low);
      const uint64_t s = r.limb[i + j] + low;
      high += s < r.limb[i + j];
      const uint64_t t = s + carry;
      high += t < s;
      r.limb[i + j] = t;
      carry = high;
    }
  }
  return r;
}

inline int compare(const Wide& a, const Wide& b) {
  return (a - b).sign();
}

// The product of two 64-bit integers whose magnitudes stay below 2^63.
inline Wide product(int64_t a, int64_t b) {
  return Wide::of(a) * Wide::of(b);
}

// A limb as the nearest double, from signed conversions alone: its top 53 bits and its low 11
// are each exact, and their sum rounds once. (An unsigned 64-bit conversion takes an x87
// addition on 32-bit x86, where every double operation must be SSE2's.)
inline double limbValue(uint64_t limb) {
  return static_cast<double>(static_cast<int64_t>(limb >> 11)) * 0x1p11 +
         static_cast<double>(static_cast<int32_t>(limb & 0x7ff));
}

// The nearest double, give or take a few units in its last place: enough to estimate a quotient.
inline double approximate(const Wide& v) {
  const Wide m = v.negative() ? -v : v;
  double d = 0;
  for (int i = 3; i >= 0; --i) d = d * 0x1p64 + limbValue(m.limb[i]);
  return v.negative() ? -d : d;
}

} // namespace regions::engine
