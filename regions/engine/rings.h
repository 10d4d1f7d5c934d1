// Outlines from the labelled pieces. The kept pieces, each turned to have the region on its left,
// are walked face by face (at every corner the sharpest turn left), so that each walk goes round
// one connected part of the region's boundary; each walk splits into simple loops where it comes
// back to a corner. A loop running counter-clockwise (y upward) is an outer outline, the others
// its holes: those of a walk that has an outer loop are that loop's, and a walk of holes alone
// lies in the region next to it on the left, whose outer loop the sweep found.
#pragma once

#include "grid.h"
#include "labelling.h"

namespace regions::engine {

// Writes the outlines into `out` (allocated afresh), each outer outline followed by its holes.
Outcome writeRings(const Graph& graph, const std::vector<Label>& labels, const Grid& grid,
                   RegionFData& out);

} // namespace regions::engine
