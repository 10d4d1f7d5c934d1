// The integer grid the engine computes on: a step of a power of two in each direction, the
// finest at which the largest coordinate's magnitude stays below 2^53 steps. Every double at
// least half that largest magnitude lies on the grid and comes back bit for bit; smaller
// coordinates with more bits than the grid holds round to the nearest step. Every grid point is
// a double, so what the engine works out exactly on the grid is exactly what it returns.
#pragma once

#include "../region_data.h"
#include "exact.h"

namespace regions::engine {

struct Grid {
  int exponentX, exponentY; // the steps are 2^exponentX and 2^exponentY

  // The grid for coordinates of magnitude at most maxX and maxY (finite).
  static Grid forReach(double maxX, double maxY);

  GridPoint toGrid(geo::Point p) const;
  geo::Point toPlane(GridPoint p) const;
};

} // namespace regions::engine
