// The geometry's own fused multiply-add against MPFR's correctly rounded a * b + c, bit for bit,
// on random triples of every kind that a single rounding can get wrong: 10^7 by default, spread
// evenly over the kinds below; TESSALINE_FMA_SWEEP sets another count (the emulated and
// sanitizer runs take a small one). A NaN result need only be a NaN that the operands explain:
// fused_multiply_add_test.cpp checks which one.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>
#include <mpfr.h>

#include "geometry/fused_multiply_add.h"

namespace {

constexpr uint64_t kSign = 1ull << 63, kQuiet = 1ull << 51, kDefaultNaN = 0x7ff8000000000000;

uint64_t bits(double x) {
  return std::bit_cast<uint64_t>(x);
}

double fromBits(uint64_t b) {
  return std::bit_cast<double>(b);
}

bool isNaN(double x) {
  return x != x;
}

// a * b + c rounded to nearest as a double, subnormals included.
class Oracle {
public:
  Oracle() {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_inits2(53, a_, b_, c_, r_, static_cast<mpfr_ptr>(nullptr));
  }
  ~Oracle() { mpfr_clears(a_, b_, c_, r_, static_cast<mpfr_ptr>(nullptr)); }
  Oracle(const Oracle&) = delete;
  Oracle& operator=(const Oracle&) = delete;

  double operator()(double a, double b, double c) {
    mpfr_set_d(a_, a, MPFR_RNDN);
    mpfr_set_d(b_, b, MPFR_RNDN);
    mpfr_set_d(c_, c, MPFR_RNDN);
    const int inexact = mpfr_fma(r_, a_, b_, c_, MPFR_RNDN);
    mpfr_subnormalize(r_, inexact, MPFR_RNDN);
    return mpfr_get_d(r_, MPFR_RNDN);
  }

private:
  mpfr_t a_, b_, c_, r_;
};

// SplitMix64: a fixed sequence on every platform.
class Random {
public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }
  // In [low, high].
  int between(int low, int high) {
    return low + static_cast<int>(next() % static_cast<uint64_t>(high - low + 1));
  }
  // A random sign and fraction with the given exponent field (0 for a subnormal).
  double withField(int field) {
    return fromBits((next() & (kSign | 0xfffffffffffff)) | static_cast<uint64_t>(field) << 52);
  }
  // The same with the fraction's lowest `zeros` bits cleared: few significant bits, so that
  // products land on or next to ties.
  double shortWithField(int field, int zeros) {
    return fromBits(bits(withField(field)) & ~((1ull << zeros) - 1));
  }

private:
  uint64_t state_;
};

int clampField(int field) {
  return field < 0 ? 0 : field > 2046 ? 2046 : field;
}

struct Triple {
  double a, b, c;
};

enum class Kind { AnyBits, ExponentGaps, NearCancellation, Subnormal, NearOverflow, NearTies };
constexpr Kind kKinds[] = {Kind::AnyBits,   Kind::ExponentGaps, Kind::NearCancellation,
                           Kind::Subnormal, Kind::NearOverflow, Kind::NearTies};

const char* nameOf(Kind kind) {
  switch (kind) {
  case Kind::AnyBits:
    return "AnyBits";
  case Kind::ExponentGaps:
    return "ExponentGaps";
  case Kind::NearCancellation:
    return "NearCancellation";
  case Kind::Subnormal:
    return "Subnormal";
  case Kind::NearOverflow:
    return "NearOverflow";
  case Kind::NearTies:
    return "NearTies";
  }
  return "";
}

