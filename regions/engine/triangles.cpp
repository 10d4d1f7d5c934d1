#include "triangles.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "exact.h"

namespace regions::engine {

namespace {

// What the sweep throws when the outlines turn out not to bound a valid region.
struct NotARegion {};

void require(bool holds) {
  if (!holds) throw NotARegion{};
}

// An edge of an outline, between two vertices (numbered in the sweep's order) and run the way
// its outline runs: the region lies on its right, y upward.
struct SweptEdge {
  int32_t lower, upper;
  bool upward; // run from lower to upper, with the region on the side of larger x
};

// The region's corners as the sweep's vertices and its edges between them.
struct Outlines {
  std::vector<geo::Point> at;    // each vertex's place, in the sweep's order
  std::vector<int64_t> corner;   // a corner of the region at each vertex
  std::vector<int32_t> vertexOf; // each corner's vertex
  std::vector<SweptEdge> edges;  // none of no length
  std::vector<int32_t> firstUp;  // the edges starting at vertex v: upFrom[firstUp[v] ..
  std::vector<int32_t> upFrom;   // firstUp[v + 1]), and those ending there, likewise
  std::vector<int32_t> firstDown;
  std::vector<int32_t> downTo;
};

// The sweep's order: upward, then rightward along a row.
bool sweepsBefore(geo::Point a, geo::Point b) {
  return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// How many times the corners are multiplied by 2^64 before the sweep: a region within 1 of the
// origin is brought up to where the products of its coordinates are normal doubles, which
// exact.h's signs need and which changes none of them. Throws for corners beyond ±2^500,
// whose products could overflow, or not finite.
int scalingOf(const RegionFData& r) {
  double reach = 0;
  for (int64_t i = 0; i < r.cornerCount; ++i) {
    const geo::Point p = r.corners[i];
    require(p.x >= -0x1p500 && p.x <= 0x1p500 && p.y >= -0x1p500 && p.y <= 0x1p500);
    reach = std::max({reach, p.x < 0 ? -p.x : p.x, p.y < 0 ? -p.y : p.y});
  }
  int times = 0;
  for (; reach > 0 && reach < 1; reach *= 0x1p64) ++times;
  return times;
}

Outlines outlinesOf(const RegionFData& r) {
  const int scaling = scalingOf(r);
  std::vector<int64_t> order(static_cast<size_t>(r.cornerCount));
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int64_t>(i);
  std::sort(order.begin(), order.end(),
            [&](int64_t a, int64_t b) { return sweepsBefore(r.corners[a], r.corners[b]); });

  Outlines o;
  o.vertexOf.resize(order.size());
  for (const int64_t c : order) {
    geo::Point p = r.corners[c];
    for (int i = 0; i < scaling; ++i) p = {p.x * 0x1p64, p.y * 0x1p64};
    if (o.at.empty() || o.at.back().x != p.x || o.at.back().y != p.y) {
      o.at.push_back(p);
      o.corner.push_back(c);
    }
    o.vertexOf[c] = static_cast<int32_t>(o.at.size() - 1);
  }
  for (int64_t k = 0; k < r.outlineCount; ++k) {
    const RegionOutline& outline = r.outlines[k];
    for (int64_t i = 0; i < outline.count; ++i) {
      const int32_t from = o.vertexOf[outline.first + i],
                    to = o.vertexOf[outline.first + (i + 1) % outline.count];
      if (from != to) o.edges.push_back({std::min(from, to), std::max(from, to), from < to});
    }
  }
  // Both lists by counting.
  const size_t vertices = o.at.size();
  o.firstUp.assign(vertices + 1, 0);
  o.firstDown.assign(vertices + 1, 0);
  for (const SweptEdge& e : o.edges) {
    ++o.firstUp[e.lower + 1];
    ++o.firstDown[e.upper + 1];
  }
  for (size_t v = 0; v < vertices; ++v) {
    o.firstUp[v + 1] += o.firstUp[v];
    o.firstDown[v + 1] += o.firstDown[v];
  }
  o.upFrom.resize(o.edges.size());
  o.downTo.resize(o.edges.size());
  std::vector<int32_t> up(o.firstUp.begin(), o.firstUp.end() - 1),
      down(o.firstDown.begin(), o.firstDown.end() - 1);
  for (size_t e = 0; e < o.edges.size(); ++e) {
    o.upFrom[up[o.edges[e].lower]++] = static_cast<int32_t>(e);
    o.downTo[down[o.edges[e].upper]++] = static_cast<int32_t>(e);
  }
  return o;
}

// The order of the edges the sweep line crosses, left to right (y upward), with a probe standing
// for the vertex being placed, which comes after every edge passing left of it or through it.
// Edges that overlap, which a valid region has none of, keep their numbers' order.
constexpr int32_t kProbe = -1;

struct LeftToRight {
  const Outlines* o;
  const geo::Point* probe;

  int side(int32_t e, geo::Point p) const {
    const SweptEdge& edge = o->edges[e];
    return orientation(o->at[edge.lower], o->at[edge.upper], p);
  }
  bool operator()(int32_t a, int32_t b) const {
    if (a == b) return false;
    if (a == kProbe) return side(b, *probe) > 0;
    if (b == kProbe) return side(a, *probe) <= 0;
    const SweptEdge &ea = o->edges[a], &eb = o->edges[b];
    // Placed at the later of the two lower ends, or beyond it where that lies on the other's line.
    int s;
    if (ea.lower >= eb.lower) {
      s = ea.lower == eb.lower ? 0 : side(b, o->at[ea.lower]);
      if (s == 0) s = side(b, o->at[ea.upper]);
    } else {
      s = -side(a, o->at[eb.lower]);
      if (s == 0) s = -side(a, o->at[eb.upper]);
    }
    return s != 0 ? s > 0 : a < b;
  }
};

// The diagonals, as pairs of vertices, that cut the region into pieces every line of the sweep
// meets once: from each vertex that lies inside the region's gap between two edges of the sweep
// line, with none of its own edges below it, down to the last vertex swept in that gap; and from
// each vertex where two gaps of region close into one above it, up to the next vertex swept in
// the joined gap. A gap is named by the edge on its left; it is region when that edge runs upward.
std::vector<std::pair<int32_t, int32_t>> diagonals(const Outlines& o) {
  geo::Point probe{};
  // The edges on the sweep line in its order, kept sorted as edges come and go (a plain array:
  // the engine links no tree of the C++ library's).
  const LeftToRight before{&o, &probe};
  std::vector<int32_t> line;
  // Per gap, by its left edge: the last vertex swept in it, and whether the region met itself
  // there, closing two gaps into this one.
  std::vector<int32_t> helper(o.edges.size(), -1);
  std::vector<char> joined(o.edges.size(), 0);
  std::vector<std::pair<int32_t, int32_t>> found;
  auto isRegion = [&](int32_t e) { return e >= 0 && o.edges[e].upward; };

  for (int32_t v = 0; v < static_cast<int32_t>(o.at.size()); ++v) {
    const int32_t* up = o.upFrom.data() + o.firstUp[v];
    const int32_t* down = o.downTo.data() + o.firstDown[v];
    const int32_t m = o.firstUp[v + 1] - o.firstUp[v], k = o.firstDown[v + 1] - o.firstDown[v];
    if (k == 0 && m == 0) continue;
    probe = o.at[v];
    int32_t left = -1; // the edge left of the vertex, where there is one
    if (k == 0) {
      const auto right = std::lower_bound(line.begin(), line.end(), kProbe, before);
      if (right != line.begin()) left = *std::prev(right);
      if (isRegion(left)) {
        // The region lies below the vertex on both sides: a diagonal down.
        require(helper[left] >= 0);
        found.push_back({helper[left], v});
      }
    } else {
      // The edges ending here lie side by side on the line, just left of the vertex; each gap
      // they bound closes here, and one that two gaps closed into needs its diagonal now.
      const auto end = std::lower_bound(line.begin(), line.end(), kProbe, before);
      auto first = end;
      while (first != line.begin() && o.edges[*std::prev(first)].upper == v) --first;
      require(end - first == k && std::find(first, end, down[0]) != end);
      if (first != line.begin()) left = *std::prev(first);
      auto close = [&](int32_t e) {
        if (isRegion(e) && joined[e]) found.push_back({helper[e], v});
      };
      close(left);
      for (auto e = first; e != end; ++e) close(*e);
      line.erase(first, end);
    }
    for (int32_t i = 0; i < m; ++i) {
      const auto at = std::lower_bound(line.begin(), line.end(), up[i], before);
      require(at == line.end() || before(up[i], *at));
      line.insert(at, up[i]);
    }
    for (int32_t i = 0; i < m; ++i) {
      helper[up[i]] = v;
      joined[up[i]] = 0;
    }
    if (isRegion(left)) {
      helper[left] = v;
      joined[left] = m == 0;
    }
  }
  return found;
}

// Sorts [begin, end) stably by merging runs through `scratch`: reads nothing outside the range
// even were the order not consistent, and takes no memory but the vector's (std::stable_sort
// would ask for it through a form of operator new the Apple builds do not link).
template <class Iterator, class T, class Less>
void mergeSort(Iterator begin, Iterator end, std::vector<T>& scratch, Less less) {
  const size_t n = static_cast<size_t>(end - begin);
  if (n < 2) return;
  scratch.resize(n);
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t low = 0; low < n; low += 2 * width) {
      const size_t middle = std::min(low + width, n), high = std::min(low + 2 * width, n);
      std::merge(begin + static_cast<ptrdiff_t>(low), begin + static_cast<ptrdiff_t>(middle),
                 begin + static_cast<ptrdiff_t>(middle), begin + static_cast<ptrdiff_t>(high),
                 scratch.begin() + static_cast<ptrdiff_t>(low), less);
    }
    std::copy(scratch.begin(), scratch.begin() + static_cast<ptrdiff_t>(n), begin);
  }
}

// Half-edges with the region on their right (y upward): every edge of the outlines the way it
// runs, every diagonal both ways; and at each vertex, the next half-edge of the face: leaving
// the vertex first counter-clockwise from the way back.
struct Faces {
  std::vector<int32_t> from, to, next;
};

Faces facesOf(const Outlines& o, const std::vector<std::pair<int32_t, int32_t>>& diagonals) {
  Faces f;
  for (const SweptEdge& e : o.edges) {
    f.from.push_back(e.upward ? e.lower : e.upper);
    f.to.push_back(e.upward ? e.upper : e.lower);
  }
  for (const auto& [a, b] : diagonals) {
    f.from.insert(f.from.end(), {a, b});
    f.to.insert(f.to.end(), {b, a});
  }
  const size_t halves = f.from.size(), vertices = o.at.size();
  // Each half-edge leaves one vertex and reaches another: its two ends, grouped by vertex.
  struct End {
    int32_t half;
    bool leaving;
    geo::Point toward; // the half-edge's other vertex
  };
  std::vector<int32_t> first(vertices + 1, 0);
  for (size_t h = 0; h < halves; ++h) {
    ++first[f.from[h] + 1];
    ++first[f.to[h] + 1];
  }
  for (size_t v = 0; v < vertices; ++v) first[v + 1] += first[v];
  std::vector<End> ends(2 * halves);
  std::vector<int32_t> filled(first.begin(), first.end() - 1);
  for (size_t h = 0; h < halves; ++h) {
    ends[filled[f.from[h]]++] = {static_cast<int32_t>(h), true, o.at[f.to[h]]};
    ends[filled[f.to[h]]++] = {static_cast<int32_t>(h), false, o.at[f.from[h]]};
  }
  f.next.assign(halves, -1);
  std::vector<End> scratch;
  for (size_t v = 0; v < vertices; ++v) {
    const auto begin = ends.begin() + first[v], end = ends.begin() + first[v + 1];
    // Counter-clockwise; of a diagonal's two ends, the one leaving first, so that a face
    // arriving beside the diagonal takes it and one arriving along it goes on past it.
    const geo::Point at = o.at[v];
    // Angles from the positive x axis, in [0, 2π): those below the vertex's row, or left of it
    // on the row, from π on.
    auto below = [&](geo::Point p) { return sweepsBefore(p, at); };
    mergeSort(begin, end, scratch, [&](const End& a, const End& b) {
      if (below(a.toward) != below(b.toward)) return below(b.toward);
      const int turn = orientation(at, a.toward, b.toward);
      if (turn != 0) return turn > 0;
      return a.leaving && !b.leaving;
    });
    const size_t count = static_cast<size_t>(end - begin);
    for (size_t i = 0; i < count; ++i) {
      const End& arriving = begin[i];
      if (arriving.leaving) continue;
      const End& leaving = begin[(i + 1) % count];
      require(leaving.leaving);
      f.next[arriving.half] = leaving.half;
    }
  }
  return f;
}

// Cuts a piece that every line of the sweep meets once into triangles: its two sides merged in
// the sweep's order, each vertex cutting off what it sees of the chain on the stack.
void cutPiece(const std::vector<int32_t>& piece, const Outlines& o, std::vector<int64_t>& out) {
  const size_t n = piece.size();
  require(n >= 3);
  const size_t bottom =
      static_cast<size_t>(std::min_element(piece.begin(), piece.end()) - piece.begin());
  const size_t top =
      static_cast<size_t>(std::max_element(piece.begin(), piece.end()) - piece.begin());
  // With the region on its right, the walk goes up the left side from the bottom.
  struct Swept {
    int32_t vertex;
    bool leftSide;
  };
  std::vector<Swept> sweep{{piece[bottom], true}};
  size_t l = (bottom + 1) % n, r = (bottom + n - 1) % n;
  while (l != top || r != top) {
    const bool takeLeft = r == top || (l != top && piece[l] < piece[r]);
    const size_t i = takeLeft ? l : r;
    // Merging takes the lower of the sides' next vertices: each side rises, and no vertex is
    // met twice, exactly when the order so made rises throughout.
    require(piece[i] > sweep.back().vertex);
    sweep.push_back({piece[i], takeLeft});
    if (takeLeft)
      l = (l + 1) % n;
    else
      r = (r + n - 1) % n;
  }
  require(piece[top] > sweep.back().vertex);
  sweep.push_back({piece[top], true});

  auto triangle = [&](int32_t a, int32_t b, int32_t c) {
    const int turn = orientation(o.at[a], o.at[b], o.at[c]);
    if (turn == 0) return;         // covers nothing
    if (turn > 0) std::swap(b, c); // clockwise with y upward: counter-clockwise on screen
    out.insert(out.end(), {o.corner[a], o.corner[b], o.corner[c]});
  };
  std::vector<Swept> stack{sweep[0], sweep[1]};
  for (size_t j = 2; j + 1 < n; ++j) {
    const Swept u = sweep[j];
    if (u.leftSide != stack.back().leftSide) {
      // The whole chain on the stack faces u across the piece.
      for (size_t s = stack.size() - 1; s > 0; --s)
        triangle(u.vertex, stack[s].vertex, stack[s - 1].vertex);
      stack = {stack.back(), u};
      continue;
    }
    // On the same side: cut off the corners of the chain that turn toward the inside.
    Swept last = stack.back();
    stack.pop_back();
    while (!stack.empty()) {
      const int turn = orientation(o.at[stack.back().vertex], o.at[last.vertex], o.at[u.vertex]);
      if (u.leftSide ? turn >= 0 : turn <= 0) break;
      triangle(u.vertex, last.vertex, stack.back().vertex);
      last = stack.back();
      stack.pop_back();
    }
    stack.push_back(last);
    stack.push_back(u);
  }
  for (size_t s = stack.size() - 1; s > 0; --s)
    triangle(sweep[n - 1].vertex, stack[s].vertex, stack[s - 1].vertex);
}

} // namespace

std::vector<int64_t> triangles(const RegionFData& region) {
  require(region.cornerCount < (int64_t{1} << 29));
  const Outlines o = outlinesOf(region);
  const Faces f = facesOf(o, diagonals(o));
  std::vector<int64_t> out;
  std::vector<char> walked(f.from.size(), 0);
  std::vector<int32_t> piece;
  for (size_t start = 0; start < f.from.size(); ++start) {
    if (walked[start]) continue;
    piece.clear();
    int32_t h = static_cast<int32_t>(start);
    do {
      require(h >= 0 && !walked[h]);
      walked[h] = 1;
      piece.push_back(f.from[h]);
      h = f.next[h];
    } while (h != static_cast<int32_t>(start));
    cutPiece(piece, o, out);
  }
  return out;
}

} // namespace regions::engine
