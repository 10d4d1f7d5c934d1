#include "overlay.h"

#include <algorithm>
#include <cmath>

#include "grid.h"
#include "guarded.h"
#include "rings.h"

namespace regions::engine {

namespace {

Grid gridOf(const Outlines* operands, int count) {
  double maxX = 0, maxY = 0;
  for (int k = 0; k < count; ++k)
    for (int64_t o = 0; o < operands[k].outlineCount; ++o) {
      const RegionOutline& outline = operands[k].outlines[o];
      for (int64_t i = 0; i < outline.count; ++i) {
        const geo::Point& p = operands[k].corners[outline.first + i];
        maxX = std::max(maxX, std::abs(p.x));
        maxY = std::max(maxY, std::abs(p.y));
      }
    }
  return Grid::forReach(maxX, maxY);
}

// The edges of every outline, each adding one to the winding number of its operand on its left
// (y upward): an outline running counter-clockwise that way winds +1 around what it encloses.
std::vector<Edge> edgesOf(const Outlines* operands, int count, const Grid& grid) {
  std::vector<Edge> edges;
  for (int k = 0; k < count; ++k) {
    const Winding w{{k == 0 ? 1 : 0, k == 1 ? 1 : 0}};
    for (int64_t o = 0; o < operands[k].outlineCount; ++o) {
      const RegionOutline& outline = operands[k].outlines[o];
      const geo::Point* corners = operands[k].corners + outline.first;
      for (int64_t i = 0; i < outline.count; ++i)
        edges.push_back(
            {grid.toGrid(corners[i]), grid.toGrid(corners[i + 1 < outline.count ? i + 1 : 0]), w});
    }
  }
  return edges;
}

} // namespace

Outcome overlay(const Outlines* operands, int count, FillRule fill, Operation operation,
                RegionFData& out) {
  return guarded(out, [&] {
    const Grid grid = gridOf(operands, count);
    const Graph graph = node(edgesOf(operands, count, grid));
    const Rule rule{fill, count == 2, operation};
    return writeRings(graph, label(graph, rule), grid, out);
  });
}

} // namespace regions::engine
