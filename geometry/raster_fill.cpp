// The raster fill: paints the inside of a polygon, by the even-odd rule of the containment test,
// into a caller's buffer of 32-bit pixels, row by row. Native code reaches it through the
// `fillToBuffer` field of the polygon's data block.
//
// A row is sampled at its integer y, and the edge from corner j to corner i (j the corner before
// i) crosses it when y lies above the lower end and at or below the upper end, at
// x_i + ((y - y_i) / (y_j - y_i)) * (x_j - x_i). The crossings, sorted, delimit the spans.
//
// Rather than testing every edge on every row, the fill keeps an edge table sorted by the first
// row each edge spans and a list of the edges that span the current row, kept in the order of
// their crossings on the row before so that sorting is mostly a pass over sorted values. Every
// crossing is computed by the formula above from the same operands, so the sorted crossings,
// and the pixels, are those of the row-by-row definition. A NaN crossing is the one value whose
// place after sorting depends on the order in which the edges were met: a row that has one is
// collected and sorted again in corner order.
//
// The crossings of a row are computed two at a time in vectors of doubles: each lane does the
// same subtraction, division, multiplication and addition in the same order as the formula,
// so every crossing has the same bits as one computed alone. Spans of a fill whose area is
// larger than the last-level cache are stored with streaming stores where the target has them:
// such an image does not stay in the cache from one fill to the next, and a plain store would
// first read every line it writes.

#include "polygon.h"

