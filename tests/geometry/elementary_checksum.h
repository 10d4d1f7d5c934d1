// A checksum of the elementary functions' results on a fixed set of arguments: 10^5 per function
// from the ranges of elementary_ranges.h. The checksum test compares it on every platform with
// the value below, which the MPFR tests check is the checksum of correctly rounded results.
#pragma once

#include "elementary_ranges.h"

namespace elementary_testing {

constexpr int kChecksumArguments = 100000;

// FNV-1a over the bits of every result, in order.
template <class Compute> uint64_t checksumOf(Function f, Compute compute) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (int range = 0; range < kRanges; ++range) {
    Arguments g(0xc0ffee00u + 16 * static_cast<uint64_t>(f) + range);
    for (int i = 0; i < kChecksumArguments / kRanges + (range == 0); ++i) {
      double a, b;
      nextArgument(f, range, g, a, b);
      const uint64_t bits = bitsOf(compute(f, a, b));
      for (int byte = 0; byte < 8; ++byte)
        hash = (hash ^ (bits >> 8 * byte & 0xff)) * 0x100000001b3u;
    }
  }
  return hash;
}

inline uint64_t expectedChecksum(Function f) {
  constexpr uint64_t kExpected[] = {0x27890e395486534bu, 0x46f8abbd03e01f2du, 0x3db3d35caa59a7f3u,
                                    0xa0a77fffa1039907u, 0x9aa8da25831209e3u};
  return kExpected[static_cast<int>(f)];
}

} // namespace elementary_testing
