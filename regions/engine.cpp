// The region engine on Clipper (Debian's source package, compiled with the libraries' own flags;
// cmake/Clipper.cmake). Every call scales its operands onto Clipper's integer grid, runs one
// Clipper operation into a tree of outlines, and writes the tree back as a region: each outer
// outline followed by its holes, then what lies inside those holes, depth first.
#include "engine.h"

#include <clipper.hpp>
#include <mapbox/earcut.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <new>
#include <unordered_map>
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

struct CornerHash {
  size_t operator()(const IntPoint& p) const {
    return std::hash<cInt>()(p.X) * 0x9e3779b97f4a7c15u ^ std::hash<cInt>()(p.Y);
  }
};

// Adds the closed outline `path` to `loops` as loops that pass each corner once: where the path
// comes back to a corner it has passed, the loop it closes there goes on its own. The loops have
// the path's edges, so every fill rule reads the same area from them; Clipper can misread an
// outline touching itself at many corners (as its own results may), and reads simple ones
// soundly.
void addLoops(const Path& path, Paths& loops) {
  std::unordered_map<IntPoint, size_t, CornerHash> placeOf; // a corner's place in `open`
  Path open;                                                // corners of the loop not yet closed
  for (const IntPoint& p : path) {
    const auto [place, fresh] = placeOf.try_emplace(p, open.size());
    if (fresh) {
      open.push_back(p);
      continue;
    }
    const size_t first = place->second;
    if (open.size() - first >= 3) loops.emplace_back(open.begin() + first, open.end());
    for (size_t i = first + 1; i < open.size(); ++i) placeOf.erase(open[i]);
    open.resize(first + 1);
  }
  if (open.size() >= 3) loops.push_back(std::move(open));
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

// Counts the outlines and corners of the tree, outer outlines and holes alike.
void countTree(const PolyNode& node, int64_t& outlines, int64_t& corners) {
  for (const PolyNode* child : node.Childs) {
    outlines += 1;
    corners += static_cast<int64_t>(child->Contour.size());
    countTree(*child, outlines, corners);
  }
}

// How a tree's outlines are written back: scaled back from the grid, and in their own order or
// turned round (Clipper's outer outlines run counter-clockwise with y upwards, which on a y-down
// screen is clockwise; regions keep the screen's counter-clockwise).
struct Writing {
  double unscale;
  bool turned;
};

void appendOutline(const PolyNode& node, bool hole, Writing w, RegionFData& out) {
  const Path& path = node.Contour;
  RegionOutline& o = out.outlines[out.outlineCount++];
  o.first = out.cornerCount;
  o.count = static_cast<int64_t>(path.size());
  o.isHole = hole ? 1 : 0;
  auto write = [&](const IntPoint& p) {
    out.corners[out.cornerCount++] = {static_cast<double>(p.X) * w.unscale,
                                      static_cast<double>(p.Y) * w.unscale};
  };
  if (w.turned)
    std::for_each(path.rbegin(), path.rend(), write);
  else
    std::for_each(path.begin(), path.end(), write);
}

// Each outer outline, then its holes, then the tree inside each hole.
void appendTree(const PolyNode& outers, Writing w, RegionFData& out) {
  for (const PolyNode* outer : outers.Childs) {
    appendOutline(*outer, false, w, out);
    for (const PolyNode* hole : outer->Childs) appendOutline(*hole, true, w, out);
    for (const PolyNode* hole : outer->Childs) appendTree(*hole, w, out);
  }
}

// `turned`: the tree's outlines run Clipper's way round, to be written the region's way.
Outcome regionOf(const PolyTree& tree, double scale, bool turned, RegionFData& out) {
  out = {};
  int64_t outlines = 0, corners = 0;
  countTree(tree, outlines, corners);
  if (outlines == 0) return Outcome::Done;
  out.outlines = static_cast<RegionOutline*>(std::malloc(sizeof(RegionOutline) * outlines));
  out.corners = static_cast<geo::Point*>(std::malloc(sizeof(geo::Point) * corners));
  if (!out.outlines || !out.corners) {
    release(out);
    return Outcome::OutOfMemory;
  }
  appendTree(tree, {1.0 / scale, turned}, out);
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
  ClipperLib::Clipper clipper;
  // The region's way round. Results are not asked to be strictly simple: Clipper's pass that
  // splits outlines touching themselves can give a split-off piece the wrong side (an area
  // counted as a hole outside any outline), and rounding crossings to the grid can leave an
  // edge across a corner within a step of it either way.
  clipper.ReverseSolution(true);

  const bool subjectEdges = clipper.AddPaths(subject, ClipperLib::ptSubject, true);
  const bool clipEdges = clipper.AddPaths(clip, ClipperLib::ptClip, true);
  // Clipper reports failure when it has no edge at all (no outline, or only outlines without
  // area); nothing in, nothing out.
  if (!subjectEdges && !clipEdges) return Outcome::Done;
  PolyTree tree;
  const auto fill = fillOf(rule);
  if (!clipper.Execute(type, tree, fill, fill)) return Outcome::Failed;
  return regionOf(tree, scale, false, out);
}

// `subject` less `clip`, both read by `rule`, into `result` as Clipper's paths (outer outlines
// its way round, holes the other).
bool difference(const Paths& subject, const Paths& clip, FillRule rule, Paths& result) {
  ClipperLib::Clipper clipper;
  const bool subjectEdges = clipper.AddPaths(subject, ClipperLib::ptSubject, true);
  const bool clipEdges = clipper.AddPaths(clip, ClipperLib::ptClip, true);
  const auto fill = fillOf(rule);
  return (!subjectEdges && !clipEdges) ||
         clipper.Execute(ClipperLib::ctDifference, result, fill, fill);
}

// Clipper's own exclusive or can give a piece of the result the wrong side where the operands'
// edges overlap and their corners touch (the piece then counted as a hole outside every
// outline). Its two differences hold there; they share edges only, and their union by the
// non-zero rule joins them.
Outcome exclusiveOr(const Paths& a, const Paths& b, FillRule rule, double scale, RegionFData& out) {
  Paths pieces, others;
  if (!difference(a, b, rule, pieces) || !difference(b, a, rule, others)) return Outcome::Failed;
  pieces.insert(pieces.end(), others.begin(), others.end());
  return clip(ClipperLib::ctUnion, pieces, {}, FillRule::NonZero, scale, out);
}

Outcome offset(const Paths& paths, ClipperLib::JoinType join, ClipperLib::EndType end, double delta,
               double miterLimit, double arcTolerance, double scale, RegionFData& out) {
  ClipperLib::ClipperOffset offsetter(miterLimit, arcTolerance * scale);
  offsetter.AddPaths(paths, join, end);
  PolyTree grown;
  offsetter.Execute(grown, delta * scale);
  return regionOf(grown, scale, true, out);
}

} // namespace

