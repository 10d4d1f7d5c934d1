/*
 * Rings turns the labelled graph into loops through three calls that must come in this order. The
 * constructor turns each kept piece so the region is on its left and sorts the half-edges leaving
 * every vertex by angle. trace() then follows next() round each face, cuts each walk into simple
 * loops, and records which walk each half-edge belongs to and each walk's lowest edge. nest() uses
 * those records to give every loop its outer loop, and writeRings copies the loops out reversed,
 * each outer outline followed by its holes.
 */
#include "rings.h"

#include <algorithm>
#include <cstdlib>

#include "stopping.h"

namespace regions::engine {

namespace {

// A kept piece turned so that the region lies on its left; from and to are vertex numbers in the
// graph.
struct HalfEdge {
  uint32_t from, to;
};

struct Loop {
  std::vector<uint32_t> vertices; // counter-clockwise for an outer outline (y upward)
  // Set in addLoop from the turn at the loop's lowest-numbered vertex.
  bool outer;
  // The walk of trace() that produced the loop; nest() uses it to find the outer loop this loop
  // shares a walk with.
  size_t walk;
};

class Rings {
public:
  Rings(const Graph& g, const std::vector<Label>& labels) : g_(g), labels_(labels) {
    for (uint32_t e = 0; e < labels.size(); ++e) {
      if (!labels[e].kept) continue;
      keptIndex_.push_back(e);
      const Piece& p = g.pieces[e];
      // insideLeft means the region lies left of lower to upper; otherwise the piece is reversed,
      // so every half-edge has the region on its left.
      edges_.push_back(labels[e].insideLeft ? HalfEdge{p.lower, p.upper}
                                            : HalfEdge{p.upper, p.lower});
    }
    leaving();
  }

  void trace() {
    const size_t n = edges_.size();
    std::vector<bool> visited(n, false);
    std::vector<uint32_t> sequence, stack;
    // Each vertex's place on the current walk's stack, -1 when absent; it must be all -1 again
    // before the next walk starts.
    std::vector<int32_t> placeInStack(g_.vertices.size(), -1);
    walkOf_.assign(n, 0);
    Checkpoint checkpoint;
    for (uint32_t first = 0; first < n; ++first) {
      if (visited[first]) continue;
      const size_t walk = walkLowest_.size();
      uint32_t lowestEdge = first;
      sequence.clear();
      // Stops at the first half-edge already visited; every half-edge passed is tagged with this
      // walk's number.
      for (uint32_t e = first; !visited[e]; e = next(e)) {
        checkpoint.step();
        visited[e] = true;
        walkOf_[e] = walk;
        sequence.push_back(edges_[e].from);
        // Keeps the half-edge leaving the lowest-numbered vertex, leftmost among ties, for nest()
        // to place the walk by.
        if (leftOf(e, lowestEdge)) lowestEdge = e;
      }
      walkLowest_.push_back(lowestEdge);
      // Repeating the first vertex closes the last loop by the same rule as the others.
      sequence.push_back(sequence.front());
      for (const uint32_t v : sequence) {
        // A vertex already on the stack closes a simple loop: the stack from its place up is
        // emitted, and only the vertex itself stays. For example, a b c b d a gives the loop b c,
        // then a b d.
        if (placeInStack[v] >= 0) {
          const size_t at = static_cast<size_t>(placeInStack[v]);
          addLoop(std::vector<uint32_t>(stack.begin() + static_cast<ptrdiff_t>(at), stack.end()),
                  walk);
          for (size_t k = at + 1; k < stack.size(); ++k) placeInStack[stack[k]] = -1;
          stack.resize(at + 1);
          continue;
        }
        placeInStack[v] = static_cast<int32_t>(stack.size());
        stack.push_back(v);
      }
      // Only the first vertex is left on the stack here; clearing its place restores all -1 for
      // the next walk.
      placeInStack[stack[0]] = -1;
      stack.clear();
    }
  }

