#include "region_validity.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "exact_sign.h"

namespace regions::checks {

namespace {

constexpr size_t kMostFaults = 24;

using geo::Point;

bool same(Point a, Point b) {
  return a.x == b.x && a.y == b.y;
}

std::string at(Point p) {
  std::ostringstream s;
  s.precision(17);
  s << "(" << p.x << ", " << p.y << ")";
  return s.str();
}

struct Box {
  double left, top, right, bottom;
  bool meets(const Box& o) const {
    return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
  }
  bool holds(Point p) const { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; }
  bool holds(const Box& o) const {
    return left <= o.left && o.right <= right && top <= o.top && o.bottom <= bottom;
  }
};

Box boxOf(Point a, Point b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A ring's course through a point: from `from` through the point to `to`. At a corner, its
// neighbours; inside an edge, the edge's ends.
struct Passage {
  int64_t ring;
  Point from, to;
};

// Whether q lies left (with y up) of the course from → p → to, just beside p.
bool leftOf(const Passage& c, Point p, Point q) {
  const int turn = orientationSign(c.from, p, c.to);
  const bool first = orientationSign(c.from, p, q) > 0, second = orientationSign(p, c.to, q) > 0;
  if (turn > 0) return first && second;
  if (turn < 0) return first || second;
  return first;
}

enum class Location { Outside, Inside, OnBoundary };

struct UnionFind {
  explicit UnionFind(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
  size_t add() {
    parent.push_back(parent.size());
    return parent.size() - 1;
  }
  size_t find(size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  }
  // False when the two were joined already.
  bool join(size_t a, size_t b) {
    a = find(a);
    b = find(b);
    if (a == b) return false;
    parent[a] = b;
    return true;
  }
  std::vector<size_t> parent;
};

class Checker {
public:
  explicit Checker(const RegionFData& r) : r_(r) {}

  std::vector<std::string> run() {
    if (!checkRings()) return faults_;
    checkEdges();
    checkMeetings();
    checkNesting();
    return faults_;
  }

private:
  int64_t count(int64_t k) const { return r_.outlines[k].count; }
  Point corner(int64_t k, int64_t i) const {
    const int64_t n = count(k);
    return r_.corners[r_.outlines[k].first + ((i % n) + n) % n];
  }
  bool isHole(int64_t k) const { return r_.outlines[k].isHole != 0; }

  void fault(const std::string& what) {
    if (faults_.size() < kMostFaults) faults_.push_back(what);
  }
  static std::string name(int64_t k) { return "outline " + std::to_string(k + 1); }

  // Corner counts, repeated corners, orientations, and which outer outline each belongs to.
  // False when the outlines cannot be read as pieces at all.
  bool checkRings() {
    piece_.assign(r_.outlineCount, 0);
    box_.resize(r_.outlineCount);
    int64_t outer = -1;
    for (int64_t k = 0; k < r_.outlineCount; ++k) {
      if (count(k) < 3) {
        fault(name(k) + " has " + std::to_string(count(k)) + " corners");
        return false;
      }
      if (!isHole(k)) outer = k;
      if (outer < 0) {
        fault("a hole comes before every outer outline");
        return false;
      }
      piece_[k] = outer;
      Box& b = box_[k];
      b = boxOf(corner(k, 0), corner(k, 0));
      Expansion twiceArea; // positive counter-clockwise on a y-down screen
      for (int64_t i = 0; i < count(k); ++i) {
        const Point p = corner(k, i), q = corner(k, i + 1);
        b = {std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x),
             std::max(b.bottom, p.y)};
        twiceArea.addProduct(q.x, p.y);
        twiceArea.addProduct(-p.x, q.y);
        auto& seen = cornerAt_[{p.x, p.y}];
        if (std::any_of(seen.begin(), seen.end(), [k](const auto& s) { return s.first == k; }))
          fault(name(k) + " repeats its corner " + at(p));
        seen.push_back({k, i});
      }
      const int sign = twiceArea.sign();
      if (sign == 0)
        fault(name(k) + " encloses no area");
      else if ((sign < 0) != isHole(k))
        fault(name(k) + (isHole(k) ? ", a hole, runs counter-clockwise"
                                   : ", an outer outline, runs clockwise"));
    }
    return true;
  }

  struct Edge {
    int64_t ring, index;
    Point a, b;
    Box box;
  };

  bool adjacent(const Edge& e, const Edge& f) const {
    if (e.ring != f.ring) return false;
    const int64_t n = count(e.ring), d = (e.index - f.index + n) % n;
    return d == 1 || d == n - 1;
  }

  // Every two edges whose boxes meet, found by a sweep over their left ends.
  void checkEdges() {
    std::vector<Edge> edges;
    for (int64_t k = 0; k < r_.outlineCount; ++k)
      for (int64_t i = 0; i < count(k); ++i) {
        const Point a = corner(k, i), b = corner(k, i + 1);
        edges.push_back({k, i, a, b, boxOf(a, b)});
      }
    std::sort(edges.begin(), edges.end(),
              [](const Edge& e, const Edge& f) { return e.box.left < f.box.left; });
    for (size_t i = 0; i < edges.size(); ++i)
      for (size_t j = i + 1; j < edges.size() && edges[j].box.left <= edges[i].box.right; ++j)
        if (edges[i].box.meets(edges[j].box)) compare(edges[i], edges[j]);
  }

  void compare(const Edge& e, const Edge& f) {
    const int o1 = orientationSign(e.a, e.b, f.a), o2 = orientationSign(e.a, e.b, f.b);
    const int o3 = orientationSign(f.a, f.b, e.a), o4 = orientationSign(f.a, f.b, e.b);
    auto both = [&] { return name(e.ring) + (e.ring == f.ring ? "" : " and " + name(f.ring)); };
    if (o1 == 0 && o2 == 0) {
      // On one line: along whichever axis it is not upright to.
      const bool alongX = e.a.x != e.b.x;
      auto lo = [&](const Edge& g) { return alongX ? g.box.left : g.box.top; };
      auto hi = [&](const Edge& g) { return alongX ? g.box.right : g.box.bottom; };
      if (std::min(hi(e), hi(f)) > std::max(lo(e), lo(f))) {
        fault(both() + (adjacent(e, f) ? " folds back on itself at " : " overlap along edges at ") +
              at(e.a));
        return;
      }
    } else if (o1 * o2 < 0 && o3 * o4 < 0) {
      fault(both() + " cross between " + at(e.a) + " and " + at(e.b));
      return;
    }
    Point touch;
    if (same(e.a, f.a) || same(e.a, f.b))
      touch = e.a;
    else if (same(e.b, f.a) || same(e.b, f.b))
      touch = e.b;
    else if (o1 == 0 && e.box.holds(f.a))
      touch = f.a;
    else if (o2 == 0 && e.box.holds(f.b))
      touch = f.b;
    else if (o3 == 0 && f.box.holds(e.a))
      touch = e.a;
    else if (o4 == 0 && f.box.holds(e.b))
      touch = e.b;
    else
      return;
    if (e.ring == f.ring) {
      const Point shared = same(e.a, f.b) ? e.a : e.b;
      if (!adjacent(e, f) || !same(touch, shared))
        fault(both() + " touches itself at " + at(touch));
      return;
    }
    meetings_.insert({touch.x, touch.y});
    for (const Edge* g : {&e, &f})
      if (!same(touch, g->a) && !same(touch, g->b))
        midEdge_[{touch.x, touch.y}].push_back({g->ring, g->a, g->b});
  }

  // Where outlines meet: none may cross another there, and the outlines of one piece must not
  // meet in a cycle (outline, point, outline, point, ... back to the first).
  void checkMeetings() {
    UnionFind links(r_.outlineCount);
    for (const Key& key : meetings_) {
      const Point p{key.first, key.second};
      std::vector<Passage> passages;
      for (const auto& [ring, index] : cornerAt_[key])
        passages.push_back({ring, corner(ring, index - 1), corner(ring, index + 1)});
      for (const Passage& c : midEdge_[key]) {
        const bool known = std::any_of(passages.begin(), passages.end(),
                                       [&](const Passage& d) { return d.ring == c.ring; });
        if (!known) passages.push_back(c);
      }
      for (size_t i = 0; i < passages.size(); ++i)
        for (size_t j = i + 1; j < passages.size(); ++j)
          if (leftOf(passages[i], p, passages[j].from) != leftOf(passages[i], p, passages[j].to))
            fault(name(passages[i].ring) + " and " + name(passages[j].ring) + " cross at " + at(p));
      // The rings of each piece through p, linked through a node of their own for p.
      std::map<int64_t, std::vector<int64_t>> byPiece;
      for (const Passage& c : passages) byPiece[piece_[c.ring]].push_back(c.ring);
      for (const auto& [piece, rings] : byPiece) {
        if (rings.size() < 2) continue;
        const size_t node = links.add();
        for (int64_t ring : rings)
          if (!links.join(ring, node))
            fault("the interior of " + name(piece) + " is cut in two at " + at(p));
      }
    }
  }

  // Where a point of ring `k` that is not on ring `l`'s boundary lies against it; OnBoundary
  // only when every corner and edge midpoint of `k` is on it.
  Location locate(int64_t k, int64_t l) const {
    for (int64_t i = 0; i < count(k); ++i) {
      const Location where = locate(Midpoint{corner(k, i), corner(k, i)}, l);
      if (where != Location::OnBoundary) return where;
    }
    for (int64_t i = 0; i < count(k); ++i) {
      const Location where = locate(Midpoint{corner(k, i), corner(k, i + 1)}, l);
      if (where != Location::OnBoundary) return where;
    }
    return Location::OnBoundary;
  }

  // By the crossings of a ray to the right, each edge taken with its lower end and without its
  // upper one (with y up).
  Location locate(const Midpoint& m, int64_t l) const {
    bool inside = false;
    for (int64_t i = 0; i < count(l); ++i) {
      const Point a = corner(l, i), b = corner(l, i + 1);
      const int ya = compareY(m, a.y), yb = compareY(m, b.y);
      if (ya * yb <= 0) {
        const int xa = compareX(m, a.x), xb = compareX(m, b.x);
        if (xa * xb <= 0 && orientationSign(a, b, m) == 0) return Location::OnBoundary;
      }
      if ((ya < 0) != (yb < 0)) {
        const int side = orientationSign(a, b, m);
        if ((b.y > a.y) == (side > 0)) inside = !inside;
      }
    }
    return inside ? Location::Inside : Location::Outside;
  }

  // An outline inside another lies inside its box too: only then is it looked for.
  bool within(int64_t k, int64_t l) const {
    return box_[l].holds(box_[k]) && locate(k, l) == Location::Inside;
  }

  // Holes inside their outline and outside one another; no piece inside another's area.
  void checkNesting() {
    std::map<int64_t, std::vector<int64_t>> holes;
    for (int64_t k = 0; k < r_.outlineCount; ++k)
      if (isHole(k)) holes[piece_[k]].push_back(k);
    for (const auto& [outer, inner] : holes)
      for (int64_t h : inner) {
        if (!within(h, outer)) fault("hole " + name(h) + " lies outside " + name(outer));
        for (int64_t other : inner)
          if (other != h && within(h, other))
            fault("hole " + name(h) + " lies inside hole " + name(other));
      }
    for (int64_t k = 0; k < r_.outlineCount; ++k) {
      if (isHole(k)) continue;
      for (int64_t l = 0; l < r_.outlineCount; ++l) {
        if (isHole(l) || l == k || !within(k, l)) continue;
        const auto& inner = holes[l];
        const bool inHole =
            std::any_of(inner.begin(), inner.end(), [&](int64_t h) { return within(k, h); });
        if (!inHole) fault(name(k) + " lies inside the area of " + name(l));
      }
    }
  }

  const RegionFData& r_;
  std::vector<std::string> faults_;
  std::vector<int64_t> piece_; // the outer outline of each outline's piece
  std::vector<Box> box_;
  using Key = std::pair<double, double>;
  std::map<Key, std::vector<std::pair<int64_t, int64_t>>> cornerAt_; // ring, corner index
  std::map<Key, std::vector<Passage>> midEdge_; // rings passing through inside an edge
  std::set<Key> meetings_;                      // where two outlines meet
};

} // namespace

std::vector<std::string> validityFaults(const RegionFData& region) {
  return Checker(region).run();
}

} // namespace regions::checks
