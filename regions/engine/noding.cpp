#include "noding.h"

#include <algorithm>
#include <numeric>

#include "../../bridge/platform.h"
#include "stopping.h"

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
  std::sort(points.begin(), points.end(),
            [](GridPoint a, GridPoint b) { return sweepsBefore(a, b); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
}

// Where two segments that cross properly do so, rounded to the grid; at once when one is level
// and the other upright, as on shapes drawn square to the axes.
GridPoint crossingOf(const Segment& s, const Segment& t) {
  if (s.minY == s.maxY && t.minX == t.maxX) return {t.minX, s.minY};
  if (s.minX == s.maxX && t.minY == t.maxY) return {s.minX, t.minY};
  return roundedCrossing(s.a, s.b, t.a, t.b);
}

// The hot pixels: every corner of the outlines and the rounded crossing of every two that cross.
// The segments are swept in order of their left ends; those the sweep has reached and not yet left
// behind are kept in bands of height, so that each is tested only against those beside it.
std::vector<GridPoint> hotPixels(const std::vector<Edge>& edges,
                                 const std::vector<Segment>& segments) {
  // Every corner ends one edge and starts the next.
  std::vector<GridPoint> hot;
  hot.reserve(edges.size() + segments.size());
  for (const Edge& e : edges) hot.push_back(e.from);
  int64_t minY = segments[0].minY, maxY = segments[0].maxY;
  for (const Segment& s : segments) {
    minY = std::min(minY, s.minY);
    maxY = std::max(maxY, s.maxY);
  }
  std::vector<uint32_t> order(segments.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](uint32_t i, uint32_t j) {
    return segments[i].minX != segments[j].minX ? segments[i].minX < segments[j].minX : i < j;
  });
  const int64_t bandCount = std::clamp<int64_t>(
      static_cast<int64_t>(plat::sqrt(static_cast<double>(segments.size()))), 1, 1024);
  const int64_t bandHeight = (maxY - minY) / bandCount + 1;
  std::vector<std::vector<uint32_t>> bands(static_cast<size_t>(bandCount));
  std::vector<uint32_t> testedBy(segments.size(), UINT32_MAX);
  Checkpoint checkpoint;
  for (const uint32_t i : order) {
    const Segment& s = segments[i];
    for (int64_t b = (s.minY - minY) / bandHeight; b <= (s.maxY - minY) / bandHeight; ++b) {
      std::vector<uint32_t>& band = bands[static_cast<size_t>(b)];
      size_t kept = 0;
      checkpoint.step(static_cast<uint32_t>(band.size()));
      for (const uint32_t j : band) {
        const Segment& t = segments[j];
        if (t.maxX < s.minX) continue; // behind the sweep for good
        band[kept++] = j;
        if (testedBy[j] == i || t.maxY < s.minY || t.minY > s.maxY) continue;
        testedBy[j] = i;
        if (crossProperly(s.a, s.b, t.a, t.b)) hot.push_back(crossingOf(s, t));
      }
      band.resize(kept);
      band.push_back(i);
    }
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
    numbers_.resize(pixels.size());
    std::vector<uint32_t> next(start_.begin(), start_.end() - 1);
    for (uint32_t k = 0; k < pixels.size(); ++k) {
      const uint32_t at = next[bucketOf(pixels[k])]++;
      pixels_[at] = pixels[k];
      numbers_[at] = k;
    }
  }

  // Calls `visit` with the number of every hot pixel that segment ab meets.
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
          if (mayMeet(a, b, pixels_[k]) && meetsPixel(a, b, pixels_[k])) visit(numbers_[k]);
      }
    }
  }

