// The same bits on every platform: the checksum of each function's results on 10^5 fixed
// arguments, which the MPFR tests tie to the correctly rounded results on the build machine.
// Needs no MPFR, so it runs on every target, under emulation and wine as well.
#include <gtest/gtest.h>

#include "elementary_checksum.h"

namespace elementary_testing {
namespace {

class Checksum : public testing::TestWithParam<Function> {};

TEST_P(Checksum, MatchesTheCorrectlyRoundedResults) {
  const uint64_t checksum =
      checksumOf(GetParam(), [](Function f, double a, double b) { return underTest(f, a, b); });
  EXPECT_EQ(checksum, expectedChecksum(GetParam())) << std::hex << "0x" << checksum;
}

INSTANTIATE_TEST_SUITE_P(Elementary, Checksum, testing::ValuesIn(kFunctions),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

} // namespace
} // namespace elementary_testing
