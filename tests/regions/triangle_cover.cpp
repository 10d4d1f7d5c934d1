#include "triangle_cover.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "exact_sign.h"

namespace regions::checks {

namespace {

constexpr size_t kMostFaults = 24;

using geo::Point;

std::string at(Point p) {
  std::ostringstream s;
  s.precision(17);
  s << "(" << p.x << ", " << p.y << ")";
  return s.str();
}

bool before(Point a, Point b) {
  return a.x < b.x || (a.x == b.x && a.y < b.y);
}
bool below(Point a, Point b) {
  return a.y < b.y || (a.y == b.y && a.x < b.x);
}

// Edges as a count of the times each piece between corners is run, the two ways counting
// against each other: a piece run from its first end (in x, then y) to its second counts +1.
// An edge passing corners on its way counts as its pieces between them, so that a triangle's
// side along two edges of the region, or of two triangles, cancels them.
class EdgeCounts {
public:
  explicit EdgeCounts(const RegionFData& r) : byX_(r.corners, r.corners + r.cornerCount) {
    std::sort(byX_.begin(), byX_.end(), before);
    byX_.erase(std::unique(byX_.begin(), byX_.end(),
                           [](Point a, Point b) { return a.x == b.x && a.y == b.y; }),
               byX_.end());
    byY_ = byX_;
    std::sort(byY_.begin(), byY_.end(), below);
  }

  void run(Point from, Point to, int times) {
    if (!before(from, to)) {
      std::swap(from, to);
      times = -times;
    }
    // The corners on the edge between its ends, found among those within its box across the
    // narrower of its extents, then put in x then y as the edge runs.
    const Point bottom = below(from, to) ? from : to, top = below(from, to) ? to : from;
    const auto firstX = std::upper_bound(byX_.begin(), byX_.end(), from, before),
               lastX = std::lower_bound(byX_.begin(), byX_.end(), to, before);
    const auto firstY = std::upper_bound(byY_.begin(), byY_.end(), bottom, below),
               lastY = std::lower_bound(byY_.begin(), byY_.end(), top, below);
    const bool acrossX = lastX - firstX <= lastY - firstY;
    std::vector<Point> on;
    for (auto c = acrossX ? firstX : firstY; c < (acrossX ? lastX : lastY); ++c)
      if (c->x >= from.x && c->x <= to.x && c->y >= bottom.y && c->y <= top.y &&
          orientationSign(from, to, *c) == 0)
        on.push_back(*c);
    std::sort(on.begin(), on.end(), before);
    on.insert(on.begin(), from);
    on.push_back(to);
    for (size_t i = 0; i + 1 < on.size(); ++i)
      counts_[{{on[i].x, on[i].y}, {on[i + 1].x, on[i + 1].y}}] += times;
  }
  // Each piece whose count is not zero, with its count.
  template <class Report> void left(Report report) const {
    for (const auto& [edge, count] : counts_)
      if (count != 0)
        report(Point{edge.first.first, edge.first.second},
               Point{edge.second.first, edge.second.second}, count);
  }

private:
  using Key = std::pair<double, double>;
  std::vector<Point> byX_, byY_; // the region's corners, each once, in x then y and in y then x
  std::map<std::pair<Key, Key>, long> counts_;
};

} // namespace

std::vector<std::string> triangleCoverFaults(const RegionFData& r) {
  std::vector<std::string> faults;
  auto fault = [&](const std::string& what) {
    if (faults.size() < kMostFaults) faults.push_back(what);
  };
  if (r.triangleCount > 0 && !r.triangles) return {"triangles counted but not there"};
  EdgeCounts edges(r);
  Expansion twice; // the triangles' areas less the region's, twice over
  for (int64_t t = 0; t < r.triangleCount; ++t) {
    Point c[3];
    bool named = true;
    for (int i = 0; i < 3; ++i) {
      const int64_t k = r.triangles[3 * t + i];
      named = named && k >= 0 && k < r.cornerCount;
      if (named) c[i] = r.corners[k];
    }
    if (!named) {
      fault("triangle " + std::to_string(t) + " names a corner the region lacks");
      continue;
    }
    // Counter-clockwise on a y-down screen is clockwise with y up.
    if (orientationSign(c[0], c[1], c[2]) >= 0)
      fault("triangle " + std::to_string(t) + " " + at(c[0]) + " " + at(c[1]) + " " + at(c[2]) +
            (orientationSign(c[0], c[1], c[2]) == 0 ? " has no area" : " runs clockwise"));
    for (int i = 0; i < 3; ++i) {
      const Point p = c[i], q = c[(i + 1) % 3];
      edges.run(p, q, 1);
      twice.addProduct(q.x, p.y);
      twice.addProduct(-p.x, q.y);
    }
  }
  for (int64_t k = 0; k < r.outlineCount; ++k) {
    const Point* c = r.corners + r.outlines[k].first;
    const int64_t n = r.outlines[k].count;
    for (int64_t i = 0; i < n; ++i) {
      const Point p = c[i], q = c[(i + 1) % n];
      edges.run(p, q, -1);
      twice.addProduct(-q.x, p.y);
      twice.addProduct(p.x, q.y);
    }
  }
  if (twice.sign() != 0)
    fault(std::string("the triangles' areas add up to ") + (twice.sign() > 0 ? "more" : "less") +
          " than the region's");
  edges.left([&](Point p, Point q, long count) {
    fault("edge " + at(p) + " " + at(q) + " run " + std::to_string(count) +
          " times more one way than the other by triangles and outlines together");
  });
  return faults;
}

} // namespace regions::checks