namespace geo {
namespace {

// Polygons of up to this many corners keep their edge table on the stack; a larger one takes
// one allocation per call, and without it falls back to testing every edge on every row.
constexpr int64_t kLocalEdges = 64;
// Edges joining on one row, past which they are sorted by a merge sort without trying insertion.
constexpr int64_t kDirectMergeSort = 16;
// Crossings a row may have on the fallback path; a row with more stays as it was.
constexpr int64_t kLocalCrossings = 64;

// Fills whose area (visited rows times clipped columns, in bytes) reaches this size store long
// spans with streaming stores: below it, repeated fills of an image find its lines in the cache
// and plain stores are faster. Measured on a processor with 32 MB of last-level cache, where
// the two break even between 10 and 14 MB of image. (The test programs also build the fill
// with streaming forced on, 0, and off, INT64_MAX.)
#ifndef TESSALINE_STREAMING_AREA_BYTES
#define TESSALINE_STREAMING_AREA_BYTES (int64_t{10} << 20)
#endif
constexpr int64_t kStreamingAreaBytes = TESSALINE_STREAMING_AREA_BYTES;
// Spans shorter than this many pixels (four cache lines) are stored plainly in any fill.
constexpr int64_t kStreamingSpan = 64;
// Whether the crossings of a row are computed in vectors (1) or one by one (0); the same bits
// either way, as the test programs check with both.
#ifndef TESSALINE_VECTOR_CROSSINGS
#define TESSALINE_VECTOR_CROSSINGS 1
#endif
// Whether rows crossed by two edges alone run in a loop of their own (1) or through the active
// list as every other row (0); the same pixels either way, as the test programs check with both.
#ifndef TESSALINE_TWO_EDGE_LOOP
#define TESSALINE_TWO_EDGE_LOOP 1
#endif

// The rows a fill visits and the columns its spans are clipped to.
struct Area {
  int64_t first, end; // rows first .. end - 1
  double left, right; // spans are cut to [left, right); right is at most the width
};

// An edge of the table: it spans rows first .. end - 1 and runs from the corner before `corner`
// to `corner`.
struct TableEdge {
  int32_t first, end;
  int64_t corner;
};

// An edge that spans the current row, with the operands of the crossing formula.
struct ActiveEdge {
  double x;      // its crossing on the current row
  double xi, yi; // corner i
  double dx, dy; // x_j - x_i and y_j - y_i
  int64_t end;   // the first row it no longer spans
};

// --- sorting ------------------------------------------------------------------------------

// Ascending by `key`, moving each element back past the greater ones before it. On crossings
// these are the exchanges of a gnome sort, in the same order, so NaN values end up where that
// sort leaves them. Gives up, with the elements permuted, after `budget` moves.
template <class T, class Key> bool insertionSort(T* a, int64_t k, Key key, int64_t budget) {
  for (int64_t i = 1; i < k; ++i) {
    if (!(key(a[i - 1]) > key(a[i]))) continue;
    T v = a[i];
    int64_t j = i;
    for (; j > 0 && key(a[j - 1]) > key(v); --j) a[j] = a[j - 1];
    a[j] = v;
    budget -= i - j;
    if (budget < 0) return false;
  }
  return true;
}

// Ascending by `key`, stable, with room for k elements in `scratch`: the runs already in order
// (after those strictly in reverse order are turned round) merged pairwise, back and forth
// between the two arrays, so that a list made of a few long runs takes a few passes. NaN keys
// leave some order, and at most 64 passes are made.
template <class T, class Key> void mergeSort(T* a, T* scratch, int64_t k, Key key) {
  for (int64_t lo = 0; lo < k;) {
    int64_t hi = lo + 1;
    while (hi < k && key(a[hi]) < key(a[hi - 1])) ++hi;
    for (int64_t l = lo, r = hi - 1; l < r; ++l, --r) {
      T t = a[l];
      a[l] = a[r];
      a[r] = t;
    }
    lo = hi;
  }
  // The end of the run in order that starts at lo.
  auto runEnd = [key, k](const T* v, int64_t lo) {
    while (lo + 1 < k && !(key(v[lo + 1]) < key(v[lo]))) ++lo;
    return lo + 1;
  };
  T *from = a, *to = scratch;
  for (int pass = 0; pass < 64; ++pass) {
    int64_t runs = 0;
    for (int64_t lo = 0; lo < k; ++runs) {
      const int64_t mid = runEnd(from, lo), hi = mid < k ? runEnd(from, mid) : k;
      int64_t l = lo, r = mid, out = lo;
      while (l < mid && r < hi) to[out++] = key(from[r]) < key(from[l]) ? from[r++] : from[l++];
      while (l < mid) to[out++] = from[l++];
      while (r < hi) to[out++] = from[r++];
      lo = hi;
    }
    T* t = from;
    from = to;
    to = t;
    if (runs <= 1) break;
  }
  if (from != a)
    for (int64_t i = 0; i < k; ++i) a[i] = from[i];
}

// Ascending: insertion for lists that are almost in order, a merge sort when that turns out to
// cost too much and there is scratch room for it.
template <class T, class Key> void sortList(T* a, T* scratch, int64_t k, Key key) {
  if (!scratch) {
    insertionSort(a, k, key, INT64_MAX);
  } else if (!insertionSort(a, k, key, 8 * k + 64)) {
    mergeSort(a, scratch, k, key);
  }
}

// --- painting -----------------------------------------------------------------------------

// A run of pixels of one row: columns from .. to - 1.
struct Span {
  int32_t from, to;
};

// The spans between crossings 0-1, 2-3, ... of one row (crossing(i) gives the i-th in ascending
// order), clipped to the area's columns; returns how many, at most k / 2. A span covers the
// columns from the integer part of its start up to, not including, its end minus one; the right
// limit is at most the width, so column width - 1 is never written. `kNumbers` says no crossing
// is NaN: then every clipped crossing lies between the column limits and converts to an integer
// as it stands. With a `prefetch` row (in an image beyond the cache), the lines that the short
// spans will write there, which plain stores would first read, are asked for at once, so that
// they arrive while the row before is stored.
template <bool kNumbers, class Crossing>
int64_t rowSpans(Crossing crossing, int64_t k, const Area& area, Span* spans,
                 const uint8_t* prefetch) {
  auto whole = [](double v) {
    return kNumbers ? static_cast<int64_t>(v) : plat::saturatingTrunc<int64_t>(v);
  };
  int64_t n = 0;
  for (int64_t i = 0; i + 1 < k; i += 2) {
    double s = crossing(i), e = crossing(i + 1);
    if (s >= area.right) break;
    if (e <= area.left) continue;
    if (s < area.left) s = area.left;
    if (e > area.right) e = area.right;
    // Columns x from the start while x < e - 1: a NaN start gives column 0, a NaN end nothing.
    int64_t from = whole(s);
    double limit = e - 1.0;
    if (!(static_cast<double>(from) < limit)) continue;
    int64_t to = whole(limit);
    if (static_cast<double>(to) < limit) ++to; // the first whole number not below the limit
    spans[n++] = {static_cast<int32_t>(from), static_cast<int32_t>(to)}; // both below the width
    if (prefetch && to - from < kStreamingSpan) {
      plat::prefetchForWrite(prefetch + 4 * from);
      plat::prefetchForWrite(prefetch + 4 * to - 4);
    }
  }
  return n;
}

// Stores the value over one span of a row. With `stream`, spans of kStreamingSpan pixels or more
// are stored by streaming stores.
inline void storeSpan(uint8_t* row, Span span, uint32_t value, bool stream) {
  const int64_t count = span.to - span.from;
  if (stream && count >= kStreamingSpan)
    plat::streamFill32(row + 4 * static_cast<int64_t>(span.from), value,
                       static_cast<size_t>(count));
  else
    plat::fill32(row + 4 * static_cast<int64_t>(span.from), value, static_cast<size_t>(count));
}

void storeSpans(uint8_t* row, const Span* spans, int64_t n, uint32_t value, bool stream) {
  for (int64_t i = 0; i < n; ++i) storeSpan(row, spans[i], value, stream);
}

// Row r of the caller's buffer. Neither the buffer nor the stride need be a multiple of 4, so a
// row, and each pixel in it, may start at any byte; pixels are stored through plat::fill32 and
// plat::streamFill32.
uint8_t* rowAt(uint8_t* buffer, int64_t r, int32_t rowStride) {
  return buffer + r * static_cast<ptrdiff_t>(rowStride);
}

// Where the edges of the closed polygon meet the horizontal at y, in corner order. Returns how
// many there are; none is written beyond `room`, and a row with more than `room` crossings
// gives room + 1.
int64_t collectCrossings(const Polygon& p, double y, double* crossings, int64_t room) {
  int64_t k = 0;
  for (int64_t i = 0, j = p.count - 1; i < p.count; j = i++) {
    const Point& a = p.corners[i];
    const Point& b = p.corners[j];
    if ((a.y < y && b.y >= y) || (b.y < y && a.y >= y)) {
      if (k == room) return room + 1;
      crossings[k++] = a.x + ((y - a.y) / (b.y - a.y)) * (b.x - a.x);
    }
  }
  return k;
}

// One row the plain way: every edge tested, crossings sorted in corner order. A row with more
// crossings than `room` is left as it was; `spans` has room for room / 2.
void paintRowInCornerOrder(const Polygon& p, int64_t r, uint8_t* row, double* crossings,
                           int64_t room, Span* spans, const Area& area, uint32_t value,
                           bool stream) {
  int64_t k = collectCrossings(p, static_cast<double>(r), crossings, room);
  if (k > room) return;
  insertionSort(
      crossings, k, [](double c) { return c; }, INT64_MAX);
  const int64_t n =
      rowSpans<false>([crossings](int64_t i) { return crossings[i]; }, k, area, spans, nullptr);
  storeSpans(row, spans, n, value, stream);
}

// --- the edge table -----------------------------------------------------------------------

// Working storage of one fill: the edge table, the active list, scratch room for sorting either
// of them and for one row's crossings (no scratch for a table on the stack), and the spans of two
// rows.
struct Storage {
  TableEdge* table;
  ActiveEdge* active;
  void* scratch; // room for `count` ActiveEdge; null on the stack
  double* crossings;
  Span* spans; // room for `count` / 2 + 1 spans, twice
};

// Enters every edge that spans at least one visited row, sorted by its first row; returns how
// many. The rows an edge spans are those above its lower end up to and including its upper end;
// an edge with equal or NaN ends spans none.
int64_t buildTable(const Polygon& p, const Area& area, TableEdge* table, void* scratch) {
  int64_t count = 0;
  const double first = static_cast<double>(area.first), end = static_cast<double>(area.end);
  for (int64_t i = 0, j = p.count - 1; i < p.count; j = i++) {
    double yi = p.corners[i].y, yj = p.corners[j].y, lo, hi;
    if (yi < yj) {
      lo = yi, hi = yj;
    } else if (yj < yi) {
      lo = yj, hi = yi;
    } else {
      continue;
    }
    if (lo >= end || hi < first) continue;
    // Rows r with lo < r <= hi; lo and hi are not negative where they are truncated.
    int64_t from = lo < first ? area.first : static_cast<int64_t>(lo) + 1;
    int64_t to = hi >= end ? area.end : static_cast<int64_t>(hi) + 1;
    if (from >= to) continue;
    table[count++] = {static_cast<int32_t>(from), static_cast<int32_t>(to), i};
  }
  if (!scratch) {
    insertionSort(
        table, count, [](const TableEdge& e) { return e.first; }, INT64_MAX);
    return count;
  }
  // A counting sort by first row, stable as the corner order must stay among edges of one row:
  // the edges in order in the scratch room, then a count per row after them (at most twice as
  // many rows as edges, within the room of `count` ActiveEdge), then back.
  const int64_t rows = area.end - area.first;
  if (rows > 2 * count) {
    mergeSort(table, static_cast<TableEdge*>(scratch), count,
              [](const TableEdge& e) { return e.first; });
    return count;
  }
  TableEdge* sorted = static_cast<TableEdge*>(scratch);
  int32_t* starts = reinterpret_cast<int32_t*>(sorted + count);
  for (int64_t row = 0; row <= rows; ++row) starts[row] = 0;
  for (int64_t e = 0; e < count; ++e) ++starts[table[e].first - area.first + 1];
  for (int64_t row = 0; row < rows; ++row) starts[row + 1] += starts[row];
  for (int64_t e = 0; e < count; ++e) sorted[starts[table[e].first - area.first]++] = table[e];
  for (int64_t e = 0; e < count; ++e) table[e] = sorted[e];
  return count;
}

// The active edge for an edge of the table, its crossing not yet computed.
ActiveEdge joiningEdge(const Polygon& p, const TableEdge& t) {
  const int64_t i = t.corner, j = i == 0 ? p.count - 1 : i - 1;
  const Point &ci = p.corners[i], &cj = p.corners[j];
  return {0.0, ci.x, ci.y, cj.x - ci.x, cj.y - ci.y, t.end};
}

// What moving the active edges to a row found: the edges still active, the soonest row one of
// them ends, a NaN crossing among them, and crossings out of order.
struct Advance {
  int64_t kept, soonestEnd;
  bool nan, unordered;
};

// Moves every active edge to its crossing on row r, in place. With kDrop, edges that end above
// the row leave in the same pass, the others keeping their order; without, none ends there and
// `soonestEnd` is handed back as it was.
template <bool kDrop>
Advance advanceCrossings(ActiveEdge* active, int64_t k, int64_t r, int64_t soonestEnd) {
  const double y = static_cast<double>(r);
  Advance out = {0, kDrop ? INT64_MAX : soonestEnd, false, false};
  double previous = -__builtin_inf();
  // Edge e, its crossing x computed, stays in the list (at the next free place).
  auto keep = [&](const ActiveEdge& e, double x) {
    if (kDrop) {
      if (e.end <= r) return;
      if (e.end < out.soonestEnd) out.soonestEnd = e.end;
      if (&active[out.kept] != &e) active[out.kept] = e;
    }
    active[out.kept++].x = x;
    out.nan |= x != x;
    out.unordered |= previous > x;
    previous = x;
  };
  int64_t a = 0;
#if TESSALINE_VECTOR_CROSSINGS
  typedef double Pair __attribute__((vector_size(16)));
  const Pair row = {y, y};
  for (; a + 2 <= k; a += 2) {
    const ActiveEdge &e = active[a], &f = active[a + 1];
    const Pair xi = {e.xi, f.xi}, yi = {e.yi, f.yi}, dx = {e.dx, f.dx}, dy = {e.dy, f.dy};
    const Pair x = xi + ((row - yi) / dy) * dx;
    keep(e, x[0]);
    keep(f, x[1]);
  }
#endif
  for (; a < k; ++a) {
    const ActiveEdge& e = active[a];
    keep(e, e.xi + ((y - e.yi) / e.dy) * e.dx);
  }
  return out;
}

// Sorts the active list by crossing. Without scratch room, or with one edge joined, the list
// is sorted as a whole. Otherwise the edges kept from the row before (in that row's order, which
// they mostly still have) and those that joined on this row are sorted apart and the two runs
// merged, so that a row where many edges join costs about its length and not that length for
// every edge that joins.
void sortActive(ActiveEdge* a, ActiveEdge* scratch, int64_t kept, int64_t k, bool keptUnordered) {
  auto crossing = [](const ActiveEdge& e) { return e.x; };
  if (!scratch || k - kept < 2) {
    sortList(a, scratch, k, crossing);
    return;
  }
  if (keptUnordered) sortList(a, scratch, kept, crossing);
  // Edges that join on one row come in corner order, seldom near their crossings' order: past a
  // few, a merge sort at once.
  if (k - kept > kDirectMergeSort)
    mergeSort(a + kept, scratch, k - kept, crossing);
  else
    insertionSort(a + kept, k - kept, crossing, INT64_MAX);
  if (kept == 0 || !(a[kept - 1].x > a[kept].x)) return;
  // The joined run moves to the scratch room and the two merge from the back, each kept edge
  // moving once and only those past the first joined one; on equal crossings the kept edge
  // stays first.
  const int64_t joined = k - kept;
  for (int64_t i = 0; i < joined; ++i) scratch[i] = a[kept + i];
  int64_t l = kept - 1, r = joined - 1, out = k - 1;
  while (r >= 0 && l >= 0) a[out--] = a[l].x > scratch[r].x ? a[l--] : scratch[r--];
  while (r >= 0) a[out--] = scratch[r--];
}

// Paints rows one behind: the spans of a row are worked out into `ready`, then commit stores
// those of the row before and keeps the new ones, so that the stores of a row need not wait for
// the crossings of the next.
struct RowPainter {
  uint8_t* buffer;
  int32_t rowStride;
  uint32_t value;
  bool stream;
  Span *ready, *pending; // room for `count` / 2 + 1 spans each
  uint8_t* pendingRow;
  int64_t pendingSpans;

