// Random arguments against MPFR: 10^7 per function by default, a third from each range of
// elementary_ranges.h; TESSALINE_ELEMENTARY_SWEEP sets another count (the emulated, sanitizer
// and valgrind runs take a small one). Every result must be the correctly rounded one. Prints,
// per range, how often the first step declined and the accurate step ran.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "elementary_domains.h"
#include "elementary_oracle.h"
#include "elementary_ranges.h"

namespace elementary_testing {
namespace {

long sweepCount() {
  const char* count = std::getenv("TESSALINE_ELEMENTARY_SWEEP");
  return count ? std::atol(count) : 10000000;
}

class Sweep : public testing::TestWithParam<Function> {};

TEST_P(Sweep, EveryResultIsCorrectlyRounded) {
  const Function f = GetParam();
  const long perRange = sweepCount() / kRanges;
  for (int range = 0; range < kRanges; ++range) {
    Arguments g(1000 * static_cast<uint64_t>(f) + range);
    long wrong = 0, stepped = 0, declined = 0;
    for (long i = 0; i < perRange; ++i) {
      double a, b;
      nextArgument(f, range, g, a, b);
      const double got = underTest(f, a, b), expected = correctlyRounded(f, a, b);
      if (!sameResult(got, expected) && ++wrong <= 10)
        ADD_FAILURE() << describe(f, a, b, got, expected);
      double first;
      if (stepsApply(f, a, b)) ++stepped, declined += !firstStep(f, a, b, first);
    }
    EXPECT_EQ(wrong, 0) << nameOf(f) << " on " << rangeName(f, range);
    std::printf("%-5s on %-22s %9ld arguments, %ld wrongly rounded; the first step declined %ld "
                "of %ld (1 in %.0f)\n",
                nameOf(f), rangeName(f, range), perRange, wrong, declined, stepped,
                declined ? static_cast<double>(stepped) / declined : 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Elementary, Sweep, testing::ValuesIn(kFunctions),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

} // namespace
} // namespace elementary_testing
