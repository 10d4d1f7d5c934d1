// The ranges the random tests draw from, per function: where the classes call them (angles of a
// few turns, arguments of atan and atan2 of moderate size, acos on [-1, 1]), much larger ones,
// and any bit pattern.
#pragma once

#include "elementary_arguments.h"
#include "elementary_functions.h"

namespace elementary_testing {

constexpr int kRanges = 3;

inline const char* rangeName(Function f, int range) {
  static const char* const trig[] = {"[-2pi, 2pi]", "[-1e6, 1e6]", "any double"};
  static const char* const pairs[] = {"[-1, 1]^2", "[-1e6, 1e6]^2", "any doubles"};
  static const char* const acos[] = {"[-1, 1]", "1 - 2^-k u, k < 60", "any double in [-1, 1]"};
  return (f == Function::Atan2 ? pairs : f == Function::Acos ? acos : trig)[range];
}

// The next argument of the range: a, and b for atan2.
inline void nextArgument(Function f, int range, Arguments& g, double& a, double& b) {
  constexpr double kTwoPi = 6.283185307179586;
  b = 0;
  if (f == Function::Acos) {
    if (range == 0) a = g.uniform(-1, 1);
    if (range == 1) {
      const int k = static_cast<int>(g.bits() % 60);
      a = (1 - g.uniform(0, 1) * (1.0 / (1ull << k) / 2)) * (g.bits() & 1 ? -1 : 1);
    }
    if (range == 2) { // a random sign and significand, an exponent field from 0 to 1022
      const uint64_t bits = g.bits();
      const uint64_t field = (bits >> 52 & 0x7ff) % 1023;
      const uint64_t pattern = (bits & 0x800fffffffffffffu) | field << 52;
      std::memcpy(&a, &pattern, sizeof a);
    }
    return;
  }
  const bool pair = f == Function::Atan2;
  if (range == 2) {
    a = g.anyDouble();
    if (pair) b = g.anyDouble();
    return;
  }
  const double limit = range == 0 ? (pair ? 1 : kTwoPi) : 1e6;
  a = g.uniform(-limit, limit);
  if (pair) b = g.uniform(-limit, limit);
}

} // namespace elementary_testing