  // The outer loop each loop belongs to (itself for an outer loop); false when a hole has none.
  // A walk of holes alone is placed from the kept piece nearest left of its lowest, leftmost
  // piece, which bounds the same part of the region.
  bool nest(std::vector<size_t>& owner) const {
    const size_t walks = walkLowest_.size();
    // An outer loop for each walk, SIZE_MAX while none is known.
    std::vector<size_t> outerOfWalk(walks, SIZE_MAX);
    for (size_t k = 0; k < loops_.size(); ++k)
      if (loops_[k].outer) outerOfWalk[loops_[k].walk] = k;
    std::vector<size_t> order(walks);
    for (size_t w = 0; w < walks; ++w) order[w] = w;
    // Walks are taken in the order of their lowest vertex, so a walk of holes alone inherits from
    // a neighbour on its left that has already been settled, or the nesting fails.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return edges_[walkLowest_[a]].from < edges_[walkLowest_[b]].from;
    });
    for (const size_t w : order) {
      if (outerOfWalk[w] != SIZE_MAX) continue;
      // leftKept is a piece number, negative when no kept piece lies to the left; keptPosition
      // turns it into a half-edge number for walkOf_.
      const int32_t left = labels_[keptIndex_[walkLowest_[w]]].leftKept;
      if (left < 0) return false;
      const size_t other = walkOf_[keptPosition(static_cast<uint32_t>(left))];
      if (outerOfWalk[other] == SIZE_MAX) return false;
      outerOfWalk[w] = outerOfWalk[other];
    }
    owner.resize(loops_.size());
    for (size_t k = 0; k < loops_.size(); ++k) owner[k] = outerOfWalk[loops_[k].walk];
    return true;
  }

  const std::vector<Loop>& loops() const { return loops_; }

private:
  GridPoint at(uint32_t v) const { return g_.vertices[v]; }
  GridPoint direction(uint32_t e) const {
    const GridPoint a = at(edges_[e].from), b = at(edges_[e].to);
    return {b.x - a.x, b.y - a.y};
  }

  // Whether e leaves a lower vertex than f, or the same one further left.
  bool leftOf(uint32_t e, uint32_t f) const {
    if (edges_[e].from != edges_[f].from) return edges_[e].from < edges_[f].from;
    const GridPoint de = direction(e), df = direction(f);
    // At the same vertex, e counts as further left when crossSign of f's direction against e's is
    // positive.
    return crossSign(df.x, df.y, de.x, de.y) > 0;
  }

  // The kept pieces leaving each vertex, counter-clockwise from the positive x axis.
  void leaving() {
    firstLeaving_.assign(g_.vertices.size() + 1, 0);
    degree_.assign(g_.vertices.size(), 0);
    for (const HalfEdge& h : edges_) {
      // Counting one slot ahead makes the prefix sums below give firstLeaving_[v] as the start of
      // v's run; degree_ counts arriving and leaving half-edges alike.
      ++firstLeaving_[h.from + 1];
      ++degree_[h.from];
      ++degree_[h.to];
    }
    for (size_t v = 0; v + 1 < firstLeaving_.size(); ++v) firstLeaving_[v + 1] += firstLeaving_[v];
    leavingEdges_.resize(edges_.size());
    // A cursor into leavingEdges_ for each vertex, advanced as each half-edge is placed.
    std::vector<uint32_t> fill(firstLeaving_.begin(), firstLeaving_.end() - 1);
    for (uint32_t e = 0; e < edges_.size(); ++e) leavingEdges_[fill[edges_[e].from]++] = e;
    for (size_t v = 0; v < g_.vertices.size(); ++v)
      if (firstLeaving_[v + 1] - firstLeaving_[v] > 1)
        std::sort(leavingEdges_.begin() + firstLeaving_[v],
                  leavingEdges_.begin() + firstLeaving_[v + 1], [&](uint32_t a, uint32_t b) {
                    const GridPoint da = direction(a), db = direction(b);
                    return angleBefore(da.x, da.y, db.x, db.y);
                  });
  }

  // The piece the walk takes after arriving along e: the first leaving one turning clockwise
  // from the way back, the sharpest turn left.
  uint32_t next(uint32_t e) const {
    const uint32_t v = edges_[e].to;
    const auto begin = leavingEdges_.begin() + firstLeaving_[v],
               end = leavingEdges_.begin() + firstLeaving_[v + 1];
    if (end - begin == 1) return *begin;
    const GridPoint d = direction(e), back{-d.x, -d.y};
    auto after = std::lower_bound(begin, end, back, [&](uint32_t a, GridPoint b) {
      const GridPoint da = direction(a);
      return angleBefore(da.x, da.y, b.x, b.y);
    });
    // Takes the half-edge just before the way back in counter-clockwise order, wrapping to the
    // last one. For example, arriving heading west (back is +x) with half-edges leaving north,
    // west and south: none comes before +x, so south, a left turn, is taken.
    return after == begin ? *(end - 1) : *(after - 1);
  }

