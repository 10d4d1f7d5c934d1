#include "noding.h"

#include <algorithm>
#include <numeric>

#include "../../bridge/platform.h"

namespace regions::engine {

namespace {

struct Segment {
  GridPoint a, b;
  int64_t minX, maxX, minY, maxY;
  Winding winding;
};

std::vector<Segment> segmentsOf(const std::vector<Edge>& edges) {
  std::vector<Segment> segments;
  segments.reserve(edges.size());
  for (const Edge& e : edges) {
    if (e.from == e.to) continue;
    segments.push_back({e.from, e.to, std::min(e.from.x, e.to.x), std::max(e.from.x, e.to.x),
                        std::min(e.from.y, e.to.y), std::max(e.from.y, e.to.y), e.winding});
  }
  return segments;
}

// The integers just below and above v (|v| below 2^62), without the C library.
int64_t below(double v) {
  const int64_t whole = static_cast<int64_t>(v);
  return static_cast<double>(whole) > v ? whole - 1 : whole;
}
int64_t above(double v) {
  const int64_t whole = static_cast<int64_t>(v);
  return static_cast<double>(whole) < v ? whole + 1 : whole;
}

void sortInSweepOrder(std::vector<GridPoint>& points) {
  std::sort(points.begin(), points.end(), sweepsBefore);
  points.erase(std::unique(points.begin(), points.end()), points.end());
}

// The hot pixels: every end of a segment and the rounded crossing of every two that cross,
// found by sweeping the segments in order of their left ends.
std::vector<GridPoint> hotPixels(const std::vector<Segment>& segments) {
  std::vector<GridPoint> hot;
  hot.reserve(2 * segments.size());
  for (const Segment& s : segments) hot.insert(hot.end(), {s.a, s.b});
  std::vector<uint32_t> order(segments.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](uint32_t i, uint32_t j) {
    return segments[i].minX != segments[j].minX ? segments[i].minX < segments[j].minX : i < j;
  });
  std::vector<uint32_t> active;
  for (const uint32_t i : order) {
    const Segment& s = segments[i];
    size_t kept = 0;
    for (const uint32_t j : active) {
      const Segment& t = segments[j];
      if (t.maxX < s.minX) continue; // behind the sweep for good
      active[kept++] = j;
      if (t.maxY < s.minY || t.minY > s.maxY) continue;
      if (crossProperly(s.a, s.b, t.a, t.b)) hot.push_back(roundedCrossing(s.a, s.b, t.a, t.b));
    }
    active.resize(kept);
    active.push_back(i);
  }
  sortInSweepOrder(hot);
  return hot;
}

// The hot pixels in square buckets, about one pixel a bucket, to find those near a segment.
class PixelIndex {
public:
  explicit PixelIndex(const std::vector<GridPoint>& pixels) {
    minX_ = maxX_ = pixels[0].x;
    minY_ = maxY_ = pixels[0].y;
    for (const GridPoint& p : pixels) {
      minX_ = std::min(minX_, p.x), maxX_ = std::max(maxX_, p.x);
      minY_ = std::min(minY_, p.y), maxY_ = std::max(maxY_, p.y);
    }
    const double n = static_cast<double>(pixels.size()), w = static_cast<double>(maxX_ - minX_),
                 h = static_cast<double>(maxY_ - minY_);
    const double side = std::max({plat::sqrt(w * h / n), std::max(w, h) / (4 * n), 1.0});
    side_ = above(side);
    columns_ = (maxX_ - minX_) / side_ + 1;
    rows_ = (maxY_ - minY_) / side_ + 1;
    start_.assign(static_cast<size_t>(columns_ * rows_) + 1, 0);
    for (const GridPoint& p : pixels) ++start_[bucketOf(p) + 1];
    std::partial_sum(start_.begin(), start_.end(), start_.begin());
    pixels_.resize(pixels.size());
    std::vector<uint32_t> next(start_.begin(), start_.end() - 1);
    for (const GridPoint& p : pixels) pixels_[next[bucketOf(p)]++] = p;
  }

