// Triangles of a region with its own corners, by monotone partition (Garey, Johnson, Preparata
// and Tarjan; de Berg et al., Computational Geometry, ch. 3): a sweep upward adds a diagonal
// below every corner where the region opens downward and above every corner where two parts of
// it meet, which cuts it into pieces that every level line meets once; each piece is cut into
// triangles by walking its two sides upward with a stack of corners not yet cut off.
//
// The region may touch itself at corners: a hole its outline or another hole, outer outlines one
// another. Corners at the same place are one vertex of the sweep, with every edge that meets
// there; each wedge of region between two of those edges is a corner of the pieces on its own.
// Corners level with each other are swept left to right, as if the sweep line were tilted a
// little, so that no edge is level and no two vertices are swept at once. Every decision is an
// exact sign on the corners themselves (exact.h), on the engine's grid or off it, as a region
// moved or turned lies.
#pragma once

#include <cstdint>
#include <vector>

#include "../region_data.h"

namespace regions::engine {

// The triangles, three corner indices each, counter-clockwise on a y-down screen and none
// without area. Throws when the outlines are not those of a valid region (a region turned off
// the grid can have edges crossing by a rounding), as far as the sweep can tell, or when a
// corner lies beyond ±2^500.
std::vector<int64_t> triangles(const RegionFData& region);

} // namespace regions::engine