Triple nextTriple(Kind kind, Random& g) {
  switch (kind) {
  case Kind::AnyBits: // every class of double, NaNs and infinities included
    return {fromBits(g.next()), fromBits(g.next()), fromBits(g.next())};
  case Kind::ExponentGaps: { // the addend from far above to far below the product
    const int fa = g.between(1, 2046), fb = g.between(1, 2046);
    return {g.withField(fa), g.withField(fb),
            g.withField(clampField(fa + fb - 1023 + g.between(-130, 130)))};
  }
  case Kind::NearCancellation: { // c within a few units of the last place of -a * b
    const double a = g.withField(g.between(600, 1446)), b = g.withField(g.between(600, 1446));
    const uint64_t negated = bits(a * b) ^ kSign;
    return {a, b, fromBits(negated + g.between(-4, 4))};
  }
  case Kind::Subnormal: { // products and addends about the subnormal range, often short
    const int zeros = g.next() % 2 ? 0 : g.between(20, 50);
    if (g.next() % 2) // a subnormal factor, the product from far below 2^-1074 to far above
      return {g.shortWithField(0, zeros), g.withField(g.between(900, 1200)),
              g.withField(g.between(0, 60))};
    // The product from 2^-1112 to 2^-982.
    const int fa = g.between(1, 1023);
    const int fb = clampField(g.between(-90, 40) + 1024 - fa);
    const double c = g.next() % 4 == 0 ? 0.0 : g.shortWithField(g.between(0, 3), zeros);
    return {g.shortWithField(fa, zeros), g.shortWithField(fb, zeros), c};
  }
  case Kind::NearOverflow: { // products about 2^1024, addends about the largest double
    const int fa = g.between(1000, 2046);
    const int fb = clampField(g.between(-3, 2) + 1023 + 2046 - fa);
    return {g.withField(fa), g.withField(fb), g.withField(g.between(2040, 2046))};
  }
  case Kind::NearTies: { // short significands whose product has about 54 bits
    const int fa = g.between(700, 1346), fb = g.between(700, 1346);
    const double a = g.shortWithField(fa, g.between(24, 28));
    const double b = g.shortWithField(fb, g.between(24, 28));
    const double exact = a * b; // the product rounded; its last place is where ties fall
    const int below = g.between(0, 120);
    double c = 0;
    switch (g.next() % 3) {
    case 0: // a single bit at or below the last place of the product
      c = fromBits((bits(exact) & (kSign | 0x7ffull << 52)) - (static_cast<uint64_t>(below) << 52));
      c = g.next() % 2 ? c * 0x1p-52 : -c * 0x1p-52;
      break;
    case 1: // an addend the product is a small correction to
      c = g.shortWithField(clampField(fa + fb - 1023 + g.between(50, 60)), 30);
      break;
    default: // c = 0: the product alone, often exactly a tie
      break;
    }
    return {a, b, c};
  }
  }
  return {0, 0, 0};
}

long sweepCount() {
  const char* count = std::getenv("TESSALINE_FMA_SWEEP");
  return count ? std::atol(count) : 10000000;
}

// A NaN the operands explain: the default NaN or one of the NaN operands, quiet.
bool explainedNaN(double result, Triple t) {
  const uint64_t r = bits(result);
  if (!isNaN(result) || !(r & kQuiet)) return false;
  if (r == kDefaultNaN) return true;
  for (double operand : {t.a, t.b, t.c})
    if (isNaN(operand) && (bits(operand) | kQuiet) == r) return true;
  return false;
}

class Sweep : public testing::TestWithParam<Kind> {};

TEST_P(Sweep, EveryResultIsCorrectlyRounded) {
  const Kind kind = GetParam();
  const long count = sweepCount() / static_cast<long>(std::size(kKinds));
  Oracle correctlyRounded;
  Random g(0x5eed0000 + static_cast<uint64_t>(kind));
  long wrong = 0, nans = 0;
  for (long i = 0; i < count; ++i) {
    const Triple t = nextTriple(kind, g);
    const double got = geo::fusedMultiplyAdd(t.a, t.b, t.c);
    const double expected = correctlyRounded(t.a, t.b, t.c);
    const bool right = isNaN(expected) ? explainedNaN(got, t) : bits(got) == bits(expected);
    nans += isNaN(expected);
    if (!right && ++wrong <= 10)
      ADD_FAILURE() << std::hexfloat << t.a << " * " << t.b << " + " << t.c << " = " << got
                    << ", correctly rounded " << expected;
  }
  EXPECT_EQ(wrong, 0);
  std::printf("%-16s %9ld triples (%ld NaN), %ld wrongly rounded\n", nameOf(kind), count, nans,
              wrong);
}

INSTANTIATE_TEST_SUITE_P(FusedMultiplyAdd, Sweep, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

} // namespace
