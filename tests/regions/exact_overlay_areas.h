// The exact areas of two sets of outlines, each read by one fill rule, and of their union,
// intersection, differences both ways and exclusive or, for every fill rule at once: the
// reference the engine's results are held to, computed apart from it. The plane is sliced at
// every corner and every crossing of two edges; within a slice no edges cross, so the inside is
// a row of trapezoids, and the width of each at the slice's middle times its height is its
// area, exactly, in rationals. Winding numbers count as the engine's fill rules read them: +1
// around an outline running clockwise on a y-down screen.
#pragma once

#include <gmpxx.h>

#include <array>
#include <vector>

#include "regions/engine.h"
#include "wkt_reader.h"

namespace regions::checks {

struct OverlayAreas {
  mpq_class a, b, unionArea, intersection, difference, reverseDifference, exclusiveOr;
};

// Indexed by the fill rule's number.
using OverlayAreasByRule = std::array<OverlayAreas, 4>;

OverlayAreasByRule exactOverlayAreas(const std::vector<Ring>& a, const std::vector<Ring>& b);

} // namespace regions::checks
