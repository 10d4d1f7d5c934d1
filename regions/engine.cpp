// The region engine on Clipper (Debian's source package, compiled with the libraries' own flags;
// cmake/Clipper.cmake). Every call scales its operands onto Clipper's integer grid as simple
// loops, runs one Clipper operation into a tree of outlines, splits those into simple loops that
// touch without crossing, checks the tree's nesting of them against the loops themselves (working
// it out anew where they disagree), and writes the loops back as a region, each the way round its
// depth says: each outer outline followed by its holes, then what lies inside those holes, depth
// first.
#include "engine.h"

#include <clipper.hpp>
#include <mapbox/earcut.hpp>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <numeric>
#include <vector>

namespace regions {

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;
using ClipperLib::PolyNode;
using ClipperLib::PolyTree;

// Clipper's 64-bit arithmetic holds for coordinates of magnitude below 2^30.
constexpr double kGridReach = 0x1p30;
// The finest scale: operands whose extent is smaller than this many steps of the grid come out
// as they would at this scale.
constexpr double kFinestScale = 0x1p900;

// The power of two that takes coordinates of magnitude up to `reach` to just below kGridReach.
double scaleFor(double reach) {
  double scale = 1.0;
  while (reach * scale >= kGridReach) scale *= 0.5;
  while (scale < kFinestScale && reach * scale * 2.0 < kGridReach) scale *= 2.0;
  return scale;
}

double reachOf(Outlines a) {
  double reach = 0.0;
  for (int64_t k = 0; k < a.outlineCount; ++k) {
    const RegionOutline& o = a.outlines[k];
    for (int64_t i = 0; i < o.count; ++i) {
      const geo::Point& p = a.corners[o.first + i];
      reach = std::max(reach, std::max(std::abs(p.x), std::abs(p.y)));
    }
  }
  return reach;
}

cInt onGrid(double v, double scale) {
  const double s = v * scale;
  return static_cast<cInt>(s < 0 ? s - 0.5 : s + 0.5);
}

Path pathOf(const geo::Point* corners, int64_t count, double scale) {
  Path path;
  path.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i)
    path.push_back(IntPoint(onGrid(corners[i].x, scale), onGrid(corners[i].y, scale)));
  return path;
}

Paths pathsOf(Outlines a, double scale) {
  Paths paths;
  paths.reserve(static_cast<size_t>(a.outlineCount));
  for (int64_t k = 0; k < a.outlineCount; ++k)
    paths.push_back(pathOf(a.corners + a.outlines[k].first, a.outlines[k].count, scale));
  return paths;
}

constexpr size_t kNone = SIZE_MAX;

// The sign of u.x·v.y − u.y·v.x, exactly, for components below 2^32 in magnitude: each product
// is taken in unsigned 64 bits and the two compared.
int crossSign(cInt ux, cInt uy, cInt vx, cInt vy) {
  auto product = [](cInt a, cInt b) {
    const bool negative = (a < 0) != (b < 0) && a != 0 && b != 0;
    return std::pair<bool, uint64_t>{negative, static_cast<uint64_t>(a < 0 ? -a : a) *
                                                   static_cast<uint64_t>(b < 0 ? -b : b)};
  };
  const auto [leftNegative, left] = product(ux, vy);
  const auto [rightNegative, right] = product(uy, vx);
  if (leftNegative != rightNegative) return leftNegative ? -1 : 1;
  if (left == right) return 0;
  return (left > right) != leftNegative ? 1 : -1;
}

// Whether direction u comes before direction w, turning clockwise (with y upward) from `from`
// through a whole turn, `from` itself first.
bool clockwiseBefore(IntPoint from, IntPoint u, IntPoint w) {
  auto half = [&](IntPoint v) { // 0 for [from, from turned half a turn), 1 for the rest
    const int side = crossSign(from.X, from.Y, v.X, v.Y);
    const bool along = side == 0 && (from.X < 0) == (v.X < 0) && (from.Y < 0) == (v.Y < 0);
    return side < 0 || along ? 0 : 1;
  };
  const int hu = half(u), hw = half(w);
  return hu != hw ? hu < hw : crossSign(u.X, u.Y, w.X, w.Y) < 0;
}

// The corners of a path numbered by their place among its distinct corners.
struct Corners {
  std::vector<size_t> of; // the number of the corner at each position
  size_t distinct = 0;
};

Corners cornersOf(const Path& path) {
  Corners c;
  std::vector<size_t> byPlace(path.size()); // the positions, in order of place on the plane
  std::iota(byPlace.begin(), byPlace.end(), size_t{0});
  auto before = [&](size_t a, size_t b) {
    return path[a].X != path[b].X ? path[a].X < path[b].X : path[a].Y < path[b].Y;
  };
  std::sort(byPlace.begin(), byPlace.end(), before);
  c.of.resize(path.size());
  for (size_t k = 0; k < path.size(); ++k) {
    if (k > 0 && before(byPlace[k - 1], byPlace[k])) ++c.distinct;
    c.of[byPlace[k]] = c.distinct;
  }
  if (!path.empty()) ++c.distinct;
  return c;
}

