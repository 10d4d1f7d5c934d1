// The functions under test, named for the tests of the correctly rounded elementary functions.
#pragma once

#include <cstdint>
#include <cstring>

namespace elementary_testing {

enum class Function { Sin, Cos, Atan, Atan2, Acos };
constexpr Function kFunctions[] = {Function::Sin, Function::Cos, Function::Atan, Function::Atan2,
                                   Function::Acos};

const char* nameOf(Function f);
// f(a), or atan2(a, b), through geo:: (sin and cos as geo::sincos gives them every other call).
double underTest(Function f, double a, double b = 0);

inline uint64_t bitsOf(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// Equal to the bit, or both NaN.
inline bool sameResult(double a, double b) {
  return bitsOf(a) == bitsOf(b) || (a != a && b != b);
}

} // namespace elementary_testing
