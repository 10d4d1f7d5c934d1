// The set operations and the normalising of outlines, on the engine's own stages: the operands
// to the grid (grid.h), snap rounded (noding.h), labelled by winding number (labelling.h) and
// walked into outlines and holes (rings.h).
#pragma once

#include "../engine.h"

namespace regions::engine {

// The region that `operands` (one or two), each read by `fill`, give together by `operation`.
Outcome overlay(const Outlines* operands, int count, FillRule fill, Operation operation,
                RegionFData& out);

} // namespace regions::engine
