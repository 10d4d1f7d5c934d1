// Exact signs of sums of products of doubles, for the tests' own checks of the region engine's
// results: doubles computed apart from the engine, as expansions (a sum of doubles, each
// holding bits the others do not) that no rounding ever touches. Sound while no product
// overflows or underflows: coordinates between about 2^-480 and 2^480 in magnitude.
#pragma once

#include <vector>

#include "geometry/types.h"

namespace regions::checks {

// A number held exactly as the sum of its components, smallest first.
class Expansion {
public:
  Expansion() = default;
  explicit Expansion(double a) {
    if (a != 0) parts_.push_back(a);
  }

  void add(double a);
  void addProduct(double a, double b);
  void add(const Expansion& e);
  int sign() const { return parts_.empty() ? 0 : (parts_.back() > 0 ? 1 : -1); }
  // Whose sum it is, exactly.
  const std::vector<double>& parts() const { return parts_; }

private:
  std::vector<double> parts_;
};

// The sign of (b − a) × (c − a), twice the signed area of triangle abc: positive when a, b, c
// turn counter-clockwise with y up, which is clockwise on a y-down screen.
int orientationSign(geo::Point a, geo::Point b, geo::Point c);

// A point halfway between two corners (the same corner twice for a corner itself): what the
// checks ask about besides corners, exact without dividing.
struct Midpoint {
  geo::Point p, q;
};
int orientationSign(geo::Point a, geo::Point b, const Midpoint& m);
// The sign of m.x − c (of m.y − c): 2m.x = p.x + q.x compared with 2c.
int compareX(const Midpoint& m, double c);
int compareY(const Midpoint& m, double c);

} // namespace regions::checks
