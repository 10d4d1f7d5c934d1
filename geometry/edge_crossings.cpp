// Whether any edge of one polygon crosses any edge of another by the segment crossing test,
// without running that test on every pair of edges.
//
// The answer is that of testing all pairs: a pair is skipped only when its segments lie so far
// apart that the test cannot report a crossing for them. Where the test runs on finite, moderate
// coordinates, a crossing it reports lies within a few rounding errors of both segments, far
// inside the margin by which every edge's box is widened below. Where it may not (a coordinate
// that is infinite, NaN or huge, which can turn the test's arithmetic into NaN, and which it
// then reports as a crossing; or a first segment so short that its length underflows), the edge
// gets a box that overlaps everything, so that it is tested against every edge.
//
// The boxes of runs of consecutive edges form a binary tree per polygon (a chain of corners
// keeps its neighbours close); the two trees are walked together, down to pairs of runs whose
// boxes overlap, and within those to pairs of edges whose boxes overlap.
//
// Boxes leave many pairs to test where long, slanted edges of both lie close together without
// crossing, and the walk may test all of those before it reaches a crossing elsewhere. So the
// walk first runs with a budget of tests; when that is spent, a crossing is looked for where it
// must be, where a polygon's border passes from inside the other to outside (an edge between a
// corner inside and one outside meets the other's border), and only that edge is put to the
// test. The answer stays the test's: true only for a pair it reports crossing, and without such
// a find the walk runs again to the end.
#include "polygon.h"