  void commit(int64_t r, int64_t spans) {
    storeSpans(pendingRow, pending, pendingSpans, value, stream);
    Span* t = pending;
    pending = ready, ready = t;
    pendingRow = rowAt(buffer, r, rowStride), pendingSpans = spans;
  }
  void flush() {
    storeSpans(pendingRow, pending, pendingSpans, value, stream);
    pendingSpans = 0;
  }
};

// Rows from `first` on crossed by the two active edges alone, in a loop of their own: the
// crossings of both at once, the span between them, no list kept, and the span held back in
// registers. The run goes on to the row runEnd() gives, and past it while handOver(row) can put
// the edges that join there in the places of those that leave (corners of a convex outline).
// Returns the first row not painted, which the caller paints: the end of the run, or a row with
// a NaN crossing.
template <class RunEnd, class HandOver>
int64_t paintTwoEdgeRows(const ActiveEdge* active, int64_t first, const Area& area,
                         RowPainter& painter, RunEnd runEnd, HandOver handOver) {
  const ActiveEdge &e = active[0], &f = active[1];
#if TESSALINE_VECTOR_CROSSINGS
  typedef double Pair __attribute__((vector_size(16)));
  Pair xi, yi, dx, dy;
  auto load = [&] {
    xi = Pair{e.xi, f.xi}, yi = Pair{e.yi, f.yi}, dx = Pair{e.dx, f.dx}, dy = Pair{e.dy, f.dy};
  };
#else
  auto load = [] {};
#endif
  // The span of row r, in `span`: returns how many (0 or 1), or -1 for a NaN crossing.
  auto spanOf = [&](int64_t r, Span* span) -> int64_t {
    const double y = static_cast<double>(r);
#if TESSALINE_VECTOR_CROSSINGS
    const Pair row = {y, y};
    const Pair x = xi + ((row - yi) / dy) * dx;
    const double x0 = x[0], x1 = x[1];
#else
    const double x0 = e.xi + ((y - e.yi) / e.dy) * e.dx, x1 = f.xi + ((y - f.yi) / f.dy) * f.dx;
#endif
    if (x0 != x0 || x1 != x1) return -1;
    const double pair[2] = {x0 > x1 ? x1 : x0, x0 > x1 ? x0 : x1};
    return rowSpans<true>([&pair](int64_t i) { return pair[i]; }, 2, area, span, nullptr);
  };
  int64_t stop = runEnd();
  if (first >= stop) return stop;
  load();
  Span span = {0, 0};
  int64_t spans = spanOf(first, &span);
  if (spans < 0) return first;
  painter.flush();
  uint8_t* row = rowAt(painter.buffer, first, painter.rowStride);
  int64_t r = first + 1;
  for (;; ++r) {
    if (r >= stop) {
      if (!handOver(r)) break;
      load();
      stop = runEnd();
    }
    Span next = {0, 0}; // copied even when the row has none
    const int64_t nextSpans = spanOf(r, &next);
    if (nextSpans < 0) break;
    if (spans) storeSpan(row, span, painter.value, painter.stream);
    span = next, spans = nextSpans;
    row = rowAt(painter.buffer, r, painter.rowStride);
  }
  // The last row goes back to the painter, held back as before.
  painter.pending[0] = span;
  painter.pendingRow = row, painter.pendingSpans = spans;
  return r;
}

void fillByEdgeTable(const Polygon& p, uint8_t* buffer, int32_t rowStride, const Area& area,
                     uint32_t value, bool stream, const Storage& s) {
  const int64_t tableSize = buildTable(p, area, s.table, s.scratch);
  ActiveEdge* active = s.active;
  RowPainter painter = {buffer, rowStride, value, stream, s.spans, s.spans + p.count / 2 + 1,
                        buffer, 0};
  int64_t next = 0, k = 0;
  int64_t soonestEnd = INT64_MAX; // no active edge ends before this row
  for (int64_t r = area.first; r < area.end; ++r) {
    if (k == 0) {
      if (next == tableSize) break;
      r = s.table[next].first; // no edge spans the rows before it
    }
    const double y = static_cast<double>(r);
    // Edges that end above this row leave, the others keep their order.
    const Advance moved = soonestEnd <= r ? advanceCrossings<true>(active, k, r, soonestEnd)
                                          : advanceCrossings<false>(active, k, r, soonestEnd);
    const int64_t kept = k = moved.kept;
    soonestEnd = moved.soonestEnd;
    bool nan = moved.nan, unordered = moved.unordered;
    // Edges that start on this row join, at the end of the list.
    for (; next < tableSize && s.table[next].first == r; ++next) {
      ActiveEdge& e = active[k++];
      e = joiningEdge(p, s.table[next]);
      e.x = e.xi + ((y - e.yi) / e.dy) * e.dx;
      nan |= e.x != e.x;
      unordered = true;
      if (e.end < soonestEnd) soonestEnd = e.end;
    }
    // A list in order (no crossing greater than the next; NaN compares false) is left as the
    // sort would leave it.
    if (!unordered) {
    } else if (k == 2) { // one exchange at most, as the sort would make
      if (active[0].x > active[1].x) {
        ActiveEdge t = active[0];
        active[0] = active[1];
        active[1] = t;
      }
    } else {
      sortActive(active, static_cast<ActiveEdge*>(s.scratch), kept, k, moved.unordered);
    }
    if (nan) {
      painter.flush();
      paintRowInCornerOrder(p, r, rowAt(buffer, r, rowStride), s.crossings, p.count,
                            painter.pending, area, value, stream);
      continue;
    }
    const uint8_t* prefetch = stream ? rowAt(buffer, r, rowStride) : nullptr;
    painter.commit(r, rowSpans<true>([active](int64_t i) { return active[i].x; }, k, area,
                                     painter.ready, prefetch));
    if (TESSALINE_TWO_EDGE_LOOP && k == 2) {
      // The rows until an edge leaves or joins, and on where as many join as leave.
      auto runEnd = [&] {
        int64_t stop = soonestEnd < area.end ? soonestEnd : area.end;
        return next < tableSize && s.table[next].first < stop ? s.table[next].first : stop;
      };
      auto handOver = [&](int64_t row) {
        if (row >= area.end) return false;
        const bool leaves[2] = {active[0].end == row, active[1].end == row};
        const int64_t leaving = leaves[0] + leaves[1];
        int64_t joining = 0;
        while (joining <= leaving && next + joining < tableSize &&
               s.table[next + joining].first == row)
          ++joining;
        if (leaving == 0 || joining != leaving) return false;
        for (int a = 0; a < 2; ++a)
          if (leaves[a]) active[a] = joiningEdge(p, s.table[next++]);
        soonestEnd = active[0].end < active[1].end ? active[0].end : active[1].end;
        return true;
      };
      r = paintTwoEdgeRows(active, r + 1, area, painter, runEnd, handOver) - 1;
    }
  }
  painter.flush();
}

// The fill over the area: with its working storage on the stack, from the heap, or without it.
void fillArea(const Polygon& p, uint8_t* buffer, int32_t rowStride, const Area& area,
              uint32_t value, bool stream) {
  const int64_t n = p.count;
  if (n <= kLocalEdges) {
    TableEdge table[kLocalEdges];
    ActiveEdge active[kLocalEdges];
    double crossings[kLocalEdges];
    Span spans[2 * (kLocalEdges / 2 + 1)];
    fillByEdgeTable(p, buffer, rowStride, area, value, stream,
                    {table, active, nullptr, crossings, spans});
    return;
  }
  // Spans of two rows: n / 2 + 1 each, 8 bytes, within 8 bytes per edge and 16 more.
  constexpr int64_t kBytesPerEdge = sizeof(TableEdge) + 2 * sizeof(ActiveEdge) + sizeof(Span);
  void* block = n <= INT32_MAX
                    ? plat::malloc(static_cast<size_t>(n * kBytesPerEdge + 2 * sizeof(Span)))
                    : nullptr;
  if (block) {
    TableEdge* table = static_cast<TableEdge*>(block);
    ActiveEdge* active = reinterpret_cast<ActiveEdge*>(table + n);
    ActiveEdge* scratch = active + n;
    Span* spans = reinterpret_cast<Span*>(scratch + n);
    fillByEdgeTable(p, buffer, rowStride, area, value, stream,
                    {table, active, scratch, reinterpret_cast<double*>(scratch), spans});
    plat::free(block);
    return;
  }
  // Without room for the table: every edge on every row, and rows with more crossings than the
  // local list holds stay as they were.
  double crossings[kLocalCrossings];
  Span spans[kLocalCrossings / 2];
  for (int64_t r = area.first; r < area.end; ++r)
    paintRowInCornerOrder(p, r, rowAt(buffer, r, rowStride), crossings, kLocalCrossings, spans,
                          area, value, stream);
}

} // namespace

// The row and column limits come from the bounding box, widened by one and cut to the buffer.
// Every double becomes an integer by saturating truncation, so NaN, infinite or huge coordinates
// stay inside rows 0 .. height - 1 and columns 0 .. width - 2.
void fillPolygon(Polygon p, uint8_t* buffer, int32_t width, int32_t height, int32_t rowStride,
                 uint32_t value) {
  if (!buffer || p.count < 1 || width < 2 || height < 1) return;
  const Rect box = bounds(p);

  Area area;
  double top = box.Top - 1.0, bottom = box.Bottom + 1.0;
  area.first = plat::saturatingTrunc<int64_t>(top > 0.0 ? top : 0.0);
  area.end = plat::saturatingTrunc<int64_t>(bottom < height ? bottom : height);
  if (area.first >= area.end) return;
  double leftEdge = box.Left - 1.0, rightEdge = box.Right + 1.0;
  area.left = static_cast<double>(plat::saturatingTrunc<int64_t>(leftEdge > 0.0 ? leftEdge : 0.0));
  area.right =
      static_cast<double>(plat::saturatingTrunc<int64_t>(rightEdge < width ? rightEdge : width));

  // In doubles: the column limits may be far apart, or the right one far left of the left one.
  const double pixels = static_cast<double>(area.end - area.first) * (area.right - area.left);
  const bool stream =
      plat::kStreamingStores && pixels >= static_cast<double>(kStreamingAreaBytes / 4);
  fillArea(p, buffer, rowStride, area, value, stream);
  if (stream) plat::storeFence();
}

} // namespace geo
