// The exact areas of two sets of outlines, each read by the even-odd rule, and of their union,
// intersection, differences both ways and exclusive or: the reference the engine's results are
// held to, computed apart from it. The plane is sliced at every corner and every crossing of two
// edges; within a slice no edges cross, so the inside is a row of trapezoids, and the width of each
// at the slice's middle times its height is its area, exactly, in rationals.
#pragma once

#include <gmpxx.h>

#include <vector>

#include "wkt_reader.h"

namespace regions::checks {

struct OverlayAreas {
  mpq_class a, b, unionArea, intersection, difference, reverseDifference, exclusiveOr;
};

OverlayAreas exactOverlayAreas(const std::vector<Ring>& a, const std::vector<Ring>& b);

} // namespace regions::checks
