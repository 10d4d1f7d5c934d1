// The two steps behind geo::sin, cos, atan, atan2 and acos (geometry/elementary.h), for
// arguments past each function's special cases (finite, not tiny). The tests call them apart:
// the accurate step runs for too few arguments to be checked through the functions alone, and
// how often the first step declines is worth knowing.
#pragma once

namespace geo::detail {

// The first step: true, with the correctly rounded result, when its error bound leaves no doubt
// about the rounding. Sine and cosine for finite |x| >= 2^-27.
bool firstStepSin(double x, double& result);
bool firstStepCos(double x, double& result);
// Arc tangent for 2^-27 <= |x| <= 2^61; atan2 for finite nonzero y and x whose quotient lies
// between 2^-61 and 2^61; arc cosine for 2^-55 <= |x| < 1.
bool firstStepAtan(double x, double& result);
bool firstStepAtan2(double y, double x, double& result);
bool firstStepAcos(double x, double& result);

// The accurate step, in 224-bit fixed point: always the correctly rounded result.
double accurateSin(double x);
double accurateCos(double x);
double accurateAtan(double x);
double accurateAtan2(double y, double x);
double accurateAcos(double x);

} // namespace geo::detail
