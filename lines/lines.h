// What the files of Tessaline2 share: the data blocks of its classes, their definitions and class
// references, and the helpers that more than one class uses.
#pragma once

#include "../bridge/class_support.h"
#include "../geometry/types.h"
#include "polygon_data.h"

namespace lines {

using LineFData = geo::Segment;

extern REALclassDefinition LineFClass;
extern REALclassDefinition PolygonFClass;

// Filled by name on first use; cleared by PluginEntry. "PointF" and "RectF" belong to
// Tessaline1 and are reached only through the host.
extern tl::ClassRef gLineRef;
extern tl::ClassRef gPolygonRef;
extern tl::ClassRef gPointRef;
extern tl::ClassRef gRectRef;

inline LineFData& lineData(REALobjectStruct* line) {
  return tl::dataOf<LineFData>(line, LineFClass);
}
inline PolygonFData& polygonData(REALobjectStruct* polygon) {
  return tl::dataOf<PolygonFData>(polygon, PolygonFClass);
}
// The corners of a polygon, as the geometry core takes them.
inline geo::MutablePolygon cornersOf(PolygonFData& p) {
  return {p.corners, p.count};
}
inline geo::Polygon cornersOf(const PolygonFData& p) {
  return {p.corners, p.count};
}
// The blocks of Tessaline1's objects; null when that class is not registered with the host.
inline PointFData* pointData(REALobjectStruct* point) {
  return gPointRef.pluginData<PointFData>(point);
}
inline RectFData* rectData(REALobjectStruct* rect) {
  return gRectRef.pluginData<RectFData>(rect);
}

// A new PointF holding `p`, or nil when the host cannot make one.
REALobjectStruct* newPoint(geo::Point p);

// The corner append every builder of polygons goes through (polygon.cpp). When the array cannot
// grow the corner is dropped and the polygon stays as it was.
void PolygonF_Add2(REALobjectStruct* instance, double x, double y);

// Drawing on a host Graphics or WebGraphics object (drawing.cpp).
enum class Drawing { Desktop, Web };
void drawLine(Drawing how, REALobjectStruct* graphics, const LineFData& line);
enum class PolygonDrawing { Draw, DrawWeb, DrawPath, DrawPathWeb, Fill, FillWeb };
void drawPolygon(PolygonDrawing how, REALobjectStruct* graphics, const PolygonFData& polygon);

} // namespace lines
