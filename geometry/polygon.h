// Closed polygons as spans of corners: measures, containment, transformations in place, inset,
// intersection tests and the raster fill. Corner numbers given to and returned by these functions
// are 1-based, as Xojo code sees them.
#pragma once

#include "angles.h"
#include "segment.h"

namespace geo {

// --- measures and containment (polygon_measures.cpp) --------------------------------------
// Minus the shoelace area: corners running clockwise on a y-down screen give a negative area.
double area(Polygon p);
// The same area summed over the triangles from the first corner: the products are of distances
// between corners rather than of coordinates, so a small polygon far from the origin keeps the
// bits of its area.
double areaFromFirstCorner(Polygon p);
// The centroid of the area, whichever way the corners run. A polygon without area gives what
// IEEE arithmetic gives for the division by zero.
Point centroid(Polygon p);
// The bounding rectangle; zeros for a polygon without corners.
Rect bounds(Polygon p);
// The even-odd rule. An edge counts for the heights above its lower end up to and including its
// upper end, and toggles when it meets the horizontal strictly left of the point.
bool contains(Polygon p, Point at);
// The first corner whose square of half-side `tolerance` (borders included) holds the point;
// 0 for none.
int64_t hitTestCorner(Polygon p, Point at, double tolerance);

// --- rotation, scaling and moving (polygon_transforms.cpp) --------------------------------
// Turns each corner in polar coordinates about the centre. The half-turn added for corners left
// of the centre is the same single-precision π, so such corners move by a tiny angle even when
// `degrees` is 0.
void rotate(MutablePolygon p, double degrees, Point centre);
void scale(MutablePolygon p, double dx, double dy);
// Mode 0 keeps corner `pinPoint` in place, 1 keeps its x, 2 its y; any other mode scales about
// the origin. Nothing changes for a corner number outside 0 .. count, or for corner 0 (which
// does not exist) with modes 0 to 2.
void scalePinned(MutablePolygon p, double dx, double dy, int64_t pinPoint, int64_t mode);
void offset(MutablePolygon p, double dx, double dy);

// --- inset (polygon_inset.cpp) ------------------------------------------------------------
// Every edge moves parallel to itself by `distance` and each corner goes where its two moved
// edges meet, computed from the positions its neighbours had before. Positive distances shrink
// a polygon whose corners run clockwise on a y-down screen (negative area) and grow one that
// runs the other way. Polygons of fewer than three corners stay as they are.
void inset(MutablePolygon p, double distance);

// --- intersection tests (polygon_intersections.cpp, edge_crossings.cpp) ---------------------
// Whether the segment crosses an edge of the polygon (the segment as the first of the crossing
// test), the closing edge included, or else has its first end inside. A segment or polygon with
// a NaN coordinate meets nothing.
bool intersects(Polygon p, const Segment& s);
// Whether an edge of p crosses an edge of q (p's as the first segments), closing edges
// included, or either holds the other's first corner. Without the closing edges, two polygons
// that overlap only across one of them would be reported apart. A polygon with a NaN coordinate
// meets nothing.
bool intersects(Polygon p, Polygon q);
// Whether any edge of `p` (as the first segment) crosses any edge of `q` by the crossing test,
// closing edges included: the answer of testing every pair.
bool anyEdgesCross(Polygon p, Polygon q);

// --- raster fill (raster_fill.cpp) --------------------------------------------------------
// Paints the inside of the polygon (even-odd rule) into a buffer of 32-bit pixels: pixel (x, y)
// is the word at buffer + y * rowStride + 4 * x. Only rows 0 .. height - 1 and columns
// 0 .. width - 2 are ever written; `value` is stored as is.
void fillPolygon(Polygon p, uint8_t* buffer, int32_t width, int32_t height, int32_t rowStride,
                 uint32_t value);

} // namespace geo
