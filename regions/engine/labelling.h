// Labelling by winding number: a sweep upward over the noded pieces, whose order along the sweep
// line never changes between their ends (nothing crosses), adds up the windings from the left to
// give the winding numbers on both sides of every piece, and so whether the region lies on
// either side.
#pragma once

#include <cstdint>
#include <vector>

#include "../engine.h"
#include "noding.h"

namespace regions::engine {

// Which winding numbers make the inside: each operand's by the fill rule, then combined by the
// operation (a lone operand, when there is none).
struct Rule {
  FillRule fill;
  bool combining;
  Operation operation;

  bool inside(Winding w) const;
};

struct Label {
  bool kept;       // the region lies on one side of the piece only: a piece of its outline
  bool insideLeft; // on the left, seen from the lower end
  // For a kept piece with the region on its left: the nearest kept piece left of it where it
  // starts (-1 for none). The region between them is one.
  int32_t leftKept;
};

std::vector<Label> label(const Graph& graph, const Rule& rule);

} // namespace regions::engine