Outcome combine(Operation op, Outlines a, Outlines b, FillRule rule, RegionFData& out) {
  return guarded(out, [&] {
    const double scale = scaleFor(std::max(reachOf(a), reachOf(b)));
    const Paths first = loopsOf(a, scale), second = loopsOf(b, scale);
    if (op == Operation::ExclusiveOr) return exclusiveOr(first, second, rule, scale, out);
    static constexpr ClipperLib::ClipType kTypes[] = {
        ClipperLib::ctUnion, ClipperLib::ctIntersection, ClipperLib::ctDifference};
    return clip(kTypes[static_cast<int>(op)], first, second, rule, scale, out);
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
  std::stable_partition(loops.begin(), loops.end(),
                        [&](const Path& p) { return ClipperLib::Orientation(p) == outerWay; });
}

Outcome inset(Outlines a, double delta, Join join, double miterLimit, double arcTolerance,
              RegionFData& out) {
  return guarded(out, [&] {
    // A grown outline may reach miterLimit × |delta| beyond its corners.
    const double scale = scaleFor(reachOf(a) + std::abs(delta) * std::max(miterLimit, 2.0));
    Paths loops = loopsOf(a, scale);
    outerLoopsFirst(loops);
    return offset(loops, joinOf(join), ClipperLib::etClosedPolygon, -delta, miterLimit,
                  arcTolerance, scale, out);
  });
}

Outcome stroke(Outlines path, bool closed, double width, Join join, EndCap cap, double miterLimit,
               double arcTolerance, RegionFData& out) {
  return guarded(out, [&] {
    const double half = std::abs(width) / 2.0;
    const double scale = scaleFor(reachOf(path) + half * std::max(miterLimit, 2.0));
    ClipperLib::EndType end = ClipperLib::etClosedLine;
    if (!closed)
      end = cap == EndCap::Round    ? ClipperLib::etOpenRound
            : cap == EndCap::Square ? ClipperLib::etOpenSquare
                                    : ClipperLib::etOpenButt;
    return offset(pathsOf(path, scale), joinOf(join), end, half, miterLimit, arcTolerance, scale,
                  out);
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

int64_t convexHull(Outlines a, geo::Point* hull) {
  try {
    std::vector<geo::Point> corners;
    for (int64_t k = 0; k < a.outlineCount; ++k)
      corners.insert(corners.end(), a.corners + a.outlines[k].first,
                     a.corners + a.outlines[k].first + a.outlines[k].count);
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
    std::reverse_copy(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(n), hull);
    return static_cast<int64_t>(n);
  } catch (...) {
    return -1;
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