bool passesEachCornerOnce(const Path& path) {
  std::vector<IntPoint> sorted(path);
  std::sort(sorted.begin(), sorted.end(), [](const IntPoint& a, const IntPoint& b) {
    return a.X != b.X ? a.X < b.X : a.Y < b.Y;
  });
  return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

// Cuts closed walks into loops that pass each corner once: where a walk comes back to a corner
// it has passed, the loop it closes there goes on its own.
class LoopCutter {
public:
  LoopCutter(size_t corners, Paths& loops) : placeOf_(corners, kNone), loops_(loops) {}

  void arrive(size_t corner, IntPoint at) {
    if (placeOf_[corner] == kNone) {
      placeOf_[corner] = open_.size();
      open_.push_back(at);
      openCorners_.push_back(corner);
      return;
    }
    const size_t first = placeOf_[corner];
    if (open_.size() - first >= 3) loops_.emplace_back(open_.begin() + first, open_.end());
    for (size_t k = first + 1; k < open_.size(); ++k) placeOf_[openCorners_[k]] = kNone;
    open_.resize(first + 1);
    openCorners_.resize(first + 1);
  }
  // The walk is back where it started.
  void close() {
    if (open_.size() >= 3) loops_.push_back(open_);
    for (const size_t c : openCorners_) placeOf_[c] = kNone;
    open_.clear();
    openCorners_.clear();
  }

private:
  std::vector<size_t> placeOf_; // a corner's place in open_
  Path open_;                   // corners of the loop not yet closed
  std::vector<size_t> openCorners_;
  Paths& loops_;
};

// Adds the closed outline `path` to `loops` as loops that pass each corner once. The loops have
// the path's edges, so every fill rule reads the same area from them; Clipper can misread an
// outline touching itself at many corners, and reads simple ones soundly.
void addLoops(Path path, Paths& loops) {
  const Corners corners = cornersOf(path);
  if (corners.distinct == path.size()) {
    if (path.size() >= 3) loops.push_back(std::move(path));
    return;
  }
  LoopCutter cutter(corners.distinct, loops);
  for (size_t i = 0; i < path.size(); ++i) cutter.arrive(corners.of[i], path[i]);
  cutter.close();
}

// Adds contours of a result to `loops` as loops that pass each corner once and touch one another
// without crossing. Clipper's contours may run along an edge and back (a seam of no width), give
// a piece both as an outline and as a hole of it, and meet a corner several times, one contour or
// several, and where many edges of the operands meet, two pieces of them can even overlap. So the
// edges run both ways are dropped, and at each corner the walks' arrivals and departures are
// paired anew so that no two pairs interleave. False where the contours do not bound a region
// consistently: an edge left running twice the same way, or a corner where arrivals and
// departures do not alternate; their loops then still read right by the even-odd rule, but can
// overlap.
bool addRegionLoops(Paths& contours, Paths& loops) {
  if (contours.size() == 1 && passesEachCornerOnce(contours.front())) {
    if (contours.front().size() >= 3) loops.push_back(std::move(contours.front()));
    return true;
  }
  Path points;
  std::vector<size_t> following; // the position of the corner after each, in its contour
  for (const Path& contour : contours) {
    const size_t first = points.size();
    points.insert(points.end(), contour.begin(), contour.end());
    for (size_t i = 0; i < contour.size(); ++i)
      following.push_back(i + 1 < contour.size() ? first + i + 1 : first);
  }
  const Corners corners = cornersOf(points);
  struct Edge {
    size_t from, to, at; // corners, and the position the edge leaves from
  };
  std::vector<Edge> edges;
  for (size_t i = 0; i < points.size(); ++i)
    if (corners.of[i] != corners.of[following[i]])
      edges.push_back({corners.of[i], corners.of[following[i]], i});

  // Edges run both ways, paired off and dropped.
  std::vector<size_t> byEnds(edges.size());
  std::iota(byEnds.begin(), byEnds.end(), size_t{0});
  auto ends = [&](size_t e) { return std::pair<size_t, size_t>{edges[e].from, edges[e].to}; };
  std::sort(byEnds.begin(), byEnds.end(),
            [&](size_t a, size_t b) { return ends(a) != ends(b) ? ends(a) < ends(b) : a < b; });
  std::vector<bool> dropped(edges.size(), false);
  for (const size_t e : byEnds) {
    if (dropped[e] || edges[e].from > edges[e].to) continue;
    const std::pair<size_t, size_t> back{edges[e].to, edges[e].from};
    auto it = std::lower_bound(
        byEnds.begin(), byEnds.end(), back,
        [&](size_t f, const std::pair<size_t, size_t>& key) { return ends(f) < key; });
    for (; it != byEnds.end() && ends(*it) == back; ++it)
      if (!dropped[*it]) {
        dropped[e] = dropped[*it] = true;
        break;
      }
  }

  bool consistent = true;
  for (size_t k = 1; k < byEnds.size(); ++k)
    if (!dropped[byEnds[k]] && !dropped[byEnds[k - 1]] && ends(byEnds[k]) == ends(byEnds[k - 1]))
      consistent = false;

  // The departures from each corner, grouped, and the arrivals at it.
  std::vector<size_t> departures;
  for (size_t e = 0; e < edges.size(); ++e)
    if (!dropped[e]) departures.push_back(e);
  // (Sorted with the edge as tie-break rather than stably: the Apple builds' C++ library has no
  // nothrow new for a stable sort's buffer.)
  std::sort(departures.begin(), departures.end(), [&](size_t a, size_t b) {
    return edges[a].from != edges[b].from ? edges[a].from < edges[b].from : a < b;
  });
  std::vector<size_t> groupStart(corners.distinct + 1, 0);
  for (const size_t e : departures) ++groupStart[edges[e].from + 1];
  for (size_t c = 0; c < corners.distinct; ++c) groupStart[c + 1] += groupStart[c];
  std::vector<size_t> arrivals = departures, arrivalStart(corners.distinct + 1, 0);
  std::sort(arrivals.begin(), arrivals.end(), [&](size_t a, size_t b) {
    return edges[a].to != edges[b].to ? edges[a].to < edges[b].to : a < b;
  });
  for (const size_t e : arrivals) ++arrivalStart[edges[e].to + 1];
  for (size_t c = 0; c < corners.distinct; ++c) arrivalStart[c + 1] += arrivalStart[c];

  // next[e]: the edge a walk takes on from the end of edge e. Around each corner, clockwise from
  // an arrival, each departure is paired with the nearest unpaired arrival before it, or left for
  // one after it, as brackets are: pairs that never interleave, so that the loops touch at the
  // corner without crossing. Where the region lies on the left of every edge, arrivals and
  // departures alternate and each arrival is paired with the first departure clockwise from it.
  std::vector<size_t> next(edges.size(), kNone);
  struct End {
    IntPoint toward;
    bool arrival;
    size_t edge;
  };
  std::vector<End> around, open;
  for (size_t c = 0; c < corners.distinct; ++c) {
    const size_t first = groupStart[c], last = groupStart[c + 1];
    if (first == last) continue;
    const IntPoint at = points[edges[departures[first]].at];
    auto toward = [&](size_t position) {
      return IntPoint(points[position].X - at.X, points[position].Y - at.Y);
    };
    around.clear();
    for (size_t k = arrivalStart[c]; k < arrivalStart[c + 1]; ++k)
      around.push_back({toward(edges[arrivals[k]].at), true, arrivals[k]});
    for (size_t k = first; k < last; ++k)
      around.push_back({toward(following[edges[departures[k]].at]), false, departures[k]});
    const IntPoint start = around.front().toward; // an arrival's
    std::sort(around.begin(), around.end(), [&](const End& u, const End& w) {
      if (clockwiseBefore(start, u.toward, w.toward)) return true;
      if (clockwiseBefore(start, w.toward, u.toward)) return false;
      return u.arrival != w.arrival ? u.arrival : u.edge < w.edge;
    });
    open.clear();
    for (const End& end : around) {
      if (open.empty() || open.back().arrival == end.arrival) {
        if (!open.empty()) consistent = false;
        open.push_back(end);
        continue;
      }
      const End& other = open.back();
      if (end.arrival)
        next[end.edge] = other.edge;
      else
        next[other.edge] = end.edge;
      open.pop_back();
    }
  }

  LoopCutter cutter(corners.distinct, loops);
  std::vector<bool> walked(edges.size(), false);
  for (const size_t start : departures) {
    for (size_t e = start; !walked[e]; e = next[e]) {
      walked[e] = true;
      cutter.arrive(edges[e].from, points[edges[e].at]);
    }
    cutter.close();
  }
  return consistent;
}

// Closed outlines on the grid, as simple loops.
Paths loopsOf(Outlines a, double scale) {
  Paths loops;
  loops.reserve(static_cast<size_t>(a.outlineCount));
  for (int64_t k = 0; k < a.outlineCount; ++k)
    addLoops(pathOf(a.corners + a.outlines[k].first, a.outlines[k].count, scale), loops);
  return loops;
}

ClipperLib::PolyFillType fillOf(FillRule rule) {
  switch (rule) {
  case FillRule::NonZero:
    return ClipperLib::pftNonZero;
  case FillRule::Positive:
    return ClipperLib::pftPositive;
  case FillRule::Negative:
    return ClipperLib::pftNegative;
  case FillRule::EvenOdd:
    break;
  }
  return ClipperLib::pftEvenOdd;
}

ClipperLib::JoinType joinOf(Join join) {
  switch (join) {
  case Join::Miter:
    return ClipperLib::jtMiter;
  case Join::Square:
    return ClipperLib::jtSquare;
  case Join::Round:
    break;
  }
  return ClipperLib::jtRound;
}

// Whether a ray from p toward +x crosses the edge c→d (1) or not (0), or p lies on it (-1).
int rayMeets(IntPoint p, IntPoint c, IntPoint d) {
  // An edge above or below p, or left of it, neither holds p nor meets the ray.
  if (p.Y < std::min(c.Y, d.Y) || p.Y > std::max(c.Y, d.Y) || p.X > std::max(c.X, d.X)) return 0;
  const bool across = (c.Y <= p.Y) != (d.Y <= p.Y);
  if (p.X < std::min(c.X, d.X)) return across ? 1 : 0;
  const int side = crossSign(d.X - c.X, d.Y - c.Y, p.X - c.X, p.Y - c.Y);
  if (side == 0) return -1; // within the edge's box and in line with it: on it
  // The ray crosses the edge when p lies left of it going up, or right of it going down.
  return across && (d.Y > c.Y ? side > 0 : side < 0) ? 1 : 0;
}

// One grid step, in doubled coordinates.
constexpr cInt kDoubledStep = 2;

// Whether the edge c→d passes p within a grid step, between its ends (p not one of them):
// Clipper's rounding to the grid can leave a corner that lies on an edge a fraction of a step
// beside it.
bool passesNear(IntPoint p, IntPoint c, IntPoint d) {
  if (p == c || p == d || p.X + kDoubledStep < std::min(c.X, d.X) ||
      p.X - kDoubledStep > std::max(c.X, d.X) || p.Y + kDoubledStep < std::min(c.Y, d.Y) ||
      p.Y - kDoubledStep > std::max(c.Y, d.Y))
    return false;
  const double ux = static_cast<double>(d.X - c.X), uy = static_cast<double>(d.Y - c.Y);
  const double vx = static_cast<double>(p.X - c.X), vy = static_cast<double>(p.Y - c.Y);
  const double across = ux * vy - uy * vx, along = ux * vx + uy * vy, length2 = ux * ux + uy * uy;
  return along > 0 && along < length2 &&
         across * across < static_cast<double>(kDoubledStep * kDoubledStep) * length2;
}

// A point is placed against a loop of at most this many edges edge by edge, without bands; and
// the corners of contours of at most kDirectNear edges in all are sought on every edge.
constexpr size_t kDirectSearch = 32;
constexpr size_t kDirectNear = 12;

// The edges of some loops sorted into horizontal bands, so that a point meets only the edges of
// its band (a loop holding thousands of holes is asked thousands of times, and every loop of a
// result once). Points come doubled, so that the middle of an edge is a point too; grid
// coordinates stay below 2^30, so doubled differences stay below 2^32.
class EdgeBands {
public:
  // The loops [first, first + count) of `loops`, which the bands number as they stand there.
  EdgeBands(const Path* loops, size_t first, size_t count) {
    for (size_t l = first; l < first + count; ++l)
      for (size_t i = 0; i < loops[l].size(); ++i) {
        const IntPoint &from = loops[l][i], &to = loops[l][(i + 1) % loops[l].size()];
        edges_.push_back({IntPoint(2 * from.X, 2 * from.Y), IntPoint(2 * to.X, 2 * to.Y), l, i});
      }
    if (edges_.empty()) return;
    top_ = bottom_ = edges_.front().from.Y;
    for (const Edge& e : edges_)
      top_ = std::min(top_, e.from.Y), bottom_ = std::max(bottom_, e.from.Y);
    // About √n bands: long edges cross many of them, short ones one or two.
    size_t bands = 1;
    while (bands * bands < edges_.size()) ++bands;
    height_ = (bottom_ - top_) / static_cast<cInt>(bands) + 1;
    start_.assign(bands + 1, 0);
    forEachBand([&](size_t band, size_t) { ++start_[band + 1]; });
    for (size_t b = 0; b < bands; ++b) start_[b + 1] += start_[b];
    order_.resize(start_[bands]);
    std::vector<size_t> next(start_.begin(), start_.end() - 1);
    forEachBand([&](size_t band, size_t edge) { order_[next[band]++] = edge; });
  }

  // How many edges of loops other than `skip` a ray from p/2 toward +x crosses, modulo 2; -1 when
  // p/2 lies on one of those edges.
  int parity(IntPoint p, size_t skip = kNone) const {
    if (edges_.empty() || p.Y < top_ || p.Y > bottom_) return 0;
    const size_t band = bandOf(p.Y);
    bool odd = false;
    for (size_t k = start_[band]; k < start_[band + 1]; ++k) {
      const Edge& e = edges_[order_[k]];
      if (e.loop == skip) continue;
      const int meets = rayMeets(p, e.from, e.to);
      if (meets < 0) return -1;
      odd ^= meets == 1;
    }
    return odd ? 1 : 0;
  }

  // Calls visit(loop, index) with the loop and the index in it of every edge that passes p/2
  // within a grid step (passesNear). An edge may be visited twice.
  template <class Visit> void edgesNear(IntPoint p, Visit visit) const {
    if (edges_.empty() || p.Y + kDoubledStep < top_ || p.Y - kDoubledStep > bottom_) return;
    const size_t first = bandOf(std::max(p.Y - kDoubledStep, top_));
    const size_t last = bandOf(std::min(p.Y + kDoubledStep, bottom_));
    for (size_t k = start_[first]; k < start_[last + 1]; ++k) {
      const Edge& e = edges_[order_[k]];
      if (passesNear(p, e.from, e.to)) visit(e.loop, e.index);
    }
  }

private:
  struct Edge {
    IntPoint from, to; // doubled
    size_t loop, index;
  };

  size_t bandOf(cInt y) const { return static_cast<size_t>((y - top_) / height_); }

  template <class Visit> void forEachBand(Visit visit) const {
    for (size_t i = 0; i < edges_.size(); ++i) {
      const cInt a = edges_[i].from.Y, b = edges_[i].to.Y;
      const size_t first = bandOf(std::min(a, b)), last = bandOf(std::max(a, b));
      for (size_t band = first; band <= last; ++band) visit(band, i);
    }
  }

  std::vector<Edge> edges_;
  cInt top_ = 0, bottom_ = 0, height_ = 1;
  std::vector<size_t> start_, order_; // the edges of band b: order_[start_[b] .. start_[b + 1])
};

// A doubled point inside a loop, away from its edges, to place the loop by: the middle of the
// widest stretch of its inside along the levels a quarter, half and three quarters up it. A
// corner of a result, or the middle of an edge, can lie on another loop's edge or, where Clipper
// rounded a crossing to the grid, a step across it, and then says nothing or the wrong thing
// about where the loop lies; a point inside, away from the loop's own edges, is away from the
// edges of the loops around it too.
struct InnerPoint {
  IntPoint at;
  bool found = false;
};

InnerPoint innerPoint(const Path& loop) {
  InnerPoint inner;
  if (loop.empty()) return inner;
  cInt low = loop.front().Y, high = low;
  for (const IntPoint& p : loop) low = std::min(low, p.Y), high = std::max(high, p.Y);
  double widest = 4.0; // two grid steps, doubled: narrower stretches are all edge
  std::vector<double> crossings;
  for (const cInt quarters : {2, 1, 3}) {
    const cInt level = 2 * low + (high - low) * quarters / 2; // doubled
    crossings.clear();
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
      const IntPoint &c = loop[j], &d = loop[i];
      if ((2 * c.Y <= level) == (2 * d.Y <= level)) continue;
      crossings.push_back(2.0 * static_cast<double>(c.X) + static_cast<double>(level - 2 * c.Y) *
                                                               static_cast<double>(d.X - c.X) /
                                                               static_cast<double>(d.Y - c.Y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2)
      if (crossings[k + 1] - crossings[k] > widest) {
        widest = crossings[k + 1] - crossings[k];
        inner = {IntPoint(onGrid((crossings[k] + crossings[k + 1]) / 2, 1.0), level), true};
      }
  }
  return inner;
}

// Places a loop by `where`, asked of doubled points in turn: its inner point, its corners, then
// the middles of its edges. Answers the first answer that is not -1 (on an edge), or `otherwise`.
template <class Where>
int placeLoop(const Path& loop, const InnerPoint& inner, Where where, int otherwise) {
  if (inner.found)
    if (const int answer = where(inner.at); answer >= 0) return answer;
  for (const IntPoint& p : loop)
    if (const int answer = where(IntPoint(2 * p.X, 2 * p.Y)); answer >= 0) return answer;
  for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
    if (const int answer = where(IntPoint(loop[i].X + loop[j].X, loop[i].Y + loop[j].Y));
        answer >= 0)
      return answer;
  return otherwise;
}

// Puts each corner of `paths` that lies on an edge of them, or within a grid step of one (as
// Clipper leaves outlines touching themselves and one another), into that edge as a corner too,
// so that the loops meet at a corner and split there.
void withTouchingCorners(Paths& paths) {
  size_t edges = 0;
  for (const Path& path : paths) edges += path.size();
  if (paths.size() == 1 && edges < 4) return;
  std::vector<std::vector<std::vector<IntPoint>>> extra; // made when first needed
  bool any = false;
  auto found = [&](size_t loop, size_t edge, const IntPoint& corner) {
    if (extra.empty()) extra.resize(paths.size());
    if (extra[loop].empty()) extra[loop].resize(paths[loop].size());
    extra[loop][edge].push_back(corner);
    any = true;
  };
  auto doubled = [](const IntPoint& p) { return IntPoint(2 * p.X, 2 * p.Y); };
  if (edges <= kDirectNear) {
    for (const Path& path : paths)
      for (const IntPoint& corner : path)
        for (size_t l = 0; l < paths.size(); ++l)
          for (size_t i = 0; i < paths[l].size(); ++i)
            if (passesNear(doubled(corner), doubled(paths[l][i]),
                           doubled(paths[l][(i + 1) % paths[l].size()])))
              found(l, i, corner);
  } else {
    const EdgeBands bands(paths.data(), 0, paths.size());
    for (const Path& path : paths)
      for (const IntPoint& corner : path)
        bands.edgesNear(doubled(corner),
                        [&](size_t loop, size_t edge) { found(loop, edge, corner); });
  }
  if (!any) return;
  for (size_t l = 0; l < paths.size(); ++l) {
    if (extra[l].empty()) continue; // nothing on this one's edges
    Path joined;
    for (size_t i = 0; i < paths[l].size(); ++i) {
      const IntPoint from = paths[l][i];
      joined.push_back(from);
      auto distance = [&](const IntPoint& p) {
        return std::max(std::abs(p.X - from.X), std::abs(p.Y - from.Y));
      };
      std::vector<IntPoint>& on = extra[l][i];
      std::sort(on.begin(), on.end(),
                [&](const IntPoint& a, const IntPoint& b) { return distance(a) < distance(b); });
      // A corner met twice lies on the edge once.
      on.erase(std::unique(on.begin(), on.end()), on.end());
      joined.insert(joined.end(), on.begin(), on.end());
    }
    paths[l].swap(joined);
  }
}

// A result's outlines as simple loops, each with the loop it lies in directly (kNone: none).
// Clipper's tree says where each outline lies, but an outline may touch itself, a loop of it
// running the wrong way round, and Clipper can mistake a piece of a result for a hole and put it
// under an outline it lies outside of, where many edges of the operands meet at a corner or lie
// on one another. So each outline, with those meeting it at a corner, is split into loops that
// touch without crossing (loops given both as an outline and as a hole cancel), the loops of one
// such outline are nested among themselves, and each loop they do not hold is placed in the
// smallest loop of the outline the tree puts it under that holds it; where none does, every loop
// is nested again from the loops alone. Each loop's way round then follows from its depth.
class Nesting {
public:
  explicit Nesting(const PolyTree& tree) {
    std::vector<Contour> contours;
    collect(tree, kNone, contours);
    makeOutlines(contours);
    for (const Path& loop : loops_) {
      sizes_.push_back(std::abs(ClipperLib::Area(loop)));
      inner_.push_back(innerPoint(loop));
    }
    parent_.assign(loops_.size(), kNone);
    if (nestByTree() && depthsAgree()) return;
    parent_.assign(loops_.size(), kNone);
    std::vector<size_t> all(loops_.size());
    std::iota(all.begin(), all.end(), size_t{0});
    nest(all, 0, 0, false);
  }
  const Paths& loops() const { return loops_; }
  const std::vector<size_t>& parent() const { return parent_; }
  // Whether Clipper's contours bounded the region consistently (see addRegionLoops).
  bool consistent() const { return consistent_; }

private:
  // An outline of Clipper's tree: its loops [first, first + count), and the outline it lies
  // under (kNone: none).
  struct Outline {
    size_t first, count, under;
  };

  // A contour of Clipper's tree, the contour it lies under (kNone: none), and its depth there.
  struct Contour {
    Path path;
    size_t under, depth;
  };

  void collect(const PolyNode& node, size_t under, std::vector<Contour>& contours) {
    for (const PolyNode* child : node.Childs) {
      const size_t index = contours.size();
      contours.push_back({child->Contour, under, under == kNone ? 0 : contours[under].depth + 1});
      collect(*child, index, contours);
    }
  }

  // The loops of the contours, those of contours whose edges at a corner they share interleave
  // or run the same way split together (apart, their loops would cross there), each such group an
  // outline under the outline holding its shallowest contour. Pieces of a result that merely
  // touch at a corner, as those of an exclusive or do at every crossing, stay apart.
  void makeOutlines(std::vector<Contour>& contours) {
    // Every corner of every contour, in order of place.
    struct Visit {
      IntPoint at;
      size_t contour, position;
    };
    std::vector<Visit> visits;
    for (size_t c = 0; c < contours.size(); ++c)
      for (size_t i = 0; i < contours[c].path.size(); ++i)
        visits.push_back({contours[c].path[i], c, i});
    std::sort(visits.begin(), visits.end(), [](const Visit& a, const Visit& b) {
      return a.at.X != b.at.X ? a.at.X < b.at.X : a.at.Y < b.at.Y;
    });
    std::vector<size_t> group(contours.size());
    std::iota(group.begin(), group.end(), size_t{0});
    auto root = [&](size_t c) {
      while (group[c] != c) c = group[c] = group[group[c]];
      return c;
    };
    // The directions from a visit's corner to the corners before and after it.
    auto ends = [&](const Visit& v) {
      const Path& path = contours[v.contour].path;
      const IntPoint &before = path[(v.position + path.size() - 1) % path.size()],
                     &after = path[(v.position + 1) % path.size()];
      return std::pair<IntPoint, IntPoint>{IntPoint(before.X - v.at.X, before.Y - v.at.Y),
                                           IntPoint(after.X - v.at.X, after.Y - v.at.Y)};
    };
    // Whether two visits of a corner only touch there: neither runs along an edge of the other,
    // and both edges of one lie on the same side of the other's.
    auto touchOnly = [&](const Visit& a, const Visit& b) {
      const std::pair<IntPoint, IntPoint> mine = ends(a), other = ends(b);
      const IntPoint &in = mine.first, &out = mine.second;
      auto along = [&](IntPoint u, IntPoint w) {
        return !clockwiseBefore(in, u, w) && !clockwiseBefore(in, w, u);
      };
      if (along(in, out) || along(other.first, other.second)) return false;
      int between = 0; // edges of b clockwise between a's edges
      for (const IntPoint& d : {other.first, other.second}) {
        if (along(d, in) || along(d, out)) return false;
        between += clockwiseBefore(in, d, out) ? 1 : 0;
      }
      return between != 1;
    };
    for (size_t first = 0, last; first < visits.size(); first = last) {
      for (last = first + 1; last < visits.size() && visits[last].at == visits[first].at;) ++last;
      for (size_t i = first; i < last; ++i)
        for (size_t j = i + 1; j < last; ++j)
          if (visits[i].contour != visits[j].contour && !touchOnly(visits[i], visits[j])) {
            const size_t u = root(visits[i].contour), v = root(visits[j].contour);
            group[std::max(u, v)] = std::min(u, v);
          }
    }

    // Each group's contours (in order, from memberStart[g] in members), its shallowest one, and
    // its outline.
    std::vector<size_t> memberStart(contours.size() + 1, 0), members(contours.size());
    for (size_t c = 0; c < contours.size(); ++c) ++memberStart[root(c) + 1];
    for (size_t g = 0; g < contours.size(); ++g) memberStart[g + 1] += memberStart[g];
    {
      std::vector<size_t> next(memberStart.begin(), memberStart.end() - 1);
      for (size_t c = 0; c < contours.size(); ++c) members[next[root(c)]++] = c;
    }
    std::vector<size_t> outlineOf(contours.size(), kNone), shallowest;
    Paths paths;
    for (size_t g = 0; g < contours.size(); ++g) {
      if (memberStart[g] == memberStart[g + 1]) continue;
      paths.clear();
      size_t top = members[memberStart[g]];
      for (size_t k = memberStart[g]; k < memberStart[g + 1]; ++k) {
        const size_t c = members[k];
        paths.push_back(std::move(contours[c].path));
        if (contours[c].depth < contours[top].depth) top = c;
      }
      withTouchingCorners(paths);
      const size_t first = loops_.size();
      if (!addRegionLoops(paths, loops_)) consistent_ = false;
      outlineOf[g] = outlines_.size();
      outlines_.push_back({first, loops_.size() - first, kNone});
      shallowest.push_back(top);
    }
    for (size_t o = 0; o < outlines_.size(); ++o)
      if (const size_t under = contours[shallowest[o]].under; under != kNone)
        outlines_[o].under = outlineOf[root(under)];
  }

  bool nestByTree() {
    for (const Outline& o : outlines_) {
      if (o.count == 1 && o.under == kNone) continue; // a loop alone at the top
      std::vector<size_t> own(o.count);
      std::iota(own.begin(), own.end(), o.first);
      const bool under = o.under != kNone;
      const Outline holder = under ? outlines_[o.under] : Outline{0, 0, kNone};
      if (!nest(own, holder.first, holder.count, under)) return false;
    }
    return true;
  }

  // Nests `loops` among themselves, each in the smallest of them that holds it; those none holds
  // go, when `required`, in the smallest of the holders [first, first + count) that holds them.
  // False where one has to and none does.
  bool nest(const std::vector<size_t>& loops, size_t first, size_t count, bool required) {
    std::vector<size_t> order = loops;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return size(a) != size(b) ? size(a) > size(b) : a < b; });
    for (size_t k = 0; k < order.size(); ++k) {
      const size_t i = order[k];
      for (size_t m = k; m-- > 0 && parent_[i] == kNone;) // the larger ones, smallest first
        if (size(order[m]) > size(i) && holds(order[m], i)) parent_[i] = order[m];
      if (parent_[i] != kNone || !required) continue;
      size_t best = kNone;
      for (size_t h = first; h < first + count; ++h)
        if ((best == kNone || size(h) < size(best)) && holds(h, i)) best = h;
      if (best == kNone) return false;
      parent_[i] = best;
    }
    return true;
  }

  double size(size_t loop) const { return sizes_[loop]; }

  // Whether loop `inner` lies inside loop `outer` (loops of a result cross nowhere); one on
  // `outer`'s edges throughout counts as inside.
  bool holds(size_t outer, size_t inner) {
    return placeLoop(
               loops_[inner], inner_[inner], [&](IntPoint p) { return parityIn(outer, p); }, 1) ==
           1;
  }

  // Whether doubled point p lies inside one loop (1), outside (0) or on it (-1).
  int parityIn(size_t loop, IntPoint p) {
    const Path& edges = loops_[loop];
    if (edges.size() > kDirectSearch) {
      if (locators_.size() < loops_.size()) locators_.resize(loops_.size());
      if (!locators_[loop]) locators_[loop] = std::make_unique<EdgeBands>(loops_.data(), loop, 1);
      return locators_[loop]->parity(p);
    }
    int odd = 0;
    for (size_t i = 0, j = edges.size() - 1; i < edges.size(); j = i++) {
      const int meets = rayMeets(p, IntPoint(2 * edges[j].X, 2 * edges[j].Y),
                                 IntPoint(2 * edges[i].X, 2 * edges[i].Y));
      if (meets < 0) return -1;
      odd ^= meets;
    }
    return odd;
  }

  // Whether each loop lies inside as many loops, odd or even, as the nesting has above it: a
  // loop the tree left at the top (or under too few outlines) though some loop holds it shows
  // here. A point inside a loop may lie in one of its holes, and in what that holds: only the
  // loops it lies in that are not inside the loop count.
  bool depthsAgree() {
    const EdgeBands all(loops_.data(), 0, loops_.size());
    // The loops each loop holds directly: firstInside[i], then nextBeside[] from there.
    std::vector<size_t> firstInside(loops_.size(), kNone), nextBeside(loops_.size(), kNone);
    for (size_t i = loops_.size(); i-- > 0;)
      if (parent_[i] != kNone) nextBeside[i] = firstInside[parent_[i]], firstInside[parent_[i]] = i;
    for (size_t i = 0; i < loops_.size(); ++i) {
      int depth = 0;
      for (size_t p = parent_[i]; p != kNone; p = parent_[p]) depth ^= 1;
      auto around = [&](IntPoint p) {
        int parity = all.parity(p, i);
        if (parity < 0) return parity;
        for (size_t holder = i; holder != kNone;) { // down through the loops inside i holding p
          const size_t outer = holder;
          holder = kNone;
          for (size_t child = firstInside[outer]; child != kNone; child = nextBeside[child])
            if (parityIn(child, p) == 1) {
              parity ^= 1;
              holder = child;
              break;
            }
        }
        return parity;
      };
      if (placeLoop(loops_[i], inner_[i], around, depth) != depth) return false;
    }
    return true;
  }

  Paths loops_;
  std::vector<Outline> outlines_;
  std::vector<size_t> parent_;
  std::vector<double> sizes_;
  std::vector<InnerPoint> inner_;
  std::vector<std::unique_ptr<EdgeBands>> locators_;
  bool consistent_ = true;
};

