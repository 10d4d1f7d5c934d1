// The region engine's entry points. The set operations and the fill rules are the engine's own
// (engine/overlay.h); offsetting and stroking take Clipper's raw offset outlines (Debian's source
// package, compiled with the libraries' own flags; cmake/Clipper.cmake) and read them by the
// non-zero rule through the engine's own overlay, as Simplify does with Clipper's cleaned
// outlines, so that every result is the overlay's: valid by construction.
#include "engine.h"

#include <clipper.hpp>
#include <mapbox/earcut.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/overlay.h"

namespace regions {

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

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

Paths pathsOf(Outlines a, double scale) {
  Paths paths(static_cast<size_t>(a.outlineCount));
  for (int64_t k = 0; k < a.outlineCount; ++k) {
    const geo::Point* corners = a.corners + a.outlines[k].first;
    for (int64_t i = 0; i < a.outlines[k].count; ++i)
      paths[static_cast<size_t>(k)].push_back(
          IntPoint(onGrid(corners[i].x, scale), onGrid(corners[i].y, scale)));
  }
  return paths;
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

// The region Clipper's outlines on the grid enclose by the non-zero rule, from the overlay.
Outcome regionOf(const Paths& paths, double scale, RegionFData& out) {
  std::vector<RegionOutline> outlines;
  std::vector<geo::Point> corners;
  for (const Path& path : paths) {
    outlines.push_back(
        {static_cast<int64_t>(corners.size()), static_cast<int64_t>(path.size()), 0});
    for (const IntPoint& p : path)
      corners.push_back({static_cast<double>(p.X) / scale, static_cast<double>(p.Y) / scale});
  }
  const Outlines all{outlines.data(), static_cast<int64_t>(outlines.size()), corners.data()};
  return engine::overlay(&all, 1, FillRule::NonZero, Operation::Union, out);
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

Outcome offset(const Paths& paths, ClipperLib::JoinType join, ClipperLib::EndType end, double delta,
               double miterLimit, double arcTolerance, double scale, RegionFData& out) {
  ClipperLib::ClipperOffset offsetter(miterLimit, arcTolerance * scale);
  offsetter.AddPaths(paths, join, end);
  Paths grown;
  offsetter.Execute(grown, delta * scale);
  return regionOf(grown, scale, out);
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

} // namespace

Outcome combine(Operation op, Outlines a, Outlines b, FillRule rule, RegionFData& out) {
  const Outlines operands[] = {a, b};
  return engine::overlay(operands, 2, rule, op, out);
}

Outcome normalise(Outlines a, FillRule rule, RegionFData& out) {
  return engine::overlay(&a, 1, rule, Operation::Union, out);
}

Outcome inset(Outlines a, double delta, Join join, double miterLimit, double arcTolerance,
              RegionFData& out) {
  return guarded(out, [&] {
    // A grown outline may reach miterLimit × |delta| beyond its corners.
    const double scale = scaleFor(reachOf(a) + std::abs(delta) * std::max(miterLimit, 2.0));
    Paths loops = pathsOf(a, scale);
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
    Paths paths = pathsOf(a, scale);
    ClipperLib::CleanPolygons(paths, std::abs(tolerance) * scale);
    return regionOf(paths, scale, out);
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
