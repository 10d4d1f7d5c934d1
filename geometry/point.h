// Points and sizes: sums, differences, distance, comparison and clamping.
#pragma once

#include "types.h"

namespace geo {

inline Point add(Point a, Point b) {
  return {a.x + b.x, a.y + b.y};
}
inline Point subtract(Point a, Point b) {
  return {a.x - b.x, a.y - b.y};
}
// Each sign flips: 0 becomes -0.
inline Point negate(Point a) {
  return {-a.x, -a.y};
}
inline Size add(Size a, Size b) {
  return {a.Width + b.Width, a.Height + b.Height};
}
inline Size subtract(Size a, Size b) {
  return {a.Width - b.Width, a.Height - b.Height};
}
inline Size negate(Size a) {
  return {-a.Width, -a.Height};
}

inline double distance(Point a, Point b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return plat::sqrt(dx * dx + dy * dy);
}

// IEEE comparison: -0 equals 0 and NaN equals nothing.
inline bool equal(Point a, Point b) {
  return a.x == b.x && a.y == b.y;
}

// The minimum is tested first and wins, also when it is above the maximum; a NaN value or bound
// fails its test, so NaN stays NaN.
inline double clamp(double value, double minimum, double maximum) {
  if (value < minimum) return minimum;
  if (value > maximum) return maximum;
  return value;
}
inline Point clamp(Point p, double minimum, double maximum) {
  return {clamp(p.x, minimum, maximum), clamp(p.y, minimum, maximum)};
}

} // namespace geo