// How many times at most a result is read again through Clipper.
constexpr int kRereadings = 2;

// A result's nesting. Where Clipper's contours do not bound the region consistently, their loops
// are given to Clipper once more, as one set of outlines read by the even-odd rule.
std::unique_ptr<Nesting> nestingOf(const PolyTree& tree) {
  auto nesting = std::make_unique<Nesting>(tree);
  for (int again = 0; again < kRereadings && !nesting->consistent(); ++again) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(nesting->loops(), ClipperLib::ptSubject, true);
    PolyTree reread;
    if (!clipper.Execute(ClipperLib::ctUnion, reread, ClipperLib::pftEvenOdd,
                         ClipperLib::pftEvenOdd))
      break;
    nesting = std::make_unique<Nesting>(reread);
  }
  return nesting;
}

// Writes a nesting back as a region: scaled back from the grid, outer outlines running
// counter-clockwise on the screen (y downward) and holes the other way.
struct Writer {
  const Paths& loops;
  std::vector<std::vector<size_t>> inside; // the loops each loop holds directly
  double unscale;
  RegionFData& out;

  void outline(size_t loop, bool hole) {
    const Path& path = loops[loop];
    RegionOutline& o = out.outlines[out.outlineCount++];
    o.first = out.cornerCount;
    o.count = static_cast<int64_t>(path.size());
    o.isHole = hole ? 1 : 0;
    auto write = [&](const IntPoint& p) {
      out.corners[out.cornerCount++] = {static_cast<double>(p.X) * unscale,
                                        static_cast<double>(p.Y) * unscale};
    };
    // Clipper's positive orientation is counter-clockwise with y upward: clockwise on screen.
    if (ClipperLib::Orientation(path) == hole)
      std::for_each(path.begin(), path.end(), write);
    else
      std::for_each(path.rbegin(), path.rend(), write);
  }
  // The outer outline, its holes, then what lies in each hole.
  void outer(size_t loop) {
    outline(loop, false);
    for (size_t hole : inside[loop]) outline(hole, true);
    for (size_t hole : inside[loop])
      for (size_t island : inside[hole]) outer(island);
  }
};

