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

// The noded edges: the hot pixels' centres as vertices, numbered in the sweep's order, and the
// pieces between them. A piece runs from its lower vertex to its upper one, with the winding it
// adds on its left run that way; no two pieces cross or overlap, and none adds nothing. Pieces
// come in order of their lower vertices, then their upper ones.
struct Piece {
  uint32_t lower, upper;
  Winding winding;
};

struct Graph {
  std::vector<GridPoint> vertices;
  std::vector<Piece> pieces;
};

Graph node(const std::vector<Edge>& edges);

} // namespace regions::engine