  // Calls `visit` with every hot pixel that segment ab meets.
  template <class Visit> void meeting(GridPoint a, GridPoint b, Visit visit) const {
    const int64_t lowX = std::min(a.x, b.x), highX = std::max(a.x, b.x);
    const int64_t lowY = std::min(a.y, b.y), highY = std::max(a.y, b.y);
    const int64_t firstColumn = column(lowX - 1), lastColumn = column(highX + 1);
    const double slope =
        a.x == b.x ? 0.0 : static_cast<double>(b.y - a.y) / static_cast<double>(b.x - a.x);
    // Room for the error of working out the segment's height in doubles, and the pixels' half.
    const double slack =
        2.0 + 0x1p-40 * (std::abs(static_cast<double>(a.y)) + std::abs(static_cast<double>(b.y)) +
                         std::abs(static_cast<double>(highY - lowY)));
    for (int64_t c = firstColumn; c <= lastColumn; ++c) {
      int64_t top = highY + 1, bottom = lowY - 1;
      if (a.x != b.x) {
        const int64_t left = std::max(lowX, minX_ + c * side_ - 1),
                      right = std::min(highX, minX_ + (c + 1) * side_);
        const double y0 = static_cast<double>(a.y) + static_cast<double>(left - a.x) * slope,
                     y1 = static_cast<double>(a.y) + static_cast<double>(right - a.x) * slope;
        bottom = std::max(bottom, below(std::min(y0, y1) - slack));
        top = std::min(top, above(std::max(y0, y1) + slack));
      }
      const int64_t firstRow = row(bottom), lastRow = row(top);
      for (int64_t r = firstRow; r <= lastRow; ++r) {
        const size_t bucket = static_cast<size_t>(r * columns_ + c);
        for (uint32_t k = start_[bucket]; k < start_[bucket + 1]; ++k)
          if (meetsPixel(a, b, pixels_[k])) visit(pixels_[k]);
      }
    }
  }

private:
  int64_t column(int64_t x) const {
    return std::clamp<int64_t>((std::max(x, minX_) - minX_) / side_, 0, columns_ - 1);
  }
  int64_t row(int64_t y) const {
    return std::clamp<int64_t>((std::max(y, minY_) - minY_) / side_, 0, rows_ - 1);
  }
  size_t bucketOf(GridPoint p) const {
    return static_cast<size_t>(row(p.y) * columns_ + column(p.x));
  }

  int64_t minX_, maxX_, minY_, maxY_, side_, columns_, rows_;
  std::vector<uint32_t> start_;
  std::vector<GridPoint> pixels_;
};

Piece pieceOf(GridPoint from, GridPoint to, Winding w) {
  if (sweepsBefore(from, to)) return {from, to, w};
  return {to, from, {{-w.of[0], -w.of[1]}}};
}

bool pieceBefore(const Piece& p, const Piece& q) {
  if (p.lower != q.lower) return sweepsBefore(p.lower, q.lower);
  return sweepsBefore(p.upper, q.upper);
}

// One piece for each stretch that pieces share, with their windings added; none that adds
// nothing.
void merge(std::vector<Piece>& pieces) {
  std::sort(pieces.begin(), pieces.end(), pieceBefore);
  size_t kept = 0;
  for (size_t i = 0; i < pieces.size();) {
    Piece sum = pieces[i];
    for (++i; i < pieces.size() && pieces[i].lower == sum.lower && pieces[i].upper == sum.upper;
         ++i)
      for (int k = 0; k < 2; ++k) sum.winding.of[k] += pieces[i].winding.of[k];
    if (sum.winding.of[0] != 0 || sum.winding.of[1] != 0) pieces[kept++] = sum;
  }
  pieces.resize(kept);
}

} // namespace

std::vector<Piece> node(const std::vector<Edge>& edges) {
  const std::vector<Segment> segments = segmentsOf(edges);
  std::vector<Piece> pieces;
  if (segments.empty()) return pieces;
  const PixelIndex index(hotPixels(segments));
  std::vector<GridPoint> met;
  for (const Segment& s : segments) {
    met.clear();
    index.meeting(s.a, s.b, [&](GridPoint p) { met.push_back(p); });
    // A segment passes its pixels in order of both coordinates at once, each the way it runs.
    const int64_t dx = s.b.x > s.a.x ? 1 : s.b.x < s.a.x ? -1 : 0;
    const int64_t dy = s.b.y > s.a.y ? 1 : s.b.y < s.a.y ? -1 : 0;
    std::sort(met.begin(), met.end(), [&](GridPoint p, GridPoint q) {
      return p.x != q.x ? (p.x - q.x) * dx < 0 : (p.y - q.y) * dy < 0;
    });
    for (size_t k = 1; k < met.size(); ++k)
      pieces.push_back(pieceOf(met[k - 1], met[k], s.winding));
  }
  merge(pieces);
  return pieces;
}

} // namespace regions::engine
