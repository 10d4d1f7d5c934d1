// The number formats of the correctly rounded elementary functions, shared by their code and by
// their generated tables (geometry/elementary_tables.h).
#pragma once

#include "../bridge/platform.h"

namespace geo::detail {

// An unevaluated sum hi + lo with |lo| at most half an ulp of hi: about 106 significant bits.
struct DoubleDouble {
  double hi, lo;
};

struct SinCos {
  DoubleDouble sin, cos;
};

// A fixed-point number with 224 fraction bits, for the accurate step: the first limb is the
// integer part in two's complement (so the sign), the seven others the fraction, most
// significant first. Integers make every platform compute the same bits, and a fixed number of
// limbs makes each operation a short straight loop.
constexpr int kFixedLimbs = 8;
struct Fixed {
  uint32_t limb[kFixedLimbs];
};

} // namespace geo::detail
