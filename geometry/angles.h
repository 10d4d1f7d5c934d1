// Angles: the planar classes, lines and polygons take degrees and turn them into radians with π
// rounded to single precision; the vector class gives degrees from radians with the double π.
#pragma once

#include "elementary.h"
#include "types.h"

namespace geo {

// π rounded to single precision and widened: 3.1415927410125732, not 3.141592653589793.
constexpr double kSinglePrecisionPi = 3.1415927410125732;
constexpr double kPi = 3.141592653589793;

inline double radiansFromDegrees(double degrees) {
  return (degrees * kSinglePrecisionPi) / 180.0;
}

inline double degreesFromRadians(double radians) {
  return (radians * 180.0) / kPi;
}

// The cosine and sine of one angle, for turning many points by it.
struct Turn {
  double cos, sin;
};

inline Turn turnOfDegrees(double degrees) {
  Turn t;
  geo::sincos(radiansFromDegrees(degrees), t.sin, t.cos);
  return t;
}

// `p` turned about `centre`, from the positive x axis towards the positive y axis.
inline Point turned(Point p, Turn t, Point centre) {
  const double dx = p.x - centre.x, dy = p.y - centre.y;
  return {centre.x + (dx * t.cos - dy * t.sin), centre.y + (dx * t.sin + dy * t.cos)};
}

} // namespace geo
