// Rectangles of four stored edges: construction, measures, tests and in-place changes.
#pragma once

#include "types.h"

namespace geo {

// The edges ordered: Left and Top the smaller, Right and Bottom the larger.
inline Rect orderedRect(double x1, double y1, double x2, double y2) {
  return {x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 > x2 ? x1 : x2, y1 > y2 ? y1 : y2};
}
inline Rect rectAt(Point location, Size size) {
  return {location.x, location.y, location.x + size.Width, location.y + size.Height};
}

inline double width(const Rect& r) {
  return r.Right - r.Left;
}
inline double height(const Rect& r) {
  return r.Bottom - r.Top;
}
// Negative when exactly one extent is.
inline double area(const Rect& r) {
  return (r.Right - r.Left) * (r.Bottom - r.Top);
}
inline Point centre(const Rect& r) {
  return {r.Left + (r.Right - r.Left) * 0.5, r.Top + (r.Bottom - r.Top) * 0.5};
}
inline bool isEmpty(const Rect& r) {
  return r.Right <= r.Left || r.Bottom <= r.Top;
}
inline bool equal(const Rect& a, const Rect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// Left stays, Right moves; Top stays, Bottom moves.
inline void setWidth(Rect& r, double value) {
  r.Right = r.Left + value;
}
inline void setHeight(Rect& r, double value) {
  r.Bottom = r.Top + value;
}

inline Rect offset(const Rect& r, double dx, double dy) {
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// Positive values shrink, negative values grow the rectangle. One that turns inside out
// collapses to (0, 0, 0, 0) at the origin, not at its centre.
Rect inset(const Rect& r, double x, double y);

// Every edge belongs to the rectangle.
bool contains(const Rect& r, Point p);
// The ellipse inscribed in the rectangle, its boundary included; a rectangle without extent in
// either direction has none.
bool ellipseContains(const Rect& r, Point p);
// Rectangles that only touch along an edge or at a corner do not intersect.
bool intersects(const Rect& a, const Rect& b);
// The smaller left and top, the larger right and bottom; a tie or a NaN takes b's edge. Empty
// rectangles count like any other.
Rect unite(const Rect& a, const Rect& b);

} // namespace geo