Outcome regionOf(const PolyTree& tree, double scale, RegionFData& out) {
  out = {};
  const std::unique_ptr<Nesting> result = nestingOf(tree);
  const Nesting& nesting = *result;
  const Paths& loops = nesting.loops();
  const size_t count = loops.size();
  if (count == 0) return Outcome::Done;
  size_t corners = 0;
  for (const Path& loop : loops) corners += loop.size();
  out.outlines = static_cast<RegionOutline*>(std::malloc(sizeof(RegionOutline) * count));
  out.corners = static_cast<geo::Point*>(std::malloc(sizeof(geo::Point) * corners));
  if (!out.outlines || !out.corners) {
    release(out);
    return Outcome::OutOfMemory;
  }
  Writer writer{loops, std::vector<std::vector<size_t>>(count), 1.0 / scale, out};
  for (size_t i = 0; i < count; ++i)
    if (nesting.parent()[i] != kNone) writer.inside[nesting.parent()[i]].push_back(i);
  for (size_t i = 0; i < count; ++i)
    if (nesting.parent()[i] == kNone) writer.outer(i);
  return Outcome::Done;
}

// Runs `work` and maps what it throws to an outcome; `out` is empty unless it answers Done.
template <class Work> Outcome guarded(RegionFData& out, Work work) {
  out = {};
  try {
    return work();
  } catch (const std::bad_alloc&) {
    release(out);
    return Outcome::OutOfMemory;
  } catch (...) {
    release(out);
    return Outcome::Failed;
  }
}

