/*
 * Computes the reference results with MPFR at 53 bits, rounded to nearest, and formats a mismatch
 * for failure messages. The exponent range is set once, on the first call, before any reference
 * result is computed.
 */
#include "elementary_oracle.h"

#include <mpfr.h>

#include <cstdio>

namespace elementary_testing {

namespace {

// Doubles' exponent range, so that mpfr_subnormalize rounds as a double does.
struct DoubleRange {
  // With emin -1073 the smallest value MPFR keeps is 0.5 * 2^-1073 = 2^-1074, the smallest
  // subnormal; emax 1024 lets values reach just below 2^1024.
  DoubleRange() {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
  }
};

} // namespace

double correctlyRounded(Function f, double a, double b) {
  // A static local, so the exponent range is set on the first call, before any MPFR result here is
  // rounded.
  static DoubleRange range;
  mpfr_t x, y, r;
  mpfr_inits2(53, x, y, r, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(x, a, MPFR_RNDN);
  mpfr_set_d(y, b, MPFR_RNDN);
  int inexact = 0;
  switch (f) {
  case Function::Sin:
    inexact = mpfr_sin(r, x, MPFR_RNDN);
    break;
  case Function::Cos:
    inexact = mpfr_cos(r, x, MPFR_RNDN);
    break;
  case Function::Atan:
    inexact = mpfr_atan(r, x, MPFR_RNDN);
    break;
  case Function::Atan2:
    inexact = mpfr_atan2(r, x, y, MPFR_RNDN);
    break;
  case Function::Acos:
    inexact = mpfr_acos(r, x, MPFR_RNDN);
    break;
  }
  // The ternary value from the function lets the result be rounded again to the subnormal grid
  // without a second rounding error.
  mpfr_subnormalize(r, inexact, MPFR_RNDN);
  const double result = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clears(x, y, r, static_cast<mpfr_ptr>(nullptr));
  return result;
}

std::string describe(Function f, double a, double b, double got, double expected) {
  char text[160];
  if (f == Function::Atan2)
    std::snprintf(text, sizeof text, "atan2(%a, %a) = %a, correctly rounded %a", a, b, got,
                  expected);
  else
    std::snprintf(text, sizeof text, "%s(%a) = %a, correctly rounded %a", nameOf(f), a, got,
                  expected);
  return text;
}

} // namespace elementary_testing
