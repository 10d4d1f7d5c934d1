// Three-dimensional vectors. The measures take the arithmetic of their sums of products as a
// template argument (arithmetic.h).
#pragma once

#include "angles.h"
#include "arithmetic.h"
#include "point.h"

namespace geo {

inline Vector3 add(Vector3 a, Vector3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 subtract(Vector3 a, Vector3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
// Component by component.
inline Vector3 multiply(Vector3 a, Vector3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline Vector3 divide(Vector3 a, Vector3 b) {
  return {a.x / b.x, a.y / b.y, a.z / b.z};
}
inline Vector3 scaled(Vector3 a, double factor) {
  return {a.x * factor, a.y * factor, a.z * factor};
}
inline Vector3 negate(Vector3 a) {
  return {-a.x, -a.y, -a.z};
}
inline Vector3 absolute(Vector3 a) {
  return {plat::fabs(a.x), plat::fabs(a.y), plat::fabs(a.z)};
}
inline Vector3 clamp(Vector3 a, double minimum, double maximum) {
  return {clamp(a.x, minimum, maximum), clamp(a.y, minimum, maximum), clamp(a.z, minimum, maximum)};
}
inline bool equal(Vector3 a, Vector3 b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

// s · r: the fused form adds s.x r.x to the rounded s.y r.y, then s.z r.z.
template <Arithmetic A> double dot(Vector3 s, Vector3 r) {
  if constexpr (A == Arithmetic::Fused)
    return multiplyAdd(r.z, s.z, multiplyAdd(r.x, s.x, r.y * s.y));
  else
    return (s.x * r.x + s.y * r.y) + s.z * r.z;
}

template <Arithmetic A> double length(Vector3 v) {
  return plat::sqrt(sumOfSquares<A>(v.x, v.y, v.z));
}

template <Arithmetic A> double distance(Vector3 a, Vector3 b) {
  return plat::sqrt(sumOfSquares<A>(a.x - b.x, a.y - b.y, a.z - b.z));
}

// Multiplication by the reciprocal of the length, not division by it.
template <Arithmetic A> Vector3 normalized(Vector3 v) {
  return scaled(v, 1.0 / length<A>(v));
}

// In radians. Not clamped to [-1, 1]: rounding can take the quotient outside and give NaN.
template <Arithmetic A> double angle(Vector3 s, Vector3 r) {
  return geo::acos(dot<A>(s, r) / (length<A>(s) * length<A>(r)));
}

// The angles, in degrees, of the vector above the plane of the other two axes: pitch from x,
// yaw from z and roll from y.
template <Arithmetic A> double pitch(Vector3 v) {
  return degreesFromRadians(geo::atan(v.x / plat::sqrt(sumOfSquares<A>(v.y, v.z))));
}
template <Arithmetic A> double yaw(Vector3 v) {
  return degreesFromRadians(geo::atan(v.z / plat::sqrt(sumOfSquares<A>(v.x, v.y))));
}
template <Arithmetic A> double roll(Vector3 v) {
  return degreesFromRadians(geo::atan(v.y / plat::sqrt(sumOfSquares<A>(v.x, v.z))));
}

// Components closer than this compare equal.
constexpr double kCompareTolerance = 0.000001;

// -1, 0 or 1: the first component, in x, y, z order, that differs by more than the tolerance
// decides. A NaN difference fails every test, so a comparison that nothing decides gives 1.
inline int compare(Vector3 s, Vector3 r) {
  const double dx = plat::fabs(s.x - r.x), dy = plat::fabs(s.y - r.y), dz = plat::fabs(s.z - r.z);
  if (dx <= kCompareTolerance && dy <= kCompareTolerance && dz <= kCompareTolerance) return 0;
  if (dx > kCompareTolerance) return s.x < r.x ? -1 : 1;
  if (dy > kCompareTolerance) return s.y < r.y ? -1 : 1;
  return s.z < r.z && dz > kCompareTolerance ? -1 : 1;
}

} // namespace geo