private:
  // False where the pixel of c lies clearly off segment ab: outside its extent, or so far from its
  // line (|cross| over the segment's L1 length, in doubles, beyond their error) that no point of
  // the pixel's square, within ½ of c each way, is on it.
  static bool mayMeet(GridPoint a, GridPoint b, GridPoint c) {
    if (c.x < std::min(a.x, b.x) - 1 || c.x > std::max(a.x, b.x) + 1 ||
        c.y < std::min(a.y, b.y) - 1 || c.y > std::max(a.y, b.y) + 1)
      return false;
    const double dx = static_cast<double>(b.x - a.x), dy = static_cast<double>(b.y - a.y);
    const double left = dx * static_cast<double>(c.y - a.y),
                 right = dy * static_cast<double>(c.x - a.x);
    const double cross = left - right;
    const double reach =
        0.5 * (std::abs(dx) + std::abs(dy)) + 1.0 + 0x1p-48 * (std::abs(left) + std::abs(right));
    return std::abs(cross) <= reach;
  }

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
  std::vector<uint32_t> numbers_; // of each pixel, in the sweep's order
};

Piece pieceOf(uint32_t from, uint32_t to, Winding w) {
  if (from < to) return {from, to, w};
  return {to, from, {{-w.of[0], -w.of[1]}}};
}

// One piece for each stretch that pieces share, with their windings added; none that adds
// nothing. Sorted by lower vertex by counting, then by upper vertex within each.
std::vector<Piece> merge(const std::vector<Piece>& pieces, size_t vertexCount) {
  std::vector<uint32_t> first(vertexCount + 1, 0);
  for (const Piece& p : pieces) ++first[p.lower + 1];
  for (size_t v = 0; v < vertexCount; ++v) first[v + 1] += first[v];
  std::vector<Piece> sorted(pieces.size());
  {
    std::vector<uint32_t> next(first.begin(), first.end() - 1);
    for (const Piece& p : pieces) sorted[next[p.lower]++] = p;
  }
  size_t kept = 0;
  for (size_t v = 0; v < vertexCount; ++v) {
    const auto begin = sorted.begin() + first[v], end = sorted.begin() + first[v + 1];
    std::sort(begin, end, [](const Piece& p, const Piece& q) { return p.upper < q.upper; });
    for (auto i = begin; i != end;) {
      Piece sum = *i;
      for (++i; i != end && i->upper == sum.upper; ++i)
        for (int k = 0; k < 2; ++k) sum.winding.of[k] += i->winding.of[k];
      if (sum.winding.of[0] != 0 || sum.winding.of[1] != 0) sorted[kept++] = sum;
    }
  }
  sorted.resize(kept);
  return sorted;
}

} // namespace

Graph node(const std::vector<Edge>& edges) {
  const std::vector<Segment> segments = segmentsOf(edges);
  Graph g;
  if (segments.empty()) return g;
  g.vertices = hotPixels(edges, segments);
  const PixelIndex index(g.vertices);
  std::vector<Piece> pieces;
  std::vector<uint32_t> met;
  Checkpoint checkpoint;
  for (const Segment& s : segments) {
    met.clear();
    index.meeting(s.a, s.b, [&](uint32_t pixel) { met.push_back(pixel); });
    checkpoint.step(1 + static_cast<uint32_t>(met.size()));
    // A segment passes its pixels in order of both coordinates at once, each the way it runs.
    const int64_t dx = s.b.x > s.a.x ? 1 : s.b.x < s.a.x ? -1 : 0;
    const int64_t dy = s.b.y > s.a.y ? 1 : s.b.y < s.a.y ? -1 : 0;
    std::sort(met.begin(), met.end(), [&](uint32_t i, uint32_t j) {
      const GridPoint p = g.vertices[i], q = g.vertices[j];
      return p.x != q.x ? (p.x - q.x) * dx < 0 : (p.y - q.y) * dy < 0;
    });
    for (size_t k = 1; k < met.size(); ++k)
      pieces.push_back(pieceOf(met[k - 1], met[k], s.winding));
  }
  g.pieces = merge(pieces, g.vertices.size());
  return g;
}

} // namespace regions::engine
