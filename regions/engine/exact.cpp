#include "exact.h"

#include "wide.h"

namespace regions::engine {

namespace {

#ifndef __SIZEOF_INT128__
// floor(n / d) for d > 0, where the quotient fits in 64 bits: estimated in doubles, then put
// right with the exact remainder.
int64_t floorDivide(const Wide& n, const Wide& d) {
  int64_t q = static_cast<int64_t>(approximate(n) / approximate(d));
  Wide r = n - Wide::of(q) * d;
  q += static_cast<int64_t>(approximate(r) / approximate(d));
  r = n - Wide::of(q) * d;
  while (r.negative()) {
    --q;
    r = r + d;
  }
  while (compare(r, d) >= 0) {
    ++q;
    r = r - d;
  }
  return q;
}
#endif

// a + b = sum + error exactly (Knuth's two-sum).
void twoSum(double a, double b, double& sum, double& error) {
  sum = a + b;
  const double bVirtual = sum - a, aVirtual = sum - bVirtual;
  error = (a - aVirtual) + (b - bVirtual);
}

// a = high + low, each of at most 26 significant bits (Dekker), so that their products are
// exact without a fused multiply-add: the same bits on every platform (-ffp-contract=off).
void split(double a, double& high, double& low) {
  const double big = (0x1p27 + 1) * a;
  high = big - (big - a);
  low = a - high;
}

// a × b = product + error exactly.
void twoProduct(double a, double b, double& product, double& error) {
  product = a * b;
  double ah, al, bh, bl;
  split(a, ah, al);
  split(b, bh, bl);
  error = al * bl - (((product - ah * bh) - al * bh) - ah * bl);
}

// The sign of a sum of products, added exactly into an expansion (Shewchuk's grow-expansion, zeros
// dropped): parts that share no bits, smallest first, so that the last has the sum's sign.
class ExactSum {
public:
  void addProduct(double a, double b) {
    double p, e;
    twoProduct(a, b, p, e);
    add(e);
    add(p);
  }
  int sign() const { return count_ == 0 ? 0 : parts_[count_ - 1] > 0 ? 1 : -1; }

private:
  void add(double q) {
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
      double error;
      twoSum(q, parts_[i], q, error);
      if (error != 0) parts_[kept++] = error;
    }
    if (q != 0) parts_[kept++] = q;
    count_ = kept;
  }
  double parts_[12];
  int count_ = 0;
};

} // namespace

int orientation(geo::Point a, geo::Point b, geo::Point c) {
  const double left = (a.x - c.x) * (b.y - c.y), right = (a.y - c.y) * (b.x - c.x);
  const double estimate = left - right;
  // Shewchuk's first bound, (3 + 16ε)ε of the products' magnitudes, ε = 2^-53.
  const double bound =
      (3.0 + 16.0 * 0x1p-53) * 0x1p-53 * ((left < 0 ? -left : left) + (right < 0 ? -right : right));
  if (estimate > bound) return 1;
  if (-estimate > bound) return -1;
  // (b − a) × (c − a) multiplied out: a's own product cancels.
  ExactSum sum;
  sum.addProduct(b.x, c.y);
  sum.addProduct(-b.x, a.y);
  sum.addProduct(-a.x, c.y);
  sum.addProduct(-b.y, c.x);
  sum.addProduct(b.y, a.x);
  sum.addProduct(a.y, c.x);
  return sum.sign();
}

int exactCrossSign(int64_t ux, int64_t uy, int64_t vx, int64_t vy) {
#ifdef __SIZEOF_INT128__
  // The factors stay below 2^57, their products below 2^114.
  const __int128 left = static_cast<__int128>(ux) * vy, right = static_cast<__int128>(uy) * vx;
  return left > right ? 1 : left < right ? -1 : 0;
#else
  return compare(product(ux, vy), product(uy, vx));
#endif
}

bool angleBefore(int64_t ux, int64_t uy, int64_t vx, int64_t vy) {
  const bool lowerU = uy < 0 || (uy == 0 && ux < 0), lowerV = vy < 0 || (vy == 0 && vx < 0);
  if (lowerU != lowerV) return !lowerU;
  return crossSign(ux, uy, vx, vy) > 0;
}

bool crossProperly(GridPoint p, GridPoint q, GridPoint r, GridPoint s) {
  return orientation(p, q, r) * orientation(p, q, s) < 0 &&
         orientation(r, s, p) * orientation(r, s, q) < 0;
}

