// What the tests of the correctly rounded elementary functions compare with: MPFR's correctly
// rounded results, in the exponent range of doubles (subnormals included).
#pragma once

#include <string>

#include "elementary_functions.h"

namespace elementary_testing {

// f(a), or atan2(a, b), rounded to nearest by MPFR.
double correctlyRounded(Function f, double a, double b = 0);

// "atan2(a, b) = got, correctly rounded expected", in hexadecimal.
std::string describe(Function f, double a, double b, double got, double expected);

} // namespace elementary_testing
