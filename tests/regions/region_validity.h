// The simple-features rules for a region, checked apart from the engine with exact signs: every
// outline has three corners or more, none repeated; outer outlines run counter-clockwise on a
// y-down screen, holes the other way; no two edges cross or overlap; outlines meet only at
// single points, where neither crosses the other; each hole lies inside the outline before it
// and outside its other holes; no outer outline lies inside another's area; and the outlines of
// one piece meet in no cycle, which would cut its interior in two.
#pragma once

#include <string>
#include <vector>

#include "regions/region_data.h"

namespace regions::checks {

// What breaks the rules, a line each (at most a few dozen); none when the region is valid.
std::vector<std::string> validityFaults(const RegionFData& region);

} // namespace regions::checks
