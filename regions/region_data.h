// The class data of a RegionF, which native code that holds a region may read: every outline's
// corners in one array, and a record per outline of where its corners lie.
#pragma once

#include "../geometry/types.h"

namespace regions {

// Outline k (0-based) is corners[first .. first + count - 1], closed from the last corner back
// to the first. An outer outline runs counter-clockwise on a y-down screen (positive PolygonF
// area); a hole runs the other way and follows the outline that holds it.
struct RegionOutline {
  int64_t first;
  int64_t count;
  int64_t isHole; // 0 or 1
};

// An empty region has no outlines and null arrays. The arrays belong to the region (malloc).
// The triangles are made on first use: until then `triangles` is null; triangle k has the corners
// corners[triangles[3k]], [3k + 1] and [3k + 2]. Moving, turning and scaling keep them.
struct RegionFData {
  int64_t outlineCount;
  int64_t cornerCount;
  RegionOutline* outlines;
  geo::Point* corners;
  int64_t triangleCount;
  int64_t* triangles;
};
static_assert(sizeof(RegionOutline) == 24);
static_assert(offsetof(RegionFData, outlines) == 16 &&
              offsetof(RegionFData, corners) == 16 + sizeof(void*) &&
              offsetof(RegionFData, triangleCount) == 16 + 2 * sizeof(void*) &&
              offsetof(RegionFData, triangles) == 24 + 2 * sizeof(void*));

} // namespace regions