namespace geo {
namespace {

// Tests the walk of the trees makes, per edge of both polygons, before it looks where the
// borders change sides; and the corners sampled along a border for that.
constexpr int64_t kBudgetPerEdge = 2;
constexpr int64_t kSideSamples = 16;
// Polygons whose edges make at most this many pairs are tested without a tree.
constexpr int64_t kDirectPairs = 256;
// Edges in a run at the bottom of a tree.
constexpr int64_t kRun = 8;
// Widening of an edge's box: far above the rounding error of the crossing test, which grows
// with the magnitude of the coordinates, and an absolute part for values near underflow.
constexpr double kRelativeMargin = 0x1p-40;
constexpr double kAbsoluteMargin = 0x1p-1000;
// Beyond this magnitude the test's differences and squares may overflow.
constexpr double kModerate = 0x1p500;
// A first segment whose sides are all shorter than this (but not zero) has a length that may
// underflow, leaving the test's direction of it infinite or NaN.
constexpr double kShortest = 0x1p-480;
constexpr double kInfinity = __builtin_inf();

struct Box {
  double left, top, right, bottom;
};

bool overlap(const Box& a, const Box& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

void extend(Box& a, const Box& b) {
  if (b.left < a.left) a.left = b.left;
  if (b.top < a.top) a.top = b.top;
  if (b.right > a.right) a.right = b.right;
  if (b.bottom > a.bottom) a.bottom = b.bottom;
}

double larger(double a, double b) {
  return a > b ? a : b;
}
double smaller(double a, double b) {
  return a < b ? a : b;
}

bool moderate(double v) {
  return plat::fabs(v) <= kModerate;
} // false for NaN and infinities

// The widened box of the edge from a to b, or a box over the whole plane where the crossing test
// is not bound by geometry. `first` says the edge is tested as the first segment.
Box edgeBox(const Point& a, const Point& b, bool first) {
  const Box everywhere = {-kInfinity, -kInfinity, kInfinity, kInfinity};
  if (!moderate(a.x) || !moderate(a.y) || !moderate(b.x) || !moderate(b.y)) return everywhere;
  if (first) {
    double dx = plat::fabs(b.x - a.x), dy = plat::fabs(b.y - a.y);
    if ((dx != 0.0 || dy != 0.0) && dx < kShortest && dy < kShortest) return everywhere;
  }
  double size =
      larger(larger(plat::fabs(a.x), plat::fabs(a.y)), larger(plat::fabs(b.x), plat::fabs(b.y)));
  double margin = size * kRelativeMargin + kAbsoluteMargin;
  return {smaller(a.x, b.x) - margin, smaller(a.y, b.y) - margin, larger(a.x, b.x) + margin,
          larger(a.y, b.y) + margin};
}

// Edge k of a polygon of n corners runs from corner k to corner k + 1, the last one back to
// corner 0.
const Point& edgeEnd(const Polygon& p, int64_t k) {
  return p.corners[k + 1 < p.count ? k + 1 : 0];
}

// Edge k of p, prepared as the first segment of the crossing test.
FirstSegment firstEdge(const Polygon& p, int64_t k) {
  const Point &a = p.corners[k], &b = edgeEnd(p, k);
  return firstSegment({a.x, a.y, b.x, b.y});
}

bool crossesEdge(const FirstSegment& s, const Polygon& q, int64_t l) {
  const Point &e = q.corners[l], &f = edgeEnd(q, l);
  return crosses(s, {e.x, e.y, f.x, f.y}, nullptr);
}

// Boxes of one polygon's edges, and of runs of kRun edges (level 0), pairs of those (level 1),
// and so on up to one box over all edges.
struct EdgeTree {
  static constexpr int kMaxLevels = 64;
  const Polygon* polygon;
  Box* edges;
  Box* nodes;
  int64_t levelStart[kMaxLevels];
  int64_t levelSize[kMaxLevels];
  int top; // the level of the root

  const Box& node(int level, int64_t i) const { return nodes[levelStart[level] + i]; }
  int64_t runEnd(int64_t run) const {
    int64_t end = (run + 1) * kRun;
    return end < polygon->count ? end : polygon->count;
  }
};

// Boxes needed by the tree of a polygon of n edges.
int64_t treeBoxes(int64_t n) {
  int64_t total = n, size = (n + kRun - 1) / kRun;
  for (;;) {
    total += size;
    if (size == 1) return total;
    size = (size + 1) / 2;
  }
}

void buildTree(EdgeTree& t, const Polygon& p, bool first, Box* storage) {
  int64_t n = p.count;
  t.polygon = &p;
  t.edges = storage;
  t.nodes = storage + n;
  for (int64_t k = 0; k < n; ++k) t.edges[k] = edgeBox(p.corners[k], edgeEnd(p, k), first);
  int64_t size = (n + kRun - 1) / kRun;
  t.levelStart[0] = 0;
  t.levelSize[0] = size;
  for (int64_t run = 0; run < size; ++run) {
    Box& b = t.nodes[run];
    b = t.edges[run * kRun];
    for (int64_t k = run * kRun + 1; k < t.runEnd(run); ++k) extend(b, t.edges[k]);
  }
  int level = 0;
  while (t.levelSize[level] > 1) {
    int64_t below = t.levelStart[level], belowSize = t.levelSize[level];
    t.levelStart[level + 1] = below + belowSize;
    t.levelSize[level + 1] = (belowSize + 1) / 2;
    ++level;
    for (int64_t i = 0; i < t.levelSize[level]; ++i) {
      Box& b = t.nodes[t.levelStart[level] + i];
      b = t.nodes[below + 2 * i];
      if (2 * i + 1 < belowSize) extend(b, t.nodes[below + 2 * i + 1]);
    }
  }
  t.top = level;
}

// The two trees and the tests the walk may still make; a walk that runs out stops as if it had
// found a crossing, with `spent` set.
struct Walk {
  const EdgeTree &a, &b;
  int64_t budget;
  bool spent;
};

// Whether an edge of run i of `a` crosses an edge of run j of `b`.
bool runsCross(Walk& w, int64_t i, int64_t j) {
  const Box& runB = w.b.node(0, j);
  for (int64_t k = i * kRun; k < w.a.runEnd(i); ++k) {
    if (!overlap(w.a.edges[k], runB)) continue;
    bool prepared = false;
    FirstSegment s;
    for (int64_t l = j * kRun; l < w.b.runEnd(j); ++l) {
      if (!overlap(w.a.edges[k], w.b.edges[l])) continue;
      if (--w.budget < 0) return w.spent = true;
      if (!prepared) s = firstEdge(*w.a.polygon, k), prepared = true;
      if (crossesEdge(s, *w.b.polygon, l)) return true;
    }
  }
  return false;
}

// Whether an edge under node (la, i) of `a` crosses one under node (lb, j) of `b`: the node
// on the higher level is split first.
bool nodesCross(Walk& w, int la, int64_t i, int lb, int64_t j) {
  if (!overlap(w.a.node(la, i), w.b.node(lb, j))) return false;
  if (la == 0 && lb == 0) return runsCross(w, i, j);
  if (la >= lb) {
    if (nodesCross(w, la - 1, 2 * i, lb, j)) return true;
    return 2 * i + 1 < w.a.levelSize[la - 1] && nodesCross(w, la - 1, 2 * i + 1, lb, j);
  }
  if (nodesCross(w, la, i, lb - 1, 2 * j)) return true;
  return 2 * j + 1 < w.b.levelSize[lb - 1] && nodesCross(w, la, i, lb - 1, 2 * j + 1);
}

// An edge of `border`'s chain whose ends lie on different sides of `other` (by the containment
// test), found among kSideSamples corners spread along the chain and then by halving the stretch
// between two on different sides; -1 when the samples all lie on corner 0's side.
int64_t edgeChangingSides(const Polygon& border, const Polygon& other) {
  const int64_t n = border.count;
  auto inside = [&](int64_t k) { return contains(other, border.corners[k]); };
  const bool first = inside(0);
  int64_t lo = 0, hi = -1;
  for (int64_t sample = 1; sample < kSideSamples && hi < 0; ++sample) {
    const int64_t k = n * sample / kSideSamples;
    (inside(k) == first ? lo : hi) = k;
  }
  if (hi < 0) return -1;
  // Corners lo and hi lie on different sides: halve the stretch between them.
  while (hi - lo > 1) {
    const int64_t mid = lo + (hi - lo) / 2;
    (inside(mid) == first ? lo : hi) = mid;
  }
  return lo; // from corner lo to corner lo + 1
}

// Whether an edge of p (as the first segment) crosses an edge of q, found where either border
// passes through the other: true only for a pair the test reports crossing.
bool crossingWhereSidesChange(const Polygon& p, const Polygon& q) {
  const int64_t k = edgeChangingSides(p, q);
  if (k >= 0) {
    const FirstSegment s = firstEdge(p, k);
    for (int64_t l = 0; l < q.count; ++l)
      if (crossesEdge(s, q, l)) return true;
  }
  const int64_t l = edgeChangingSides(q, p);
  if (l >= 0) {
    const Point &e = q.corners[l], &f = edgeEnd(q, l);
    for (int64_t k2 = 0; k2 < p.count; ++k2)
      if (crosses(firstEdge(p, k2), {e.x, e.y, f.x, f.y}, nullptr)) return true;
  }
  return false;
}

bool allPairsCross(const Polygon& p, const Polygon& q) {
  for (int64_t k = 0; k < p.count; ++k) {
    const FirstSegment s = firstEdge(p, k);
    for (int64_t l = 0; l < q.count; ++l)
      if (crossesEdge(s, q, l)) return true;
  }
  return false;
}

// The same answer for polygons of few edges (n * m at most kDirectPairs, neither below 2), with
// the boxes on the stack and without a tree: each edge of p whose box overlaps the box of all of
// q's edges against those of q's edges whose boxes it overlaps.
bool fewEdgesCross(const Polygon& p, const Polygon& q) {
  Box boxes[kDirectPairs / 2];
  Box all = edgeBox(q.corners[0], edgeEnd(q, 0), false);
  for (int64_t l = 0; l < q.count; ++l) {
    boxes[l] = edgeBox(q.corners[l], edgeEnd(q, l), false);
    extend(all, boxes[l]);
  }
  for (int64_t k = 0; k < p.count; ++k) {
    const Box box = edgeBox(p.corners[k], edgeEnd(p, k), true);
    if (!overlap(box, all)) continue;
    bool prepared = false;
    FirstSegment s;
    for (int64_t l = 0; l < q.count; ++l) {
      if (!overlap(box, boxes[l])) continue;
      if (!prepared) s = firstEdge(p, k), prepared = true;
      if (crossesEdge(s, q, l)) return true;
    }
  }
  return false;
}

} // namespace

bool anyEdgesCross(Polygon p, Polygon q) {
  int64_t n = p.count, m = q.count;
  if (n < 1 || m < 1) return false;
  if (n <= kDirectPairs / m) return n < 2 || m < 2 ? allPairsCross(p, q) : fewEdgesCross(p, q);
  int64_t boxes = treeBoxes(n) + treeBoxes(m);
  Box* storage = static_cast<Box*>(plat::malloc(static_cast<size_t>(boxes) * sizeof(Box)));
  if (!storage) return allPairsCross(p, q); // slower, the same answer
  EdgeTree a, b;
  buildTree(a, p, true, storage);
  buildTree(b, q, false, storage + treeBoxes(n));
  Walk walk = {a, b, kBudgetPerEdge * (n + m), false};
  bool cross = nodesCross(walk, a.top, 0, b.top, 0);
  if (walk.spent) {
    cross = crossingWhereSidesChange(p, q);
    if (!cross) {
      walk.budget = INT64_MAX, walk.spent = false;
      cross = nodesCross(walk, a.top, 0, b.top, 0);
    }
  }
  plat::free(storage);
  return cross;
}

} // namespace geo
