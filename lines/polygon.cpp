// PolygonF: a growable array of corners, closed from the last corner back to the first, with
// its measures, tests, transformations and drawing. The geometry is the core's (geometry/); this
// file keeps the storage and the host's side of each method.
#include "../geometry/polygon.h"
#include "../geometry/rect.h"
#include "host_cache.h"
#include "lines.h"

namespace lines {

tl::ClassRef gPolygonRef("PolygonF");

} // namespace lines

namespace {

using namespace lines;

// The corner array grows by this many corners at a time.
constexpr int64_t kGrowth = 10;
// No byte count of the array may overflow.
constexpr int64_t kMaxCapacity = PTRDIFF_MAX / static_cast<int64_t>(sizeof(PointFData));

extern REALmethodDefinition PolygonMethods[];

PolygonFData& self(REALobjectStruct* instance) {
  return polygonData(instance);
}

bool validCorner(const PolygonFData& p, XojoInteger index) {
  return index >= 1 && index <= p.count;
}

// The bounding box of a polygon with at least one corner into `rect`; nothing is written for an
// empty polygon.
void PolygonF_BoundsBuffer(const PolygonFData* data, RectFData* rect) {
  if (data->count >= 1) *rect = geo::bounds(cornersOf(*data));
}

// The raster fill of the data block: the core's fill on the block's corners.
void PolygonF_FillToBuffer(const PolygonFData* data, uint8_t* buffer, int32_t width, int32_t height,
                           int32_t rowStride, uint32_t value) {
  if (data) geo::fillPolygon(cornersOf(*data), buffer, width, height, rowStride, value);
}

// The host runs this for every new instance before any method. Should the first allocation
// fail, the polygon starts without an array (capacity 0) and the first append allocates it.
void Polygon_DefaultConstructor(REALobjectStruct* instance) {
  PolygonFData& p = polygonData(instance);
  p.count = 0;
  p.corners = static_cast<PointFData*>(plat::malloc(kGrowth * sizeof(PointFData)));
  p.capacity = p.corners ? kGrowth : 0;
  p.fillToBuffer = PolygonF_FillToBuffer;
  p.methods = PolygonMethods;
}

void Polygon_Destructor(REALobjectStruct* instance) {
  PolygonFData& p = polygonData(instance);
  plat::free(p.corners);
  p.corners = nullptr;
  p.count = 0;
  p.capacity = 0;
}

void PolygonF_Constructor1(REALobjectStruct*) {}

void PolygonF_Constructor2(REALobjectStruct* instance, REALobjectStruct* r) {
  if (tl::isNil(r)) return;
  const RectFData* rect = rectData(r);
  if (!rect) return;
  RectFData e = *rect;
  PolygonF_Add2(instance, e.Left, e.Top);
  PolygonF_Add2(instance, e.Right, e.Top);
  PolygonF_Add2(instance, e.Right, e.Bottom);
  PolygonF_Add2(instance, e.Left, e.Bottom);
}

} // namespace

void lines::PolygonF_Add2(REALobjectStruct* instance, double x, double y) {
  PolygonFData& p = polygonData(instance);
  if (p.count >= p.capacity) {
    if (p.capacity > kMaxCapacity - kGrowth) return;
    int64_t capacity = p.capacity + kGrowth;
    void* grown = plat::realloc(p.corners, static_cast<size_t>(capacity) * sizeof(PointFData));
    if (!grown) return;
    p.corners = static_cast<PointFData*>(grown);
    p.capacity = capacity;
  }
  p.corners[p.count] = {x, y};
  p.count += 1;
}

