#include "bands.h"

#include "../../bridge/platform.h"
#include "../../geometry/elementary.h"

namespace regions::engine {

namespace {

struct Vec {
  double x, y;
};
Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
Vec operator*(double s, Vec a) {
  return {s * a.x, s * a.y};
}
double dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
double cross(Vec a, Vec b) {
  return a.x * b.y - a.y * b.x;
}
Vec leftOf(Vec a) {
  return {-a.y, a.x};
}
Vec rightOf(Vec a) {
  return {a.y, -a.x};
}
// a scaled to length 1 (a not zero), scaled first by its larger component so that the squares
// neither overflow nor vanish.
Vec unit(Vec a) {
  const double ax = a.x < 0 ? -a.x : a.x, ay = a.y < 0 ? -a.y : a.y, m = ax > ay ? ax : ay;
  const Vec b{a.x / m, a.y / m};
  const double length = plat::sqrt(dot(b, b));
  return {b.x / length, b.y / length};
}
Vec vec(geo::Point p) {
  return {p.x, p.y};
}
geo::Point point(Vec v) {
  return {v.x, v.y};
}

class Band {
public:
  Band(double h, const JoinStyle& style, Pieces& out) : h_(h), style_(style), out_(out) {
    // Chords of an arc of radius h stay within the tolerance when each spans at most this angle.
    const double t = style.arcTolerance < h ? style.arcTolerance / h : 1.0;
    maxStep_ = 2.0 * geo::acos(1.0 - t);
  }

  // The rectangle along edge ab.
  void edge(Vec a, Vec b) {
    const Vec n = h_ * leftOf(unit(b - a));
    piece({a + n, a - n, b - n, b + n});
  }

  // The join at corner p between the edge arriving along u and the one leaving along v (unit
  // vectors), on the outer side of the turn; nothing where the path runs straight on.
  void join(Vec p, Vec u, Vec v) {
    const double turn = cross(u, v);
    if (turn == 0 && dot(u, v) > 0) return;
    if (turn > 0)
      outerSide(p, h_ * rightOf(u), h_ * rightOf(v), style_.join, style_.miterLimit);
    else if (turn < 0)
      outerSide(p, h_ * leftOf(v), h_ * leftOf(u), style_.join, style_.miterLimit);
    else // the path turns back on itself: round the end, or square it at the mitre limit
      outerSide(p, h_ * rightOf(u), h_ * leftOf(u), style_.join, style_.miterLimit);
  }

  // The cap at end p of a path arriving along u (a unit vector).
  void cap(Vec p, Vec u, EndCap cap) {
    if (cap == EndCap::Butt) return;
    outerSide(p, h_ * rightOf(u), h_ * leftOf(u), cap == EndCap::Round ? Join::Round : Join::Square,
              1.0);
  }

  // A path of one point: a disc or an upright square.
  void lone(Vec p, EndCap cap) {
    if (cap == EndCap::Round) {
      arcPiece(p, {h_, 0}, {-h_, 0}, false);
      arcPiece(p, {-h_, 0}, {h_, 0}, false);
    } else if (cap == EndCap::Square) {
      piece({p + Vec{-h_, -h_}, p + Vec{h_, -h_}, p + Vec{h_, h_}, p + Vec{-h_, h_}});
    }
  }

private:
  void piece(std::initializer_list<Vec> corners) {
    std::vector<geo::Point> c;
    for (const Vec& v : corners) c.push_back(point(v));
    out_.add(c);
  }

