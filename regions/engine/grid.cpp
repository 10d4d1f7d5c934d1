#include "grid.h"

namespace regions::engine {

namespace {

constexpr int kMinimumExponent = -1074; // the subnormals' step

uint64_t bitsOf(double v) {
  uint64_t bits;
  __builtin_memcpy(&bits, &v, sizeof bits);
  return bits;
}

// 2^e for e in [-1022, 1023].
double powerOfTwo(int e) {
  const uint64_t bits = static_cast<uint64_t>(e + 1023) << 52;
  double v;
  __builtin_memcpy(&v, &bits, sizeof v);
  return v;
}

// v · 2^e, exact unless it falls below the normal doubles, in two steps so that no factor
// overflows.
double scaled(double v, int e) {
  const int half = e / 2;
  return v * powerOfTwo(half) * powerOfTwo(e - half);
}

// The exponent of the largest power of two not above v (positive and finite).
int binaryExponent(double v) {
  const int biased = static_cast<int>((bitsOf(v) >> 52) & 0x7ff);
  if (biased != 0) return biased - 1023;
  return binaryExponent(v * 0x1p64) - 64;
}

int stepExponent(double reach) {
  if (!(reach > 0)) return 0;
  const int e = binaryExponent(reach) - 52;
  return e < kMinimumExponent ? kMinimumExponent : e;
}

// v to the nearest integer, halves upward (|v| below 2^62).
int64_t roundHalfUp(double v) {
  const int64_t whole = static_cast<int64_t>(v); // toward zero, exactly
  const double fraction = v - static_cast<double>(whole);
  if (fraction >= 0.5) return whole + 1;
  if (fraction < -0.5) return whole - 1;
  return whole;
}

} // namespace

Grid Grid::forReach(double maxX, double maxY) {
  return {stepExponent(maxX), stepExponent(maxY)};
}

GridPoint Grid::toGrid(geo::Point p) const {
  return {roundHalfUp(scaled(p.x, -exponentX)), roundHalfUp(scaled(p.y, -exponentY))};
}

geo::Point Grid::toPlane(GridPoint p) const {
  return {scaled(static_cast<double>(p.x), exponentX), scaled(static_cast<double>(p.y), exponentY)};
}

} // namespace regions::engine