namespace {

void PolygonF_Add(REALobjectStruct* instance, REALobjectStruct* pt) {
  if (tl::isNil(pt)) return;
  const PointFData* p = pointData(pt);
  if (!p) return;
  PolygonF_Add2(instance, p->x, p->y);
}

// A coordinate of a corner by its 1-based number: 0 for a corner that does not exist, which
// is then left alone.
double cornerCoordinate(REALobjectStruct* instance, XojoInteger index, double PointFData::*axis) {
  const PolygonFData& p = self(instance);
  return validCorner(p, index) ? p.corners[index - 1].*axis : 0.0;
}
void setCornerCoordinate(REALobjectStruct* instance, XojoInteger index, double PointFData::*axis,
                         double value) {
  PolygonFData& p = self(instance);
  if (validCorner(p, index)) p.corners[index - 1].*axis = value;
}

double PolygonF_GetPointX(REALobjectStruct* instance, XojoInteger index) {
  return cornerCoordinate(instance, index, &PointFData::x);
}
void PolygonF_SetPointX(REALobjectStruct* instance, XojoInteger index, double value) {
  setCornerCoordinate(instance, index, &PointFData::x, value);
}
double PolygonF_GetPointY(REALobjectStruct* instance, XojoInteger index) {
  return cornerCoordinate(instance, index, &PointFData::y);
}
void PolygonF_SetPointY(REALobjectStruct* instance, XojoInteger index, double value) {
  setCornerCoordinate(instance, index, &PointFData::y, value);
}

void PolygonF_Offset(REALobjectStruct* instance, double dx, double dy) {
  geo::offset(cornersOf(self(instance)), dx, dy);
}

void PolygonF_Offset2(REALobjectStruct* instance, REALobjectStruct* pt) {
  if (tl::isNil(pt)) return;
  const PointFData* p = pointData(pt);
  if (!p) return;
  PolygonF_Offset(instance, p->x, p->y);
}

// A polygon without corners gives the rectangle as RectF's class constructor made it: zeros.
REALobjectStruct* PolygonF_Bounds(REALobjectStruct* instance) {
  REALobjectStruct* bounds = gRectRef.newInstance();
  if (!bounds) return nullptr;
  RectFData* rect = rectData(bounds);
  if (!rect) {
    releaseObject(bounds);
    return nullptr;
  }
  PolygonF_BoundsBuffer(&self(instance), rect);
  return bounds;
}

REALobjectStruct* PolygonF_Clone(REALobjectStruct* instance, XojoInteger) {
  REALobjectStruct* copy = gPolygonRef.newInstance();
  if (!copy) return nullptr;
  const PolygonFData& p = polygonData(instance);
  for (int64_t i = 0; i < p.count; ++i) PolygonF_Add2(copy, p.corners[i].x, p.corners[i].y);
  return copy;
}

double PolygonF_Area(REALobjectStruct* instance) {
  return geo::area(cornersOf(self(instance)));
}

REALobjectStruct* PolygonF_FindCentroid(REALobjectStruct* instance) {
  return newPoint(geo::centroid(cornersOf(self(instance))));
}

bool PolygonF_Contains(REALobjectStruct* instance, double x, double y) {
  return geo::contains(cornersOf(self(instance)), {x, y});
}

bool PolygonF_ContainsPoint(REALobjectStruct* instance, REALobjectStruct* pt) {
  if (tl::isNil(pt)) return false;
  const PointFData* p = pointData(pt);
  if (!p) return false;
  return geo::contains(cornersOf(self(instance)), *p);
}

XojoInteger PolygonF_HitTestCorner(REALobjectStruct* instance, double x, double y,
                                   XojoInteger tolerance) {
  return static_cast<XojoInteger>(
      geo::hitTestCorner(cornersOf(self(instance)), {x, y}, static_cast<double>(tolerance)));
}

// Every rotation: each corner turned in polar coordinates about the centre.
void PolygonF_Rotate4(REALobjectStruct* instance, double angle, PointFData centre) {
  geo::rotate(cornersOf(self(instance)), angle, centre);
}

// About the centre of the bounding rectangle, which is a RectF of the host: nothing turns when
// the host cannot make one.
void PolygonF_Rotate(REALobjectStruct* instance, double angle) {
  REALobjectStruct* bounds = PolygonF_Bounds(instance);
  if (!bounds) return;
  PolygonF_Rotate4(instance, angle, geo::centre(*rectData(bounds)));
  releaseObject(bounds);
}

void PolygonF_Rotate2(REALobjectStruct* instance, double angle, XojoInteger rotateAroundCorner) {
  PolygonFData& p = self(instance);
  if (rotateAroundCorner < 1 || rotateAroundCorner > p.count) return;
  PolygonF_Rotate4(instance, angle, p.corners[rotateAroundCorner - 1]);
}

void PolygonF_Rotate3(REALobjectStruct* instance, double angle,
                      REALobjectStruct* rotateAroundPoint) {
  if (!rotateAroundPoint) return;
  const PointFData* centre = pointData(rotateAroundPoint);
  if (!centre) return;
  PolygonF_Rotate4(instance, angle, *centre);
}

void PolygonF_Scale(REALobjectStruct* instance, double dx, double dy) {
  geo::scale(cornersOf(self(instance)), dx, dy);
}

void PolygonF_Scale2(REALobjectStruct* instance, double dx, double dy, XojoInteger pinPoint,
                     XojoInteger mode) {
  geo::scalePinned(cornersOf(self(instance)), dx, dy, pinPoint, mode);
}

void PolygonF_Inset(REALobjectStruct* instance, double distance) {
  geo::inset(cornersOf(self(instance)), distance);
}

bool PolygonF_IntersectsLine(REALobjectStruct* instance, REALobjectStruct* line) {
  if (tl::isNil(line)) return false;
  return geo::intersects(cornersOf(self(instance)), lineData(line));
}

bool PolygonF_IntersectsPoly(REALobjectStruct* instance, REALobjectStruct* poly) {
  if (tl::isNil(poly)) return false;
  return geo::intersects(cornersOf(self(instance)), cornersOf(self(poly)));
}

// A copy moved so that its bounding rectangle, a RectF of the host, starts at the origin; the
// move applied goes to `outOffSet` when given. Nil when the host cannot make the rectangle.
REALobjectStruct* PolygonF_VecNorm(REALobjectStruct* instance, REALobjectStruct* outOffSet) {
  REALobjectStruct* bounds = PolygonF_Bounds(instance);
  if (!bounds) return nullptr;
  const RectFData& b = *rectData(bounds);
  const double left = b.Left, top = b.Top;
  REALobjectStruct* moved = gPolygonRef.newInstance();
  if (moved) {
    const PolygonFData& p = self(instance);
    for (int64_t i = 0; i < p.count; ++i)
      PolygonF_Add2(moved, p.corners[i].x - left, p.corners[i].y - top);
    if (outOffSet)
      if (PointFData* offset = pointData(outOffSet)) *offset = {-left, -top};
  }
  releaseObject(bounds);
  return moved;
}

void PolygonF_Draw(REALobjectStruct* instance, REALobjectStruct* g) {
  if (!tl::isNil(g)) drawPolygon(PolygonDrawing::Draw, g, self(instance));
}
void PolygonF_DrawWeb(REALobjectStruct* instance, REALobjectStruct* g) {
  if (!tl::isNil(g)) drawPolygon(PolygonDrawing::DrawWeb, g, self(instance));
}
void PolygonF_DrawPath(REALobjectStruct* instance, REALobjectStruct* g) {
  if (!tl::isNil(g)) drawPolygon(PolygonDrawing::DrawPath, g, self(instance));
}
void PolygonF_DrawPathWeb(REALobjectStruct* instance, REALobjectStruct* g) {
  if (!tl::isNil(g)) drawPolygon(PolygonDrawing::DrawPathWeb, g, self(instance));
}
void PolygonF_Fill(REALobjectStruct* instance, REALobjectStruct* g) {
  if (!tl::isNil(g)) drawPolygon(PolygonDrawing::Fill, g, self(instance));
}
void PolygonF_FillWeb(REALobjectStruct* instance, REALobjectStruct* g) {
  if (!tl::isNil(g)) drawPolygon(PolygonDrawing::FillWeb, g, self(instance));
}

REALproperty PolygonProperties[] = {
    TL_READONLY_DIRECT_PROPERTY("CornerCount", "Integer", 0),
    TL_READONLY_PROPERTY("Clone", "PolygonF", PolygonF_Clone),
};

REALmethodDefinition PolygonMethods[] = {
    TL_METHOD(PolygonF_Constructor1, "Constructor()"),
    TL_METHOD(PolygonF_Constructor2, "Constructor(r as RectF)"),
    TL_METHOD(PolygonF_Add, "Add(pt as PointF)"),
    TL_METHOD(PolygonF_Add2, "Add(x as Double,y as Double)"),
    TL_METHOD(PolygonF_Offset, "Offset(dx as Double, dy as Double)"),
    TL_METHOD(PolygonF_Offset2, "Offset(pt as PointF)"),
    TL_METHOD(PolygonF_Inset, "Inset(distance as Double)"),
    TL_METHOD(PolygonF_Bounds, "Bounds() as RectF"),
    TL_METHOD(PolygonF_Contains, "Contains(x as Double, y as Double) as Boolean"),
    TL_METHOD(PolygonF_ContainsPoint, "Contains(pt as PointF) as Boolean"),
    TL_METHOD(PolygonF_Area, "Area() as Double"),
    TL_METHOD(PolygonF_Draw, "Draw(g as Graphics)"),
    TL_WEB_METHOD(PolygonF_DrawWeb, "Draw(g as WebGraphics)"),
    TL_METHOD(PolygonF_DrawPath, "DrawPath(g as Graphics)"),
    TL_WEB_METHOD(PolygonF_DrawPathWeb, "DrawPath(g as WebGraphics)"),
    TL_METHOD(PolygonF_Fill, "Fill(g as Graphics)"),
    TL_WEB_METHOD(PolygonF_FillWeb, "Fill(g as WebGraphics)"),
    TL_METHOD(PolygonF_Rotate, "Rotate(angle as Double)"),
    TL_METHOD(PolygonF_Rotate2, "Rotate(angle as Double,rotateAroundCorner as Integer)"),
    TL_METHOD(PolygonF_Rotate3, "Rotate(angle as Double,rotateAroundPoint as PointF)"),
    TL_METHOD(PolygonF_Scale, "Scale(dx as Double,dy as Double)"),
    TL_METHOD(PolygonF_Scale2,
              "Scale(dx as Double,dy as Double,pinPoint as Integer,mode as Integer)"),
    TL_METHOD(PolygonF_HitTestCorner,
              "HitTestCorners(x as Double,y as Double, tolerance as Integer) as Integer"),
    TL_METHOD(PolygonF_VecNorm, "VecNorm(outOffSet as PointF) as PolygonF"),
    TL_METHOD(PolygonF_IntersectsLine, "Intersects(line as LineF) as Boolean"),
    TL_METHOD(PolygonF_IntersectsPoly, "Intersects(poly as PolygonF) as Boolean"),
    TL_ASSIGNABLE_METHOD(PolygonF_GetPointX, PolygonF_SetPointX,
                         "PointX(index as Integer) as Double"),
    TL_ASSIGNABLE_METHOD(PolygonF_GetPointY, PolygonF_SetPointY,
                         "PointY(index as Integer) as Double"),
    TL_METHOD(PolygonF_FindCentroid, "FindCentroid() as PointF"),
};
} // namespace

namespace lines {
REALclassDefinition PolygonFClass = TL_CLASS("PolygonF", PolygonFData, Polygon_DefaultConstructor,
                                             Polygon_Destructor, PolygonProperties, PolygonMethods);
}
