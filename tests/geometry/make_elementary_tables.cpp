// Writes geometry/elementary_tables.h: the constants of the correctly rounded sin, cos, atan,
// atan2 and acos, each computed with MPFR at 2000 bits and rounded once to its format.
//
//   make_elementary_tables > geometry/elementary_tables.h && clang-format-14 -i $_
#include <mpfr.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr int kWorkBits = 2000; // 2/pi is printed to 1536 bits
constexpr int kFixedLimbs = 8;  // as geo::detail::Fixed: an integer limb and seven fraction limbs

struct Real {
  mpfr_t v;
  Real() { mpfr_init2(v, kWorkBits); }
  ~Real() { mpfr_clear(v); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
};

void pi(Real& out) {
  mpfr_const_pi(out.v, MPFR_RNDN);
}

// v rounded to the nearest multiple of 2^-224, as the eight 32-bit limbs of a two's complement
// number whose first limb is the integer part.
void printFixed(const Real& v) {
  mpz_t n, modulus;
  mpz_init(n);
  mpz_init(modulus);
  Real scaled;
  mpfr_mul_2si(scaled.v, v.v, 32 * (kFixedLimbs - 1), MPFR_RNDN);
  mpfr_get_z(n, scaled.v, MPFR_RNDN);
  mpz_ui_pow_ui(modulus, 2, 32 * kFixedLimbs);
  mpz_mod(n, n, modulus);
  std::printf("{{");
  for (int i = 0; i < kFixedLimbs; ++i) {
    mpz_t limb;
    mpz_init(limb);
    mpz_fdiv_q_2exp(limb, n, 32 * (kFixedLimbs - 1 - i));
    mpz_fdiv_r_2exp(limb, limb, 32);
    std::printf("0x%08lxu%s", mpz_get_ui(limb), i + 1 < kFixedLimbs ? ", " : "");
    mpz_clear(limb);
  }
  std::printf("}}");
  mpz_clear(n);
  mpz_clear(modulus);
}

// v as hi + lo, hi the nearest double and lo the nearest double to the rest.
void printDoubleDouble(const Real& v) {
  Real rest;
  double hi = mpfr_get_d(v.v, MPFR_RNDN);
  mpfr_sub_d(rest.v, v.v, hi, MPFR_RNDN);
  std::printf("{%a, %a}", hi, mpfr_get_d(rest.v, MPFR_RNDN));
}

// v rounded to a double of `bits` significant bits.
double roundedTo(const Real& v, int bits) {
  mpfr_t r;
  mpfr_init2(r, bits);
  mpfr_set(r, v.v, MPFR_RNDN);
  double d = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clear(r);
  return d;
}

void twoOverPiChunks(int count) {
  Real v;
  pi(v);
  mpfr_ui_div(v.v, 2, v.v, MPFR_RNDN);
  std::printf("// 2/pi in 32-bit chunks after the binary point, enough for the largest doubles.\n");
  std::printf("inline constexpr uint32_t kTwoOverPiChunks[%d] = {", count);
  for (int i = 0; i < count; ++i) {
    mpfr_mul_2ui(v.v, v.v, 32, MPFR_RNDN);
    unsigned long chunk = mpfr_get_ui(v.v, MPFR_RNDZ);
    mpfr_sub_ui(v.v, v.v, chunk, MPFR_RNDN);
    std::printf("0x%08lxu%s", chunk, i + 1 < count ? ", " : "");
  }
  std::printf("};\n\n");
}

void codyWaitePieces() {
  Real p, rest;
  pi(p);
  mpfr_div_ui(p.v, p.v, 512, MPFR_RNDN);
  mpfr_set(rest.v, p.v, MPFR_RNDN);
  std::printf("// pi/512 as three 25-bit pieces (k times each is exact for |k| < 2^28) and a "
              "double.\n");
  const char* names[] = {"kPiOver512Piece1", "kPiOver512Piece2", "kPiOver512Piece3"};
  for (const char* name : names) {
    double piece = roundedTo(rest, 25);
    mpfr_sub_d(rest.v, rest.v, piece, MPFR_RNDN);
    std::printf("inline constexpr double %s = %a;\n", name, piece);
  }
  std::printf("inline constexpr double kPiOver512Piece4 = %a;\n", mpfr_get_d(rest.v, MPFR_RNDN));
  Real inverse;
  mpfr_ui_div(inverse.v, 1, p.v, MPFR_RNDN);
  std::printf("inline constexpr double k512OverPi = %a;\n", mpfr_get_d(inverse.v, MPFR_RNDN));
  std::printf("inline constexpr DoubleDouble kPiOver512 = ");
  printDoubleDouble(p);
  std::printf(";\n\n");
}

void multiplesOfPi() {
  struct {
    const char* name;
    int numerator, denominator;
  } constants[] = {{"Pi", 1, 1}, {"HalfPi", 1, 2}};
  for (auto c : constants) {
    Real v;
    pi(v);
    mpfr_mul_si(v.v, v.v, c.numerator, MPFR_RNDN);
    mpfr_div_si(v.v, v.v, c.denominator, MPFR_RNDN);
    std::printf("inline constexpr DoubleDouble k%s = ", c.name);
    printDoubleDouble(v);
    std::printf(";\ninline constexpr Fixed kFixed%s = ", c.name);
    printFixed(v);
    std::printf(";\n");
  }
  Real threeQuarters;
  pi(threeQuarters);
  mpfr_mul_ui(threeQuarters.v, threeQuarters.v, 3, MPFR_RNDN);
  mpfr_div_ui(threeQuarters.v, threeQuarters.v, 4, MPFR_RNDN);
  std::printf("inline constexpr double kThreeQuartersPi = %a;\n\n",
              mpfr_get_d(threeQuarters.v, MPFR_RNDN));
}

// sin(j pi/512) and cos(j pi/512), j = 0..255: a quarter turn in steps of pi/512.
void sinCosTable() {
  std::printf("// {sin, cos} of j pi/512 for j = 0..255, each as a double-double.\n");
  std::printf("inline constexpr SinCos kSinCosOfStep[256] = {\n");
  for (int j = 0; j < 256; ++j) {
    Real a, s, c;
    pi(a);
    mpfr_mul_si(a.v, a.v, j, MPFR_RNDN);
    mpfr_div_ui(a.v, a.v, 512, MPFR_RNDN);
    mpfr_sin_cos(s.v, c.v, a.v, MPFR_RNDN);
    std::printf("{");
    printDoubleDouble(s);
    std::printf(", ");
    printDoubleDouble(c);
    std::printf("},\n");
  }
  std::printf("};\n\n");
}

// (-1)^i / (2i + first)!: the Taylor coefficients of sin (first = 1) or cos (first = 0) in r^2.
void taylorSinCos(const char* name, int first, int count) {
  std::printf("inline constexpr Fixed %s[%d] = {\n", name, count);
  for (int i = 0; i < count; ++i) {
    Real v;
    mpfr_fac_ui(v.v, 2 * i + first, MPFR_RNDN);
    mpfr_ui_div(v.v, 1, v.v, MPFR_RNDN);
    if (i % 2) mpfr_neg(v.v, v.v, MPFR_RNDN);
    printFixed(v);
    std::printf(",\n");
  }
  std::printf("};\n\n");
}

// (-1)^i / (2i + 1): the Taylor coefficients of atan in d^2.
void taylorAtan(int count) {
  std::printf("inline constexpr Fixed kAtanTaylor[%d] = {\n", count);
  for (int i = 0; i < count; ++i) {
    Real v;
    mpfr_set_si(v.v, i % 2 ? -1 : 1, MPFR_RNDN);
    mpfr_div_ui(v.v, v.v, 2 * i + 1, MPFR_RNDN);
    printFixed(v);
    std::printf(",\n");
  }
  std::printf("};\n\n");
}

// atan(j/128), j = 0..128, as double-doubles and in fixed point.
void atanTables() {
  std::printf("// atan(j/128) for j = 0..128.\n");
  std::printf("inline constexpr DoubleDouble kAtanOfStep[129] = {\n");
  for (int j = 0; j <= 128; ++j) {
    Real v;
    mpfr_set_si(v.v, j, MPFR_RNDN);
    mpfr_div_ui(v.v, v.v, 128, MPFR_RNDN);
    mpfr_atan(v.v, v.v, MPFR_RNDN);
    printDoubleDouble(v);
    std::printf(",\n");
  }
  std::printf("};\n\ninline constexpr Fixed kFixedAtanOfStep[129] = {\n");
  for (int j = 0; j <= 128; ++j) {
    Real v;
    mpfr_set_si(v.v, j, MPFR_RNDN);
    mpfr_div_ui(v.v, v.v, 128, MPFR_RNDN);
    mpfr_atan(v.v, v.v, MPFR_RNDN);
    printFixed(v);
    std::printf(",\n");
  }
  std::printf("};\n");
}

} // namespace

int main() {
  std::printf("// Generated by tests/geometry/make_elementary_tables.cpp (MPFR, %d bits, each "
              "value rounded\n// once to nearest); regenerate rather than edit.\n",
              kWorkBits);
  std::printf("#pragma once\n\n#include \"geometry/elementary_formats.h\"\n\n");
  std::printf("namespace geo::detail {\n\n");
  twoOverPiChunks(48);
  codyWaitePieces();
  multiplesOfPi();
  sinCosTable();
  // r^2 <= (pi/4)^2 < 0.62: the 27th term is below 2^-240.
  taylorSinCos("kSinTaylor", 1, 27);
  taylorSinCos("kCosTaylor", 0, 27);
  // |d| <= 2^-8: the 15th term is below 2^-236.
  taylorAtan(14);
  atanTables();
  std::printf("\n} // namespace geo::detail\n");
}
