/*
 * Labels each noded piece by a sweep over the vertices in order. At each vertex the active list,
 * kept left to right, loses the pieces ending there and takes in those starting there at the place
 * a binary search finds. The winding just right of the nearest piece to the left then seeds a
 * running sum. Subtracting each arriving piece's winding in turn gives the numbers on both sides
 * of it, and the rule decides from them whether the piece is kept.
 */
#include "labelling.h"

#include <algorithm>

#include "stopping.h"

namespace regions::engine {

namespace {

bool filled(FillRule rule, int32_t w) {
  switch (rule) {
  case FillRule::EvenOdd:
    // The low bit is set for odd negative windings too in two's complement, so −3 is filled like
    // 3.
    return (w & 1) != 0;
  case FillRule::NonZero:
    return w != 0;
  case FillRule::Positive:
    return w > 0;
  case FillRule::Negative:
    return w < 0;
  }
  return false;
}

} // namespace

bool Rule::inside(Winding w) const {
  const bool a = filled(fill, w.of[0]);
  // Without combining, the second operand's winding is never read.
  if (!combining) return a;
  const bool b = filled(fill, w.of[1]);
  switch (operation) {
  case Operation::Union:
    return a || b;
  case Operation::Intersection:
    return a && b;
  case Operation::Difference:
    return a && !b;
  case Operation::ExclusiveOr:
    return a != b;
  }
  return false;
}

std::vector<Label> label(const Graph& g, const Rule& rule) {
  const size_t n = g.pieces.size(), vertexCount = g.vertices.size();
  // The pieces starting at each vertex, left to right just above it (steepest to the left first),
  // and how many end there.
  std::vector<uint32_t> firstStart(vertexCount + 1, 0), endCount(vertexCount, 0);
  for (size_t e = 0; e < n; ++e) {
    // Counting at lower + 1 lets the prefix sums leave firstStart[v] at the first piece of vertex
    // v and firstStart[v + 1] one past its last.
    ++firstStart[g.pieces[e].lower + 1];
    ++endCount[g.pieces[e].upper];
  }
  for (size_t v = 0; v < vertexCount; ++v) firstStart[v + 1] += firstStart[v];
  std::vector<uint32_t> starts(n);
  for (uint32_t e = 0; e < n; ++e) starts[e] = e; // pieces come in order of their lower ends
  auto direction = [&](uint32_t e) {
    const GridPoint a = g.vertices[g.pieces[e].lower], b = g.vertices[g.pieces[e].upper];
    return GridPoint{b.x - a.x, b.y - a.y};
  };
  for (size_t v = 0; v < vertexCount; ++v)
    std::sort(starts.begin() + firstStart[v], starts.begin() + firstStart[v + 1],
              [&](uint32_t i, uint32_t j) {
                const GridPoint di = direction(i), dj = direction(j);
                // Piece i comes first when it turns counter-clockwise from j, that is, when it
                // lies further left above the vertex.
                return crossSign(dj.x, dj.y, di.x, di.y) > 0;
              });

  std::vector<Label> labels(n); // each set as its piece arrives
  std::vector<Winding> right(n);
  std::vector<uint32_t> active, arriving;
  Checkpoint checkpoint;
  for (size_t v = 0; v < vertexCount; ++v) {
    checkpoint.step();
    const GridPoint at = g.vertices[v];
    // lo counts the active pieces wholly left of the vertex; those ending here follow them as one
    // contiguous run.
    const size_t lo = static_cast<size_t>(
        std::partition_point(active.begin(), active.end(),
                             [&](uint32_t e) {
                               // Pieces ending here pass through it; no other piece does.
                               const Piece& p = g.pieces[e];
                               return p.upper != v &&
                                      orientation(g.vertices[p.lower], g.vertices[p.upper], at) < 0;
                             }) -
        active.begin());
    arriving.assign(starts.begin() + firstStart[v], starts.begin() + firstStart[v + 1]);
    const size_t ending = endCount[v];
    // When as many pieces start as end, they overwrite the ending ones in place, with no erase or
    // insert.
    if (ending == arriving.size()) {
      std::copy(arriving.begin(), arriving.end(), active.begin() + static_cast<ptrdiff_t>(lo));
    } else {
      active.erase(active.begin() + static_cast<ptrdiff_t>(lo),
                   active.begin() + static_cast<ptrdiff_t>(lo + ending));
      active.insert(active.begin() + static_cast<ptrdiff_t>(lo), arriving.begin(), arriving.end());
    }
    // right[] holds the winding just right of each active piece, so the sum resumes from the
    // nearest piece left of the vertex, or from nought at the far left.
    Winding running = lo == 0 ? Winding{{0, 0}} : right[active[lo - 1]];
    for (size_t k = 0; k < arriving.size(); ++k) {
      const uint32_t e = arriving[k];
      const Winding left = running;
      // Crossing a piece from its left to its right takes off its winding: with 0 on its left, a
      // piece of winding 1 has −1 on its right.
      for (int i = 0; i < 2; ++i) running.of[i] -= g.pieces[e].winding.of[i];
      right[e] = running;
      const bool inLeft = rule.inside(left), inRight = rule.inside(running);
      Label& l = labels[e];
      l = {inLeft != inRight, inLeft, -1};
      // Walks leftward through the active list from just left of this piece, skipping pieces that
      // are not kept.
      if (l.kept && inLeft)
        for (size_t i = lo + k; i-- > 0;)
          if (labels[active[i]].kept) {
            l.leftKept = static_cast<int32_t>(active[i]);
            break;
          }
    }
  }
  return labels;
}

} // namespace regions::engine
