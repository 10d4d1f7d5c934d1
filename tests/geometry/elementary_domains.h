// Where each function's two steps (geometry/elementary_steps.h) take arguments, and the steps by
// function, for the tests that call them apart.
#pragma once

#include <cmath>

#include "elementary_functions.h"
#include "geometry/elementary_steps.h"

namespace elementary_testing {

inline bool stepsApply(Function f, double a, double b) {
  const double ax = std::fabs(a);
  switch (f) {
  case Function::Sin:
  case Function::Cos:
    return std::isfinite(a) && ax >= 0x1p-27;
  case Function::Atan:
    return ax >= 0x1p-27 && ax <= 0x1p61;
  case Function::Atan2: // the quotient's exponent, away from both ends by a margin
    return std::isfinite(a) && std::isfinite(b) && a != 0 && b != 0 &&
           std::abs(std::ilogb(a) - std::ilogb(b)) < 59;
  case Function::Acos:
    return ax >= 0x1p-55 && ax < 1;
  }
  return false;
}

inline bool firstStep(Function f, double a, double b, double& result) {
  switch (f) {
  case Function::Sin:
    return geo::detail::firstStepSin(a, result);
  case Function::Cos:
    return geo::detail::firstStepCos(a, result);
  case Function::Atan:
    return geo::detail::firstStepAtan(a, result);
  case Function::Atan2:
    return geo::detail::firstStepAtan2(a, b, result);
  case Function::Acos:
    return geo::detail::firstStepAcos(a, result);
  }
  return false;
}

inline double accurateStep(Function f, double a, double b) {
  switch (f) {
  case Function::Sin:
    return geo::detail::accurateSin(a);
  case Function::Cos:
    return geo::detail::accurateCos(a);
  case Function::Atan:
    return geo::detail::accurateAtan(a);
  case Function::Atan2:
    return geo::detail::accurateAtan2(a, b);
  case Function::Acos:
    return geo::detail::accurateAcos(a);
  }
  return 0;
}

} // namespace elementary_testing
