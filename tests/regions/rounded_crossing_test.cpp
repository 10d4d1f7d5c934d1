// The engine's rounded crossing of two segments on its grid, against the same rounding worked out
// in GMP's integers: floor(x + 1/2) of each coordinate of the exact crossing, at every magnitude
// the grid uses, on exact ties and on crossings a hair either side of one.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "regions/engine/exact.h"

namespace {

using regions::engine::GridPoint;

static_assert(sizeof(long) == sizeof(int64_t), "GMP's long holds a grid coordinate");

mpz_class big(int64_t v) {
  return mpz_class(static_cast<long>(v));
}

// p + t (q − p) with t = cross(s − r, p − r) / cross(s − r, p − q), each coordinate rounded half
// up: floor((2 (p·den + t·den·d) + den) / (2 den)) with den made positive.
GridPoint expected(GridPoint p, GridPoint q, GridPoint r, GridPoint s) {
  const mpz_class ex = big(s.x) - big(r.x), ey = big(s.y) - big(r.y);
  mpz_class num = ex * (big(p.y) - big(r.y)) - ey * (big(p.x) - big(r.x));
  mpz_class den = ex * (big(p.y) - big(q.y)) - ey * (big(p.x) - big(q.x));
  if (den < 0) {
    den = -den;
    num = -num;
  }
  auto round = [&](int64_t from, int64_t to) {
    mpz_class n = 2 * (big(from) * den + num * (big(to) - big(from))) + den, quotient;
    const mpz_class d = 2 * den;
    mpz_fdiv_q(quotient.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
    return static_cast<int64_t>(quotient.get_si());
  };
  return {round(p.x, q.x), round(p.y, q.y)};
}

bool crossesProperly(GridPoint p, GridPoint q, GridPoint r, GridPoint s) {
  auto side = [](GridPoint o, GridPoint a, GridPoint b) {
    const mpz_class v = (big(a.x) - big(o.x)) * (big(b.y) - big(o.y)) -
                        (big(a.y) - big(o.y)) * (big(b.x) - big(o.x));
    return sgn(v);
  };
  return side(p, q, r) * side(p, q, s) < 0 && side(r, s, p) * side(r, s, q) < 0;
}

void expectRounded(GridPoint p, GridPoint q, GridPoint r, GridPoint s) {
  ASSERT_TRUE(crossesProperly(p, q, r, s));
  const GridPoint want = expected(p, q, r, s), got = regions::engine::roundedCrossing(p, q, r, s);
  EXPECT_EQ(got.x, want.x) << p.x << "," << p.y << " " << q.x << "," << q.y << " " << r.x << ","
                           << r.y << " " << s.x << "," << s.y;
  EXPECT_EQ(got.y, want.y);
}

TEST(RoundedCrossing, RandomSegmentsAtEveryMagnitude) {
  std::mt19937_64 random(20261214);
  int checked = 0;
  for (const int bits : {3, 12, 30, 45, 51, 52}) {
    const int64_t reach = (int64_t{1} << bits) - 1;
    std::uniform_int_distribution<int64_t> coordinate(-reach, reach);
    for (int tries = 0; tries < 20000; ++tries) {
      const GridPoint p{coordinate(random), coordinate(random)},
          q{coordinate(random), coordinate(random)}, r{coordinate(random), coordinate(random)},
          s{coordinate(random), coordinate(random)};
      if (!crossesProperly(p, q, r, s)) continue;
      expectRounded(p, q, r, s);
      ++checked;
    }
  }
  EXPECT_GT(checked, 10000);
}

// A steep segment from (a, −b) to (a + 1, b) crosses the level one through y = 0 at exactly
// a + ½, which rounds up; moved by one step at its far end, a hair to either side of the tie.
TEST(RoundedCrossing, TiesRoundUpAndNearTiesRoundTheirWay) {
  const int64_t top = (int64_t{1} << 52) - 3;
  for (const int64_t a : {int64_t{0}, int64_t{-1}, int64_t{12345}, -top, top - 2}) {
    for (const int64_t b : {int64_t{1}, int64_t{1} << 20, int64_t{1} << 40, top}) {
      SCOPED_TRACE(testing::Message() << "a " << a << ", b " << b);
      const GridPoint r{-top, 0}, s{top, 0};
      expectRounded({a, -b}, {a + 1, b}, r, s);
      expectRounded({a, -b}, {a + 1, b + 1}, r, s);
      expectRounded({a, -b - 1}, {a + 1, b}, r, s);
      expectRounded({a + 1, b}, {a, -b}, s, r);
      EXPECT_EQ(regions::engine::roundedCrossing({a, -b}, {a + 1, b}, r, s).x, a + 1);
    }
  }
}

} // namespace
