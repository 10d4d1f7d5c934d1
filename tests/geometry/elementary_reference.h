// The reviewed table of MPFR's correctly rounded results (elementary_reference.inc, written by
// make_elementary_reference.cpp), which the builds without MPFR compare the functions with.
#pragma once

#include <cstdint>
#include <cstring>

#include "elementary_functions.h"

namespace elementary_testing {

struct ReferenceResult {
  Function f;
  uint64_t a, b, result; // the bits of the arguments (b: atan2's second) and of the result
};

inline constexpr ReferenceResult kReferenceResults[] = {
#include "elementary_reference.inc"
};

inline double fromBits(uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

} // namespace elementary_testing
