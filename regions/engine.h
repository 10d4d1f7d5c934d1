// The region engine: unions, intersections, differences, exclusive or, offsetting and stroking of
// sets of outlines (engine.cpp and the stages in engine/, the one part of the product compiled
// with the C++ library and its exceptions); this interface takes and gives plain arrays, so that
// the class code stays free of both. Nothing thrown inside ever leaves a function of this header.
//
// Every region made is an overlay computed exactly on a grid of powers of two, the finest that
// holds the largest coordinate among its operands in 53 bits (engine/grid.h): corners at least
// half that magnitude come back bit for bit, and each result is a valid set of outlines and
// holes (engine/rings.h).
#pragma once

#include "region_data.h"

namespace regions {

enum class Operation { Union, Intersection, Difference, ExclusiveOr };
// Which parts of a set of (possibly crossing) outlines count as inside, by their winding number:
// odd, non-zero, above zero, below zero. The numbers are those Xojo code passes.
enum class FillRule : int64_t { EvenOdd = 0, NonZero = 1, Positive = 2, Negative = 3 };
enum class Join : int64_t { Round = 0, Miter = 1, Square = 2 };
enum class EndCap : int64_t { Butt = 0, Round = 1, Square = 2 };

// Stopped: the host asked the operation to end (setShouldStop) before it was done.
enum class Outcome { Done, OutOfMemory, Failed, Stopped };

// The question a long operation asks the host now and then: whether to end it at once (a
// runner's time limit, Ctrl-C). Set once, when the library starts; none: never.
using ShouldStop = bool (*)();
void setShouldStop(ShouldStop ask);

// A set of outlines as the engine takes it: outline k is corners[first .. first + count - 1];
// the hole flags are ignored (the fill rule decides).
struct Outlines {
  const RegionOutline* outlines;
  int64_t outlineCount;
  const geo::Point* corners;
};
inline Outlines outlinesOf(const RegionFData& r) {
  return {r.outlines, r.outlineCount, r.corners};
}

// The functions take no bare integer, whose type may be named differently on the engine's side
// (where it is compiled against another C library's headers) and on the classes'.
//
// Every function below writes a new region into `out` (its arrays freshly allocated, to be given
// back with `release`) and answers Done, or leaves `out` empty. Corners must be finite.

// The part of the plane that `a` and `b`, each read by `rule`, give together by `op`.
Outcome combine(Operation op, Outlines a, Outlines b, FillRule rule, RegionFData& out);
// The part of the plane the outlines enclose by `rule`, as clean outlines.
Outcome normalise(Outlines a, FillRule rule, RegionFData& out);
// Every outline moved inward by `delta` (outward when negative), the region's own orientation
// deciding which way is in. Round joins deviate from the true arc by at most `arcTolerance`;
// a miter join is kept where it reaches at most `miterLimit` (1 or more) times `delta` from its
// corner, else squared off at that reach; a square join is squared off at `delta`.
Outcome inset(Outlines a, double delta, Join join, double miterLimit, double arcTolerance,
              RegionFData& out);
// The area within width / 2 of the path through the corners of `path`'s one outline (closed back
// to its first corner when `closed`), with these joins and, for an open path, end caps. A path
// whose corners all coincide has no direction: it takes the shape of its cap, closed or not (a
// disc, a square with the axes' sides, or nothing for butt caps).
Outcome stroke(Outlines path, bool closed, double width, Join join, EndCap cap, double miterLimit,
               double arcTolerance, RegionFData& out);

// The region with corners that lie within `tolerance` of their neighbours, or of the line
// through them, dropped.
Outcome simplify(Outlines a, double tolerance, RegionFData& out);

// The smallest convex polygon holding every corner, counter-clockwise on a y-down screen, into
// `hull`, which has room for every corner of `a` (the sum of the outlines' counts) and never
// gets more; answers its number of corners, kHullOutOfMemory, or kNoHull when a corner is not
// finite or lies beyond ±kHullReach, where the turns between corners could overflow.
constexpr int64_t kHullOutOfMemory = -1;
constexpr int64_t kNoHull = -2;
constexpr double kHullReach = 0x1p510;
int64_t convexHull(Outlines a, geo::Point* hull);

// Fills in the region's triangles (engine/triangles.h): the region cut into triangles with its own
// corners, counter-clockwise on a y-down screen, that cover it exactly. Failed when its outlines
// bound no valid region, as those of a region turned off its grid can, or a corner lies beyond
// ±2^500.
Outcome triangulate(RegionFData& region);

// Gives back a region's arrays and leaves it empty.
void release(RegionFData& region);

} // namespace regions
