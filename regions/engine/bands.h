// Offsetting and stroking as overlays of simple pieces, and round offsets by raw outlines. The band
// within a distance h of a path is the union of a rectangle along each edge, a join on the outer
// side of each corner (a wedge of a disc, a mitre or a square) and, at the ends of an open path,
// the caps; every piece is convex and counter-clockwise (y upward), so the non-zero rule reads
// their union. A region grows by its union with the band along its outlines and shrinks by their
// difference: exactly the Minkowski sum and difference with a disc where the joins are round.
#pragma once

#include <initializer_list>
#include <vector>

#include "../engine.h"

namespace regions::engine {

struct JoinStyle {
  Join join;
  double miterLimit;   // a mitre reaches at most this many times h from its corner (1 or more)
  double arcTolerance; // an arc's chords stay within this of the true circle
};

// Outlines being made, owning their arrays.
class Pieces {
public:
  void add(const std::vector<geo::Point>& corners);
  Outlines view() const;

private:
  std::vector<RegionOutline> outlines_;
  std::vector<geo::Point> corners_;
};

// Adds the pieces of the band within h (positive, finite) of the path through `corners`, closed
// back to the first corner when `closed`, with `cap` at both ends of an open path. A path of one
// point (or of one point repeated) is its caps alone: a disc for round caps, a square for square
// ones, nothing for butt.
void addBand(const geo::Point* corners, int64_t count, bool closed, double h,
             const JoinStyle& style, EndCap cap, Pieces& out);

// Adds the raw offset of a closed outline: each edge moved h to its left, joined on the outer side
// of each turn and through the corner on the inner side. With round joins, its winding numbers,
// with those of the other outlines' raw offsets, are the outlines' own sign over all that lies
// within h of the region to their left (Clipper's method), and nought or of the other sign
// elsewhere; with mitres they can miss what a mitre covers of another outline's loop.
void addOffsetOutline(const geo::Point* corners, int64_t count, double h, const JoinStyle& style,
                      Pieces& out);

} // namespace regions::engine
