// Drawing of lines and polygons through the drawing methods of the host's Graphics and
// WebGraphics objects. Desktop graphics take doubles from 2018.02 on and integers before; web
// graphics and polygon filling always take integers.
#include "host_cache.h"
#include "lines.h"

namespace lines {
namespace {

// Element type codes of host arrays.
constexpr int32_t kDoubleArray = 2;
constexpr int32_t kIntegerArray = 11;

bool doubleDrawing() {
  return tl::drawsInDoubles(g_XojoVersion);
}

using tl::pixel;

template <class Fn>
Fn loaded(tl::DrawingMember<Fn>& member, REALobjectStruct* graphics, const char* declaration) {
  return member.get(graphics, hostLoadObjectMethod, declaration);
}

void drawSegment(const LineFData& s, REALobjectStruct* g,
                 tl::DrawingMember<tl::IntegerLineFn>& integerMember, bool useDoubles) {
  if (useDoubles) {
    if (tl::DoubleLineFn draw = loaded(hostDrawLineF, g, tl::kDrawLineDoubles))
      draw(g, s.x1, s.y1, s.x2, s.y2);
  } else if (tl::IntegerLineFn draw = loaded(integerMember, g, tl::kDrawLineIntegers)) {
    draw(g, pixel(s.x1), pixel(s.y1), pixel(s.x2), pixel(s.y2));
  }
}

// The open path through the corners: n - 1 lines, none from the last corner back to the first.
void drawPath(const PolygonFData& p, REALobjectStruct* g,
              tl::DrawingMember<tl::IntegerLineFn>& integerMember, bool useDoubles) {
  if (useDoubles)
    loaded(hostDrawLineF, g, tl::kDrawLineDoubles);
  else
    loaded(integerMember, g, tl::kDrawLineIntegers);
  for (int64_t k = 0; k + 1 < p.count; ++k) {
    const PointFData &a = p.corners[k], &b = p.corners[k + 1];
    drawSegment({a.x, a.y, b.x, b.y}, g, integerMember, useDoubles);
  }
}

// The host's point array of the corners: x of corner k at index 2k - 1, y at 2k, index 0 left
// as the new array has it. Null when the host cannot make the array.
REALarrayStruct* pointArray(const PolygonFData& p, bool doubles) {
  REALarrayStruct* points = REALCreateArray(doubles ? kDoubleArray : kIntegerArray, 2 * p.count);
  if (!points) return nullptr;
  for (int64_t k = 0; k < p.count; ++k) {
    const PointFData& c = p.corners[k];
    if (doubles) {
      REALSetArrayValueDouble(points, 2 * k + 1, c.x);
      REALSetArrayValueDouble(points, 2 * k + 2, c.y);
    } else {
      REALSetArrayValueInteger(points, 2 * k + 1, pixel(c.x));
      REALSetArrayValueInteger(points, 2 * k + 2, pixel(c.y));
    }
  }
  return points;
}

// Builds the point array, then loads the member, calls it and gives the array back. Nothing is
// drawn when the host has no array for it or no such method.
void drawPoints(const PolygonFData& p, REALobjectStruct* g,
                tl::DrawingMember<tl::PointArrayFn>& member, const char* declaration,
                bool doubles) {
  REALarrayStruct* points = pointArray(p, doubles);
  if (!points) return;
  if (tl::PointArrayFn draw = loaded(member, g, declaration)) draw(g, points);
  releaseObject(reinterpret_cast<REALobjectStruct*>(points));
}

} // namespace

void drawLine(Drawing how, REALobjectStruct* g, const LineFData& s) {
  if (how == Drawing::Web)
    drawSegment(s, g, hostDrawLineWeb, false);
  else
    drawSegment(s, g, hostDrawLine, doubleDrawing());
}

void drawPolygon(PolygonDrawing how, REALobjectStruct* g, const PolygonFData& p) {
  switch (how) {
  case PolygonDrawing::Draw: {
    const bool doubles = doubleDrawing();
    drawPoints(p, g, hostDrawPolygon, doubles ? tl::kDrawPolygonDoubles : tl::kDrawPolygonIntegers,
               doubles);
    return;
  }
  case PolygonDrawing::DrawWeb:
    drawPoints(p, g, hostDrawPolygonWeb, tl::kDrawPolygonIntegers, false);
    return;
  case PolygonDrawing::DrawPath:
    drawPath(p, g, hostDrawLine, doubleDrawing());
    return;
  case PolygonDrawing::DrawPathWeb:
    drawPath(p, g, hostDrawLineWeb, false);
    return;
  case PolygonDrawing::Fill:
    drawPoints(p, g, hostFillPolygon, tl::kFillPolygonIntegers, false);
    return;
  case PolygonDrawing::FillWeb:
    drawPoints(p, g, hostFillPolygonWeb, tl::kFillPolygonIntegers, false);
    return;
  }
}

} // namespace lines
