// Reproducible arguments for the elementary functions' tests: the same doubles on every platform
// (splitmix64 and explicit scaling, no library distribution), so that results can be compared
// across platforms by a checksum.
#pragma once

#include <cstdint>
#include <cstring>

namespace elementary_testing {

class Arguments {
public:
  explicit Arguments(uint64_t seed) : state_(seed) {}

  uint64_t bits() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  // Uniform in [lo, hi), on the grid of 2^-53 (hi - lo).
  double uniform(double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(bits() >> 11) * 0x1p-53);
  }
  // Any double, NaN and infinities included, from random bits.
  double anyDouble() {
    uint64_t b = bits();
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
  }

private:
  uint64_t state_;
};

} // namespace elementary_testing