Outcome clip(ClipperLib::ClipType type, const Paths& subject, const Paths& clip, FillRule rule,
             double scale, RegionFData& out) {
  // Not asked for strictly simple results: Clipper's pass for them can give a split-off piece
  // the wrong side; the results' nesting splits and places the loops instead.
  ClipperLib::Clipper clipper;

  const bool subjectEdges = clipper.AddPaths(subject, ClipperLib::ptSubject, true);
  const bool clipEdges = clipper.AddPaths(clip, ClipperLib::ptClip, true);
  // Clipper reports failure when it has no edge at all (no outline, or only outlines without
  // area); nothing in, nothing out.
  if (!subjectEdges && !clipEdges) return Outcome::Done;
  PolyTree tree;
  const auto fill = fillOf(rule);
  if (!clipper.Execute(type, tree, fill, fill)) return Outcome::Failed;
  return regionOf(tree, scale, out);
}

Outcome offset(const Paths& paths, ClipperLib::JoinType join, ClipperLib::EndType end, double delta,
               double miterLimit, double arcTolerance, double scale, RegionFData& out) {
  ClipperLib::ClipperOffset offsetter(miterLimit, arcTolerance * scale);
  offsetter.AddPaths(paths, join, end);
  PolyTree grown;
  offsetter.Execute(grown, delta * scale);
  return regionOf(grown, scale, out);
}

} // namespace

