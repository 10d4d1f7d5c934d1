// The region engine's entry points: the overlay (engine/overlay.h) for every region made, the
// bands of engine/bands.h for offsetting and stroking, engine/triangles.h for the triangles.
#include "engine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "../bridge/platform.h"
#include "engine/bands.h"
#include "engine/guarded.h"
#include "engine/overlay.h"
#include "engine/triangles.h"

namespace regions {

namespace {

using engine::guarded;

double distance(geo::Point a, geo::Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return plat::sqrt(dx * dx + dy * dy);
}

double distanceToSegment(geo::Point p, geo::Point a, geo::Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
  if (!(length2 > 0)) return distance(p, a);
  double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return distance(p, {a.x + t * dx, a.y + t * dy});
}

// An outline without the corners that lie within `tolerance` of the corner before them or of the
// segment between their neighbours, pass after pass until none does.
std::vector<geo::Point> cleaned(const geo::Point* corners, int64_t count, double tolerance) {
  std::vector<geo::Point> kept(corners, corners + count), next;
  for (bool changed = true; changed && kept.size() >= 3;) {
    changed = false;
    next.clear();
    const size_t n = kept.size();
    for (size_t i = 0; i < n; ++i) {
      const geo::Point before = next.empty() ? kept[n - 1] : next.back(), at = kept[i],
                       after = kept[(i + 1) % n];
      if (n - (i - next.size()) > 3 && (distance(at, before) <= tolerance ||
                                        distanceToSegment(at, before, after) <= tolerance)) {
        changed = true;
        continue;
      }
      next.push_back(at);
    }
    kept.swap(next);
  }
  return kept;
}

} // namespace

Outcome combine(Operation op, Outlines a, Outlines b, FillRule rule, RegionFData& out) {
  const Outlines operands[] = {a, b};
  return engine::overlay(operands, 2, rule, op, out);
}

Outcome normalise(Outlines a, FillRule rule, RegionFData& out) {
  return engine::overlay(&a, 1, rule, Operation::Union, out);
}

namespace {

// Grown or shrunk with round joins, by the raw offset outlines' winding numbers (Clipper's
// method). Every outline runs with the region on its right (y upward). Growing, the raw offsets to
// the left of the outlines wind -1 round all within the distance of the region, as the region's
// own outlines do round it. Shrinking, the outlines run backward, with the region on their left:
// their raw offsets wind +1 round what lies further than the distance inside it, as the backward
// outlines do round the region itself.
Outcome insetRound(Outlines a, double delta, const engine::JoinStyle& style, RegionFData& out) {
  engine::Pieces region, raw;
  std::vector<geo::Point> ring;
  for (int64_t k = 0; k < a.outlineCount; ++k) {
    const geo::Point* corners = a.corners + a.outlines[k].first;
    ring.assign(corners, corners + a.outlines[k].count);
    if (delta > 0) std::reverse(ring.begin(), ring.end());
    region.add(ring);
    engine::addOffsetOutline(ring.data(), static_cast<int64_t>(ring.size()),
                             delta < 0 ? -delta : delta, style, raw);
  }
  const Outlines operands[] = {region.view(), raw.view()};
  if (delta < 0) return engine::overlay(operands, 2, FillRule::Negative, Operation::Union, out);
  return engine::overlay(operands, 2, FillRule::Positive, Operation::Intersection, out);
}

// Grown by its union with the band within the distance of its outlines, shrunk by the difference.
// Mitres and squared corners take this way: their raw offset outlines' winding numbers can leave
// out what lies between a mitre and a loop of another outline's offset.
Outcome insetByBand(Outlines a, double delta, const engine::JoinStyle& style, RegionFData& out) {
  engine::Pieces band;
  const double h = delta < 0 ? -delta : delta;
  for (int64_t k = 0; k < a.outlineCount; ++k)
    engine::addBand(a.corners + a.outlines[k].first, a.outlines[k].count, true, h, style,
                    EndCap::Butt, band);
  const Outlines operands[] = {a, band.view()};
  return engine::overlay(operands, 2, FillRule::NonZero,
                         delta < 0 ? Operation::Union : Operation::Difference, out);
}

} // namespace

Outcome inset(Outlines a, double delta, Join join, double miterLimit, double arcTolerance,
              RegionFData& out) {
  return guarded(out, [&] {
    const engine::JoinStyle style{join, miterLimit, arcTolerance};
    return join == Join::Round ? insetRound(a, delta, style, out)
                               : insetByBand(a, delta, style, out);
  });
}

Outcome stroke(Outlines path, bool closed, double width, Join join, EndCap cap, double miterLimit,
               double arcTolerance, RegionFData& out) {
  return guarded(out, [&] {
    engine::Pieces band;
    const engine::JoinStyle style{join, miterLimit, arcTolerance};
    const double h = (width < 0 ? -width : width) / 2.0;
    if (h > 0)
      for (int64_t k = 0; k < path.outlineCount; ++k)
        engine::addBand(path.corners + path.outlines[k].first, path.outlines[k].count, closed, h,
                        style, cap, band);
    const Outlines pieces = band.view();
    return engine::overlay(&pieces, 1, FillRule::NonZero, Operation::Union, out);
  });
}

Outcome simplify(Outlines a, double tolerance, RegionFData& out) {
  return guarded(out, [&] {
    engine::Pieces kept;
    for (int64_t k = 0; k < a.outlineCount; ++k) {
      const std::vector<geo::Point> c =
          cleaned(a.corners + a.outlines[k].first, a.outlines[k].count,
                  tolerance < 0 ? -tolerance : tolerance);
      if (c.size() >= 3) kept.add(c);
    }
    const Outlines outlines = kept.view();
    return engine::overlay(&outlines, 1, FillRule::NonZero, Operation::Union, out);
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
    const std::vector<int64_t> triangles = engine::triangles(r);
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
