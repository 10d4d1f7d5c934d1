// The value types of the geometry core. Each has the layout of the matching class data block
// (PointFData, SizeFData, RectFData, LineFData, VectorF_3DData are these types), so that native
// code holding a block can hand it to the core as it is.
#pragma once

#include "../bridge/platform.h"

namespace geo {

struct Point {
  double x, y;
};
struct Size {
  double Width, Height;
};
// Four stored edges; nothing keeps Left <= Right or Top <= Bottom.
struct Rect {
  double Left, Top, Right, Bottom;
};
// From (x1, y1) to (x2, y2).
struct Segment {
  double x1, y1, x2, y2;
};
struct Vector3 {
  double x, y, z;
};

// A closed polygon: corners[0 .. count - 1], the last one joined back to the first.
struct Polygon {
  const Point* corners;
  int64_t count;
};
// The same, for the operations that move corners in place.
struct MutablePolygon {
  Point* corners;
  int64_t count;
  operator Polygon() const { return {corners, count}; }
};

static_assert(sizeof(Point) == 16 && offsetof(Point, y) == 8);
static_assert(sizeof(Size) == 16 && offsetof(Size, Height) == 8);
static_assert(sizeof(Rect) == 32 && offsetof(Rect, Top) == 8 && offsetof(Rect, Right) == 16 &&
              offsetof(Rect, Bottom) == 24);
static_assert(sizeof(Segment) == 32 && offsetof(Segment, y1) == 8 && offsetof(Segment, x2) == 16 &&
              offsetof(Segment, y2) == 24);
static_assert(sizeof(Vector3) == 24 && offsetof(Vector3, z) == 16);

} // namespace geo
