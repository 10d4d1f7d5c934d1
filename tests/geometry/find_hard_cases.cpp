// Looks for arguments whose result lies closest to a rounding boundary (the midpoint between two
// doubles), for the hard-case table of elementary_test.cpp: the first step declines exactly near
// such boundaries, so it sieves random arguments of each range and MPFR measures the few it
// declines. Prints the closest per function and range, with the distance in ulps.
//
//   find_hard_cases [arguments per range, default 10^8] [cases kept per range, default 4]
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "elementary_domains.h"
#include "elementary_ranges.h"

namespace {

using namespace elementary_testing;

// |f(a) - midpoint| / ulp, for the midpoint nearest to f(a).
double distanceToMidpoint(Function f, double a, double b) {
  mpfr_t x, y, r, scaled;
  mpfr_inits2(400, x, y, r, scaled, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(x, a, MPFR_RNDN);
  mpfr_set_d(y, b, MPFR_RNDN);
  switch (f) {
  case Function::Sin:
    mpfr_sin(r, x, MPFR_RNDN);
    break;
  case Function::Cos:
    mpfr_cos(r, x, MPFR_RNDN);
    break;
  case Function::Atan:
    mpfr_atan(r, x, MPFR_RNDN);
    break;
  case Function::Atan2:
    mpfr_atan2(r, x, y, MPFR_RNDN);
    break;
  case Function::Acos:
    mpfr_acos(r, x, MPFR_RNDN);
    break;
  }
  // r / ulp(r) - 1/2, modulo 1, folded to [0, 1/2]: 0 at a midpoint.
  mpfr_abs(r, r, MPFR_RNDN);
  mpfr_mul_2si(scaled, r, 52 - mpfr_get_exp(r) + 1, MPFR_RNDN);
  mpfr_sub_d(scaled, scaled, 0.5, MPFR_RNDN);
  mpfr_frac(scaled, scaled, MPFR_RNDN);
  double fraction = mpfr_get_d(scaled, MPFR_RNDN);
  mpfr_clears(x, y, r, scaled, static_cast<mpfr_ptr>(nullptr));
  return std::min(fraction, 1 - fraction);
}

} // namespace

const char* const kEnumerators[] = {"Sin", "Cos", "Atan", "Atan2", "Acos"};

int main(int argc, char** argv) {
  const long perRange = argc > 1 ? std::atol(argv[1]) : 100000000;
  const size_t kept = argc > 2 ? std::atol(argv[2]) : 4;
  struct Case {
    double distance, a, b;
  };
  for (Function f : kFunctions) {
    for (int range = 0; range < kRanges; ++range) {
      Arguments g(0x4a5d0000u + 16 * static_cast<uint64_t>(f) + range);
      std::vector<Case> closest;
      for (long i = 0; i < perRange; ++i) {
        double a, b, result;
        nextArgument(f, range, g, a, b);
        if (!stepsApply(f, a, b) || firstStep(f, a, b, result)) continue;
        closest.push_back({distanceToMidpoint(f, a, b), a, b});
        std::sort(closest.begin(), closest.end(),
                  [](const Case& x, const Case& y) { return x.distance < y.distance; });
        if (closest.size() > kept) closest.pop_back();
      }
      for (const Case& c : closest)
        std::printf("    {Function::%s, %a, %a}, // 2^%.1f ulp from a midpoint (%s)\n", nameOf(f),
                    c.a, c.b, std::log2(c.distance), rangeName(f, range));
    }
  }
}