Outcome combine(Operation op, Outlines a, Outlines b, FillRule rule, RegionFData& out) {
  return guarded(out, [&] {
    const double scale = scaleFor(std::max(reachOf(a), reachOf(b)));
    static constexpr ClipperLib::ClipType kTypes[] = {ClipperLib::ctUnion,
                                                      ClipperLib::ctIntersection,
                                                      ClipperLib::ctDifference, ClipperLib::ctXor};
    return clip(kTypes[static_cast<int>(op)], loopsOf(a, scale), loopsOf(b, scale), rule, scale,
                out);
  });
}

Outcome normalise(Outlines a, FillRule rule, RegionFData& out) {
  return guarded(out, [&] {
    const double scale = scaleFor(reachOf(a));
    return clip(ClipperLib::ctUnion, loopsOf(a, scale), {}, rule, scale, out);
  });
}

// Clipper's offsetting takes the way round of every outline from the one through the lowest
// corner, the first of them when loops meet there; a hole touching its outline at that corner
// would turn them all. Outer loops (those running as the largest does, which holds no other)
// go first, so the first one there is outer.
void outerLoopsFirst(Paths& loops) {
  if (loops.empty()) return;
  const auto largest =
      std::max_element(loops.begin(), loops.end(), [](const Path& p, const Path& q) {
        return std::abs(ClipperLib::Area(p)) < std::abs(ClipperLib::Area(q));
      });
  const bool outerWay = ClipperLib::Orientation(*largest);
  std::vector<bool> outer(loops.size());
  for (size_t i = 0; i < loops.size(); ++i)
    outer[i] = ClipperLib::Orientation(loops[i]) == outerWay;
  Paths ordered;
  ordered.reserve(loops.size());
  for (const bool first : {true, false})
    for (size_t i = 0; i < loops.size(); ++i)
      if (outer[i] == first) ordered.push_back(std::move(loops[i]));
  loops.swap(ordered);
}

