// Whether a region's triangles cover it exactly, checked apart from the engine with exact signs:
// every triangle names three of the region's corners and turns counter-clockwise on a y-down
// screen with an area above zero; twice their areas, summed exactly, is twice the region's area;
// and their edges, each run the way its triangle turns, cancel one another pairwise except the
// region's own edges, run as its outlines run. That last rule says that the number of triangles
// over a point, less one inside the region, changes across no segment, so is zero everywhere (as
// it is far away): no two triangles overlap and none leaves the region or a gap in it. Edges
// are compared piece by piece between the region's corners that lie on them.
#pragma once

#include <string>
#include <vector>

#include "regions/region_data.h"

namespace regions::checks {

// What breaks the rules, a line each (at most a few dozen); none when the triangles cover the
// region exactly.
std::vector<std::string> triangleCoverFaults(const RegionFData& region);

} // namespace regions::checks
