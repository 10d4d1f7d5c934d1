// Noding by snap rounding (Hobby; Guibas and Marimont): every edge is cut where it meets another
// and bent through the pixel of every crossing and corner it passes, so that the pieces meet only
// at their ends, or lie on one another whole. What edges share is then one piece, carrying the
// sum of their windings.
#pragma once

#include <cstdint>
#include <vector>

#include "exact.h"

namespace regions::engine {

// How much an edge adds to the winding numbers of the region on its left (y upward), one number
// per operand.
struct Winding {
  int32_t of[2];
};

// An edge of an operand's outline, in the direction the outline runs.
struct Edge {
  GridPoint from, to;
  Winding winding;
};

// A piece of the noded edges: from its lower end to its upper end in the sweep's order, with the
// winding it adds on its left run that way. No two pieces cross or overlap, and none adds
// nothing.
struct Piece {
  GridPoint lower, upper;
  Winding winding;
};

// The pieces of `edges`, in order of their lower ends (and then their upper ends).
std::vector<Piece> node(const std::vector<Edge>& edges);

} // namespace regions::engine