namespace {

// A bound on how far a square join or cap reaches from its corner or end, in units of the
// offset: √2 at most.
constexpr double kSquareReach = 1.5;

// How far beyond its corners a join reaches, in units of the offset: a round join the offset
// itself, a miter as far as its limit lets it (Clipper takes a limit below 2 as 2) before it is
// squared off.
double joinReach(Join join, double miterLimit) {
  switch (join) {
  case Join::Miter:
    return std::max(miterLimit, 2.0);
  case Join::Square:
    return kSquareReach;
  case Join::Round:
    break;
  }
  return 1.0;
}

// Twice the signed area of an outline, positive counter-clockwise with y upward; the corners are
// taken from the first, so that a small outline far out keeps its bits.
double twiceArea(const geo::Point* c, int64_t count) {
  double sum = 0.0;
  for (int64_t i = 1; i + 1 < count; ++i)
    sum += (c[i].x - c[0].x) * (c[i + 1].y - c[0].y) - (c[i].y - c[0].y) * (c[i + 1].x - c[0].x);
  return sum;
}

// Whether an outline's corners come to fewer than three points on the grid, where it has no
// area left to offset.
bool lostOnGrid(const RegionOutline& o, const geo::Point* corners, double scale) {
  IntPoint seen[2];
  int found = 0;
  for (int64_t i = 0; i < o.count; ++i) {
    const geo::Point& c = corners[o.first + i];
    const IntPoint p(onGrid(c.x, scale), onGrid(c.y, scale));
    if (std::find(seen, seen + found, p) != seen + found) continue;
    if (found == 2) return false;
    seen[found++] = p;
  }
  return true;
}

// Whether the grid loses an outline that the offset grows: an outer one (running as the largest
// outline does) when growing, a hole when shrinking.
bool grownOutlineLost(Outlines a, double delta, double scale) {
  auto lost = [&](int64_t k) { return lostOnGrid(a.outlines[k], a.corners, scale); };
  auto area = [&](int64_t k) {
    return twiceArea(a.corners + a.outlines[k].first, a.outlines[k].count);
  };
  int64_t k = 0;
  while (k < a.outlineCount && !lost(k)) ++k;
  if (k == a.outlineCount) return false;
  double largest = 0.0;
  for (int64_t j = 0; j < a.outlineCount; ++j) {
    const double twice = area(j);
    if (std::abs(twice) > std::abs(largest)) largest = twice;
  }
  for (; k < a.outlineCount; ++k)
    if (lost(k) && area(k) != 0.0 && ((area(k) > 0.0) == (largest > 0.0)) == (delta < 0.0))
      return true;
  return false;
}

bool allAt(const Path& path, const IntPoint& p) {
  return std::all_of(path.begin(), path.end(), [&](const IntPoint& q) { return q == p; });
}

bool allAt(const geo::Point* corners, int64_t count, const geo::Point& p) {
  return std::all_of(corners, corners + count,
                     [&](const geo::Point& q) { return q.x == p.x && q.y == p.y; });
}

} // namespace

Outcome inset(Outlines a, double delta, Join join, double miterLimit, double arcTolerance,
              RegionFData& out) {
  return guarded(out, [&] {
    const double scale = scaleFor(reachOf(a) + std::abs(delta) * joinReach(join, miterLimit));
    // An outline lost by an offset of less than a grid step changes nothing the grid shows.
    const bool lostMatters = std::abs(delta) * scale >= 1.0 && grownOutlineLost(a, delta, scale);
    if (lostMatters && delta < 0.0) return Outcome::BeyondPrecision;
    Paths loops = loopsOf(a, scale);
    outerLoopsFirst(loops);
    const Outcome outcome = offset(loops, joinOf(join), ClipperLib::etClosedPolygon, -delta,
                                   miterLimit, arcTolerance, scale, out);
    // A hole lost while shrinking matters only where something is left.
    if (outcome != Outcome::Done || !lostMatters || out.outlineCount == 0) return outcome;
    release(out);
    return Outcome::BeyondPrecision;
  });
}

