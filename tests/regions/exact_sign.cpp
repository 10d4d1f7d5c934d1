#include "exact_sign.h"

#include <cmath>

namespace regions::checks {

namespace {

constexpr double kEpsilon = 0x1p-53; // half a unit in the last place of 1

// a + b = s + e exactly (Knuth).
void twoSum(double a, double b, double& s, double& e) {
  s = a + b;
  const double bv = s - a, av = s - bv;
  e = (a - av) + (b - bv);
}

// a = high + low, each with at most 26 significant bits (Dekker), so that their products are
// exact: no fused multiply-add needed, the same bits on every platform. Sound only as written,
// each operation rounded: the build never contracts them (-ffp-contract=off).
void split(double a, double& high, double& low) {
  const double c = 0x1p27 + 1;
  const double big = c * a;
  high = big - (big - a);
  low = a - high;
}

// a × b = p + e exactly.
void twoProduct(double a, double b, double& p, double& e) {
  p = a * b;
  double ah, al, bh, bl;
  split(a, ah, al);
  split(b, bh, bl);
  e = al * bl - (((p - ah * bh) - al * bh) - ah * bl);
}

} // namespace

void Expansion::add(double a) {
  // Shewchuk's growing of an expansion, dropping the zeros; in place, each part written no
  // later than it was read.
  double q = a;
  size_t kept = 0;
  for (size_t i = 0; i < parts_.size(); ++i) {
    double s, e;
    twoSum(q, parts_[i], s, e);
    if (e != 0) parts_[kept++] = e;
    q = s;
  }
  parts_.resize(kept);
  if (q != 0) parts_.push_back(q);
}

void Expansion::addProduct(double a, double b) {
  double p, e;
  twoProduct(a, b, p, e);
  add(e);
  add(p);
}

void Expansion::add(const Expansion& other) {
  for (double part : other.parts_) add(part);
}

namespace {

Expansion orientation(geo::Point a, geo::Point b, geo::Point c) {
  // a.x (b.y − c.y) + b.x (c.y − a.y) + c.x (a.y − b.y), each product exact.
  Expansion sum;
  sum.addProduct(a.x, b.y);
  sum.addProduct(-a.x, c.y);
  sum.addProduct(b.x, c.y);
  sum.addProduct(-b.x, a.y);
  sum.addProduct(c.x, a.y);
  sum.addProduct(-c.x, b.y);
  return sum;
}

} // namespace

int orientationSign(geo::Point a, geo::Point b, geo::Point c) {
  // In doubles first, trusted beyond Shewchuk's bound on their error.
  const double left = (b.x - a.x) * (c.y - a.y), right = (b.y - a.y) * (c.x - a.x);
  const double det = left - right;
  const double bound = (3 + 16 * kEpsilon) * kEpsilon * (std::abs(left) + std::abs(right));
  if (det > bound) return 1;
  if (-det > bound) return -1;
  return orientation(a, b, c).sign();
}

int orientationSign(geo::Point a, geo::Point b, const Midpoint& m) {
  if (m.p.x == m.q.x && m.p.y == m.q.y) return orientationSign(a, b, m.p);
  Expansion sum = orientation(a, b, m.p);
  sum.add(orientation(a, b, m.q));
  return sum.sign();
}

namespace {

// The sign of (p + q) / 2 − c.
int compareMidway(double p, double q, double c) {
  if (p == q) return (p > c) - (p < c);
  Expansion sum(p);
  sum.add(q);
  sum.add(-2 * c);
  return sum.sign();
}

} // namespace

int compareX(const Midpoint& m, double c) {
  return compareMidway(m.p.x, m.q.x, c);
}

int compareY(const Midpoint& m, double c) {
  return compareMidway(m.p.y, m.q.y, c);
}

} // namespace regions::checks