GridPoint roundedCrossing(GridPoint p, GridPoint q, GridPoint r, GridPoint s) {
  // The crossing is p + t (q − p) with t = dp / (dp − dq), dp and dq the cross products placing p
  // and q against rs; each coordinate rounds as floor(p + t·d + ½) = p + floor((2·dp·d + den) /
  // (2·den)).
  const int64_t ex = s.x - r.x, ey = s.y - r.y;
#ifdef __SIZEOF_INT128__
  // The cross products stay below 2^110. The quotient is estimated in doubles to within a few
  // steps; its remainder, 2·dp·d + den − 2·den·k, is then small (below 2^114) though its terms
  // are not, so it comes out exact in 128 bits taken modulo 2^128. (No 128-bit division or
  // conversion is left to the compiler's run time, which the Apple builds do not link.)
  using Signed = __int128;
  using Unsigned = unsigned __int128;
  Signed dp = static_cast<Signed>(ex) * (p.y - r.y) - static_cast<Signed>(ey) * (p.x - r.x);
  Signed den = static_cast<Signed>(ex) * (p.y - q.y) - static_cast<Signed>(ey) * (p.x - q.x);
  if (den < 0) {
    den = -den;
    dp = -dp;
  }
  auto approximate = [](Signed v) {
    return static_cast<double>(static_cast<int64_t>(v >> 64)) * 0x1p64 +
           static_cast<double>(static_cast<uint64_t>(v));
  };
  const double t = approximate(dp) / approximate(den);
  const Signed twice = den + den;
  auto along = [&](int64_t from, int64_t d) {
    int64_t k = static_cast<int64_t>(t * static_cast<double>(d));
    Signed rest = static_cast<Signed>(
        Unsigned(2) * static_cast<Unsigned>(dp) * static_cast<Unsigned>(static_cast<Signed>(d)) +
        static_cast<Unsigned>(den) -
        Unsigned(2) * static_cast<Unsigned>(den) * static_cast<Unsigned>(static_cast<Signed>(k)));
    // A few steps at most; counted out one by one, never divided.
    for (int step = 0; step < 8; ++step) {
      if (rest < 0) {
        rest += twice;
        --k;
      } else if (rest >= twice) {
        rest -= twice;
        ++k;
      }
    }
    return from + k;
  };
#else
  Wide dp = product(ex, p.y - r.y) - product(ey, p.x - r.x);
  const Wide dq = product(ex, q.y - r.y) - product(ey, q.x - r.x);
  Wide den = dp - dq;
  if (den.negative()) {
    den = -den;
    dp = -dp;
  }
  const Wide twice = den + den;
  auto along = [&](int64_t from, int64_t d) {
    const Wide n = dp * Wide::of(d);
    return from + floorDivide(n + n + den, twice);
  };
#endif
  return {along(p.x, q.x - p.x), along(p.y, q.y - p.y)};
}

bool meetsPixel(GridPoint p, GridPoint q, GridPoint c) {
  // In doubled coordinates the pixel's sides are odd and every grid point even.
  if (p.x > q.x) {
    const GridPoint t = p;
    p = q;
    q = t;
  }
  const int64_t px = 2 * p.x, py = 2 * p.y, qx = 2 * q.x, qy = 2 * q.y;
  const int64_t minX = 2 * c.x - 1, maxX = 2 * c.x + 1, minY = 2 * c.y - 1, maxY = 2 * c.y + 1;
  const int64_t lowY = py < qy ? py : qy, highY = py < qy ? qy : py;
  if (px >= maxX || qx < minX || lowY >= maxY || highY < minY) return false;
  if (px == qx || py == qy) return true; // upright or level: the boxes decide
  auto side = [&](int64_t x, int64_t y) { return crossSign(qx - px, qy - py, x - px, y - py); };
  const bool upward = py < qy;
  // A line through a corner the pixel lacks (the top and the right side are not in it) enters
  // the pixel only when it runs on into the square past that corner.
  const int upperLeft = side(minX, maxY);
  if (upperLeft == 0) return !upward;
  const int upperRight = side(maxX, maxY);
  if (upperRight == 0) return upward;
  if (upperLeft != upperRight) return true; // across the top side
  const int lowerLeft = side(minX, minY);
  if (lowerLeft == 0 || lowerLeft != upperLeft) return true; // the corner it has, or the left side
  const int lowerRight = side(maxX, minY);
  if (lowerRight == 0) return !upward;
  return lowerLeft != lowerRight || lowerRight != upperRight; // the bottom or the right side
}

} // namespace regions::engine