  // The piece about corner p from offset f round to offset t counter-clockwise (both of length
  // h, less than a whole turn apart).
  void outerSide(Vec p, Vec f, Vec t, Join join, double miterLimit) {
    if (join == Join::Round) {
      arcPiece(p, f, t, true);
      return;
    }
    // The bisector of the turn from f to t: from f + t unless they nearly cancel.
    const Vec c = dot(f, t) >= 0 ? unit(f + t) : unit(leftOf(f) + rightOf(t));
    const double reach = join == Join::Square ? h_ : miterLimit * h_;
    const double cosHalf = dot(f, c) / h_;
    if (join == Join::Miter && cosHalf > 0 && h_ <= reach * cosHalf) {
      // The mitre point, where the two offset edges meet.
      piece({p, p + f, p + (h_ / cosHalf) * c, p + t});
      return;
    }
    // Squared off across the bisector at the reach; a turn too slight to tell its bisector from
    // its offsets needs no more than the triangle between them.
    const Vec g1 = (1.0 / h_) * leftOf(f), g2 = (1.0 / h_) * rightOf(t);
    const double sine1 = dot(g1, c), sine2 = dot(g2, c);
    if (!(sine1 > 0x1p-20 && sine2 > 0x1p-20)) {
      piece({p, p + f, p + t});
      return;
    }
    const double s1 = (reach - dot(f, c)) / sine1, s2 = (reach - dot(t, c)) / sine2;
    piece({p, p + f, p + f + s1 * g1, p + t + s2 * g2, p + t});
  }

  // The wedge of the disc of radius h about p from f to t counter-clockwise, its arc in chords
  // within the tolerance; the whole half disc when `wedge` is false (f and t opposite).
  void arcPiece(Vec p, Vec f, Vec t, bool wedge) {
    const double angle = geo::atan2(cross(f, t), dot(f, t));
    const double sweep = angle > 0 ? angle : angle + 2 * 3.141592653589793;
    const double chords = sweep / maxStep_;
    const int steps = chords < 1023 ? static_cast<int>(chords) + 1 : 1024;
    std::vector<geo::Point> c;
    if (wedge) c.push_back(point(p));
    c.push_back(point(p + f));
    const double base = geo::atan2(f.y, f.x);
    for (int k = 1; k < steps; ++k) {
      double sine, cosine;
      geo::sincos(base + sweep * k / steps, sine, cosine);
      c.push_back(point(p + Vec{h_ * cosine, h_ * sine}));
    }
    c.push_back(point(p + t));
    out_.add(c);
  }

  double h_;
  JoinStyle style_;
  Pieces& out_;
  double maxStep_;
};

// The path's corners without repeats (nor, when closed, a last corner equal to the first).
std::vector<Vec> distinctCorners(const geo::Point* corners, int64_t count, bool closed) {
  std::vector<Vec> path;
  for (int64_t i = 0; i < count; ++i)
    if (path.empty() || corners[i].x != path.back().x || corners[i].y != path.back().y)
      path.push_back(vec(corners[i]));
  while (closed && path.size() > 1 && path.back().x == path.front().x &&
         path.back().y == path.front().y)
    path.pop_back();
  return path;
}

} // namespace

void Pieces::add(const std::vector<geo::Point>& corners) {
  outlines_.push_back(
      {static_cast<int64_t>(corners_.size()), static_cast<int64_t>(corners.size()), 0});
  corners_.insert(corners_.end(), corners.begin(), corners.end());
}

Outlines Pieces::view() const {
  return {outlines_.data(), static_cast<int64_t>(outlines_.size()), corners_.data()};
}

void addBand(const geo::Point* corners, int64_t count, bool closed, double h,
             const JoinStyle& style, EndCap cap, Pieces& out) {
  const std::vector<Vec> path = distinctCorners(corners, count, closed);
  if (path.empty()) return;
  Band band(h, style, out);
  const size_t n = path.size();
  if (n == 1) {
    band.lone(path[0], cap);
    return;
  }
  const size_t edges = closed ? n : n - 1;
  for (size_t i = 0; i < edges; ++i) band.edge(path[i], path[(i + 1) % n]);
  auto direction = [&](size_t i) { return unit(path[(i + 1) % n] - path[i]); };
  for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i)
    band.join(path[i], direction((i + n - 1) % n), direction(i));
  if (!closed) {
    band.cap(path[n - 1], direction(n - 2), cap);
    band.cap(path[0], Vec{0, 0} - direction(0), cap);
  }
}

} // namespace regions::engine