  // Binary search in keptIndex_, which is ascending; the result names the piece's half-edge only
  // if that piece is kept.
  size_t keptPosition(uint32_t piece) const {
    return static_cast<size_t>(std::lower_bound(keptIndex_.begin(), keptIndex_.end(), piece) -
                               keptIndex_.begin());
  }

  // Adds a simple loop, dropping corners that lie straight between their neighbours where no
  // other loop touches.
  void addLoop(std::vector<uint32_t> vertices, size_t walk) {
    const size_t n = vertices.size();
    std::vector<uint32_t> kept;
    kept.reserve(n);
    for (size_t k = 0; k < n; ++k) {
      const uint32_t v = vertices[k];
      // Degree 2 means only this loop's two half-edges meet at v, so a straight corner there can
      // go without moving any other loop's corners.
      if (degree_[v] == 2 &&
          orientation(at(vertices[(k + n - 1) % n]), at(v), at(vertices[(k + 1) % n])) == 0)
        continue;
      kept.push_back(v);
    }
    vertices.swap(kept);
    // The turn at the loop's lowest-numbered vertex, first in the sweep order, decides whether the
    // loop is an outer outline or a hole.
    size_t lowest = 0;
    for (size_t k = 1; k < vertices.size(); ++k)
      if (vertices[k] < vertices[lowest]) lowest = k;
    const uint32_t before = vertices[(lowest + vertices.size() - 1) % vertices.size()];
    const uint32_t after = vertices[(lowest + 1) % vertices.size()];
    const bool outer = orientation(at(before), at(vertices[lowest]), at(after)) > 0;
    loops_.push_back({std::move(vertices), outer, walk});
  }

  const Graph& g_;
  const std::vector<Label>& labels_;
  std::vector<uint32_t> keptIndex_; // the piece of each half-edge, ascending
  std::vector<HalfEdge> edges_;
  // firstLeaving_ and leavingEdges_ hold each vertex's leaving half-edges in angular order;
  // degree_ counts every kept half-edge at a vertex.
  std::vector<uint32_t> firstLeaving_, leavingEdges_, degree_;
  // The walk of each half-edge, and the lowest, leftmost half-edge of each walk.
  std::vector<size_t> walkOf_, walkLowest_;
  std::vector<Loop> loops_;
};

} // namespace

Outcome writeRings(const Graph& graph, const std::vector<Label>& labels, const Grid& grid,
                   RegionFData& out) {
  Rings rings(graph, labels);
  rings.trace();
  std::vector<size_t> owner;
  // A hole with no outer loop to hold it fails the whole operation.
  if (!rings.nest(owner)) return Outcome::Failed;
  const std::vector<Loop>& loops = rings.loops();
  // With no loops, out is left as it is.
  if (loops.empty()) return Outcome::Done;
  // The holes of each outer loop, in the order trace() made them.
  std::vector<std::vector<size_t>> holes(loops.size());
  size_t corners = 0;
  for (size_t k = 0; k < loops.size(); ++k) {
    corners += loops[k].vertices.size();
    if (!loops[k].outer) holes[owner[k]].push_back(k);
  }
  out.outlines = static_cast<RegionOutline*>(std::malloc(sizeof(RegionOutline) * loops.size()));
  out.corners = static_cast<geo::Point*>(std::malloc(sizeof(geo::Point) * corners));
  if (!out.outlines || !out.corners) return Outcome::OutOfMemory;
  // A region's outer outlines run clockwise with y upward (counter-clockwise on a y-down screen),
  // the loops' other way: each is written backward.
  auto write = [&](size_t k) {
    const Loop& loop = loops[k];
    // Each outline records its first corner, its corner count, and 1 for a hole.
    out.outlines[out.outlineCount] = {out.cornerCount, static_cast<int64_t>(loop.vertices.size()),
                                      loop.outer ? 0 : 1};
    ++out.outlineCount;
    // Counting down reverses every loop, outer outlines and holes alike.
    for (size_t i = loop.vertices.size(); i-- > 0;)
      out.corners[out.cornerCount++] = grid.toPlane(graph.vertices[loop.vertices[i]]);
  };
  for (size_t k = 0; k < loops.size(); ++k) {
    if (!loops[k].outer) continue;
    write(k);
    for (const size_t h : holes[k]) write(h);
  }
  return Outcome::Done;
}

} // namespace regions::engine
