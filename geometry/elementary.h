// The elementary functions the geometry takes: sine, cosine, arc tangent and arc cosine of
// doubles. Every class reaches them only here.
#pragma once

#include "types.h"

namespace geo {

inline double sin(double x) {
  return plat::sin(x);
}
inline double cos(double x) {
  return plat::cos(x);
}
inline double atan(double x) {
  return plat::atan(x);
}
inline double acos(double x) {
  return plat::acos(x);
}

} // namespace geo