Outcome stroke(Outlines path, bool closed, double width, Join join, EndCap cap, double miterLimit,
               double arcTolerance, RegionFData& out) {
  return guarded(out, [&] {
    if (path.outlineCount == 0 || path.outlines[0].count == 0) return Outcome::Done;
    const geo::Point* corners = path.corners + path.outlines[0].first;
    const bool onePoint = allAt(corners, path.outlines[0].count, corners[0]);
    if (onePoint && cap == EndCap::Butt) return Outcome::Done;
    const double half = std::abs(width) / 2.0;
    const double capReach = cap == EndCap::Square ? kSquareReach : 1.0;
    const double reach = onePoint ? capReach : std::max(joinReach(join, miterLimit), capReach);
    const double scale = scaleFor(reachOf(path) + half * reach);
    const Paths paths = pathsOf(path, scale);
    // Clipper makes a lone point a disc for round joins and a square for the others.
    if (onePoint)
      return offset(paths, cap == EndCap::Round ? ClipperLib::jtRound : ClipperLib::jtSquare,
                    ClipperLib::etOpenButt, half, miterLimit, arcTolerance, scale, out);
    if (allAt(paths[0], paths[0][0]) && half * scale >= 1.0) return Outcome::BeyondPrecision;
    ClipperLib::EndType end = ClipperLib::etClosedLine;
    if (!closed)
      end = cap == EndCap::Round    ? ClipperLib::etOpenRound
            : cap == EndCap::Square ? ClipperLib::etOpenSquare
                                    : ClipperLib::etOpenButt;
    return offset(paths, joinOf(join), end, half, miterLimit, arcTolerance, scale, out);
  });
}

Outcome simplify(Outlines a, double tolerance, RegionFData& out) {
  return guarded(out, [&] {
    const double scale = scaleFor(reachOf(a));
    Paths paths = loopsOf(a, scale);
    ClipperLib::CleanPolygons(paths, std::abs(tolerance) * scale);
    return clip(ClipperLib::ctUnion, paths, {}, FillRule::NonZero, scale, out);
  });
}

namespace {

// Whether the turns between corners can be taken exactly enough: no NaN, which would break the
// sorting's order and every turn, and no overflow.
bool withinHullReach(const geo::Point& p) {
  return std::abs(p.x) <= kHullReach && std::abs(p.y) <= kHullReach;
}

} // namespace

int64_t convexHull(Outlines a, geo::Point* hull) {
  try {
    std::vector<geo::Point> corners;
    for (int64_t k = 0; k < a.outlineCount; ++k)
      corners.insert(corners.end(), a.corners + a.outlines[k].first,
                     a.corners + a.outlines[k].first + a.outlines[k].count);
    if (!std::all_of(corners.begin(), corners.end(), withinHullReach)) return kNoHull;
    std::sort(corners.begin(), corners.end(), [](const geo::Point& p, const geo::Point& q) {
      return p.x < q.x || (p.x == q.x && p.y < q.y);
    });
    corners.erase(std::unique(corners.begin(), corners.end(),
                              [](const geo::Point& p, const geo::Point& q) {
                                return p.x == q.x && p.y == q.y;
                              }),
                  corners.end());
    if (corners.size() < 3) {
      std::copy(corners.begin(), corners.end(), hull);
      return static_cast<int64_t>(corners.size());
    }
    // Andrew's monotone chain: the lower then the upper chain, keeping left turns with y upward,
    // which run clockwise on a y-down screen; written out in reverse below.
    auto turn = [](const geo::Point& o, const geo::Point& p, const geo::Point& q) {
      return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    std::vector<geo::Point> chain(2 * corners.size());
    size_t n = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
      while (n >= 2 && turn(chain[n - 2], chain[n - 1], corners[i]) <= 0) --n;
      chain[n++] = corners[i];
    }
    for (size_t i = corners.size() - 1, lower = n + 1; i-- > 0;) {
      while (n >= lower && turn(chain[n - 2], chain[n - 1], corners[i]) <= 0) --n;
      chain[n++] = corners[i];
    }
    n -= 1; // the first corner closes the chain again
    // Rounded turns of corners almost in line can keep a corner on both chains; a hull has no
    // more corners than there are, and `hull` no room for more.
    if (n > corners.size()) return kNoHull;
    std::reverse_copy(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(n), hull);
    return static_cast<int64_t>(n);
  } catch (...) {
    return kHullOutOfMemory;
  }
}

Outcome triangulate(RegionFData& r) {
  try {
    std::vector<int64_t> triangles;
    for (int64_t k = 0; k < r.outlineCount; ++k) {
      if (r.outlines[k].isHole) continue;
      // The outer outline and the holes right after it, as earcut takes them; its indices count
      // their corners in the same order, from the outline's first.
      std::vector<std::vector<std::array<double, 2>>> rings;
      for (int64_t h = k; h < r.outlineCount && (h == k || r.outlines[h].isHole); ++h) {
        rings.emplace_back();
        for (int64_t i = 0; i < r.outlines[h].count; ++i) {
          const geo::Point& p = r.corners[r.outlines[h].first + i];
          rings.back().push_back({p.x, p.y});
        }
      }
      const std::vector<int64_t> found = mapbox::earcut<int64_t>(rings);
      for (size_t t = 0; t + 2 < found.size(); t += 3) {
        int64_t a = r.outlines[k].first + found[t], b = r.outlines[k].first + found[t + 1],
                c = r.outlines[k].first + found[t + 2];
        const geo::Point &pa = r.corners[a], &pb = r.corners[b], &pc = r.corners[c];
        // Counter-clockwise on screen: the turn a, b, c is negative with y upward.
        if ((pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x) > 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
      }
    }
    auto* kept = static_cast<int64_t*>(std::malloc(sizeof(int64_t) * (triangles.size() + 1)));
    if (!kept) return Outcome::OutOfMemory;
    std::copy(triangles.begin(), triangles.end(), kept);
    r.triangles = kept;
    r.triangleCount = static_cast<int64_t>(triangles.size() / 3);
    return Outcome::Done;
  } catch (const std::bad_alloc&) {
    return Outcome::OutOfMemory;
  } catch (...) {
    return Outcome::Failed;
  }
}

void release(RegionFData& region) {
  std::free(region.outlines);
  std::free(region.corners);
  std::free(region.triangles);
  region = {};
}

} // namespace regions
