// RectF: a mutable axis-aligned rectangle of four stored edges. Width and Height are computed,
// and nothing keeps Left <= Right or Top <= Bottom: only the four-number constructor orders the
// edges and only Inset resets an inverted result.
#include "../geometry/rect.h"
#include "planar.h"

namespace planar {
// The class is looked up by this name; newRect makes its new instances through it.
tl::ClassRef gRectRef("RectF");
}

namespace {

using namespace planar;

// The reference points into the instance's own storage, so assigning through it changes the RectF
// itself.
RectFData& self(REALobjectStruct* instance) {
  return rectData(instance);
}

// A new rectangle holding `value`, or nil when the host cannot make one.
REALobjectStruct* newRect(const RectFData& value) {
  // newInstance can come back nil, and the value is written only when it does not, so callers get
  // nil instead of a rectangle left at its defaults.
  REALobjectStruct* result = gRectRef.newInstance();
  if (result) self(result) = value;
  return result;
}

// Run by the host on every new RectF, before any constructor method.
void RectF_DefaultConstructor(REALobjectStruct* instance) {
  // Every later constructor starts from these zeros, and those that return early leave them in
  // place.
  self(instance) = {0.0, 0.0, 0.0, 0.0};
}

// Nothing is needed here, because RectF_DefaultConstructor has already zeroed all four edges.
void RectF_Constructor1(REALobjectStruct*) {}

void RectF_Constructor2(REALobjectStruct* instance, double x1, double y1, double x2, double y2) {
  // This is the one constructor that orders the edges, so x1 and x2 given in either order produce
  // the same Left and Right.
  self(instance) = geo::orderedRect(x1, y1, x2, y2);
}

// The corners are taken as given, without ordering.
void RectF_Constructor3(REALobjectStruct* instance, REALobjectStruct* p1, REALobjectStruct* p2) {
  // A nil point leaves the zero rectangle the default constructor set.
  if (tl::isNil(p1) || tl::isNil(p2)) return;
  const PointFData &a = pointData(p1), &b = pointData(p2);
  // The fields go in the order Left, Top, Right, Bottom. If p2 lies left of p1, say p1 (8, 0) and
  // p2 (2, 4), then Left is 8 and Right is 2, which gives a Width of -6.
  self(instance) = {a.x, a.y, b.x, b.y};
}

void RectF_Constructor4(REALobjectStruct* instance, REALobjectStruct* location,
                        REALobjectStruct* size) {
  // A nil location or size leaves the rectangle at zero, as in Constructor3.
  if (tl::isNil(location) || tl::isNil(size)) return;
  self(instance) = geo::rectAt(pointData(location), sizeData(size));
}

// The XojoInteger parameter is part of the computed-property signature and is ignored; Width
// always comes from the stored edges.
double getRectWidth(REALobjectStruct* instance, XojoInteger) {
  return geo::width(self(instance));
}

void setRectWidth(REALobjectStruct* instance, XojoInteger, double value) {
  geo::setWidth(self(instance), value);
}

double getRectHeight(REALobjectStruct* instance, XojoInteger) {
  return geo::height(self(instance));
}

void setRectHeight(REALobjectStruct* instance, XojoInteger, double value) {
  geo::setHeight(self(instance), value);
}

// Each read of Clone makes a separate new object, so changing the clone never changes this
// rectangle; the result is nil when the host cannot make one.
REALobjectStruct* getRectClone(REALobjectStruct* instance, XojoInteger) {
  return newRect(self(instance));
}

void RectF_Offset(REALobjectStruct* instance, double dx, double dy) {
  RectFData& s = self(instance);
  // The moved copy is assigned back over the stored edges, so the change happens in place.
  s = geo::offset(s, dx, dy);
}

void RectF_Inset(REALobjectStruct* instance, double x, double y) {
  RectFData& s = self(instance);
  // The inset result replaces the stored edges, and Inset is the only place where an inverted
  // rectangle is reset.
  s = geo::inset(s, x, y);
}

bool RectF_Contains(REALobjectStruct* instance, double x, double y) {
  return geo::contains(self(instance), {x, y});
}

bool RectF_ContainsPoint(REALobjectStruct* instance, REALobjectStruct* pt) {
  // A nil point is reported as outside rather than raising an error.
  if (tl::isNil(pt)) return false;
  return geo::contains(self(instance), pointData(pt));
}

bool RectF_EllipseContains(REALobjectStruct* instance, double x, double y) {
  return geo::ellipseContains(self(instance), {x, y});
}

bool RectF_EllipseContainsPoint(REALobjectStruct* instance, REALobjectStruct* pt) {
  if (tl::isNil(pt)) return false;
  return geo::ellipseContains(self(instance), pointData(pt));
}

bool RectF_IsEmpty(REALobjectStruct* instance) {
  return geo::isEmpty(self(instance));
}

REALobjectStruct* RectF_Union(REALobjectStruct* instance, REALobjectStruct* r2) {
  // A nil operand gives a nil result. Otherwise the union is a new RectF and neither operand
  // changes.
  if (tl::isNil(r2)) return nullptr;
  return newRect(geo::unite(self(instance), self(r2)));
}

bool RectF_Equal(REALobjectStruct* instance, REALobjectStruct* r2) {
  // A nil rectangle is never equal to this one.
  if (tl::isNil(r2)) return false;
  return geo::equal(self(instance), self(r2));
}

double RectF_Area(REALobjectStruct* instance) {
  return geo::area(self(instance));
}

bool RectF_Intersects(REALobjectStruct* instance, REALobjectStruct* value) {
  // A nil rectangle never intersects this one.
  if (tl::isNil(value)) return false;
  return geo::intersects(self(instance), self(value));
}

// All four Draw and Fill methods pass through here, and a nil Graphics or WebGraphics draws
// nothing.
void draw(RectDrawing how, REALobjectStruct* instance, REALobjectStruct* g) {
  if (tl::isNil(g)) return;
  drawRect(how, g, self(instance));
}

void RectF_Draw(REALobjectStruct* instance, REALobjectStruct* g) {
  draw(RectDrawing::Draw, instance, g);
}
void RectF_Fill(REALobjectStruct* instance, REALobjectStruct* g) {
  draw(RectDrawing::Fill, instance, g);
}
void RectF_DrawWeb(REALobjectStruct* instance, REALobjectStruct* g) {
  draw(RectDrawing::DrawWeb, instance, g);
}
void RectF_FillWeb(REALobjectStruct* instance, REALobjectStruct* g) {
  draw(RectDrawing::FillWeb, instance, g);
}

// From a Xojo.Core.Rect; a nil rectangle or a property the host cannot read gives 0.
void RectF_Convert(REALobjectStruct* instance, REALobjectStruct* value) {
  // Each value stays 0 when its property read fails, because the call only writes on success.
  double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
  if (value) {
    REALGetPropValueDouble(value, "Left", &left);
    REALGetPropValueDouble(value, "Top", &top);
    REALGetPropValueDouble(value, "Width", &width);
    REALGetPropValueDouble(value, "Height", &height);
  }
  // Width and Height become the far edges, so Left 10 and Width 5 give Right 15. A negative Width
  // gives Right less than Left, and it is not reordered.
  self(instance) = {left, top, left + width, top + height};
}

// The numbers 0, 8, 16 and 24 are byte offsets of the four doubles, so they must match the field
// order of RectFData.
REALproperty RectProperties[] = {
    TL_DIRECT_PROPERTY("Left", "Double", 0),
    TL_DIRECT_PROPERTY("Top", "Double", 8),
    TL_DIRECT_PROPERTY("Right", "Double", 16),
    TL_DIRECT_PROPERTY("Bottom", "Double", 24),
    TL_COMPUTED_PROPERTY("Width", "Double", getRectWidth, setRectWidth),
    TL_COMPUTED_PROPERTY("Height", "Double", getRectHeight, setRectHeight),
    TL_READONLY_PROPERTY("Clone", "RectF", getRectClone),
};

REALmethodDefinition RectMethods[] = {
    TL_METHOD(RectF_Constructor1, "Constructor()"),
    TL_METHOD(RectF_Constructor2,
              "Constructor(x1 as Double,y1 as Double,x2 as Double,y2 as Double)"),
    TL_METHOD(RectF_Constructor3, "Constructor(p1 as PointF,p2 as PointF)"),
    TL_METHOD(RectF_Constructor4, "Constructor(location as PointF,size as SizeF)"),
    TL_METHOD(RectF_Offset, "Offset(dx as Double, dy as Double)"),
    TL_METHOD(RectF_Inset, "Inset(x as Double, y as Double)"),
    TL_METHOD(RectF_Contains, "Contains(x as Double, y as Double) as Boolean"),
    TL_METHOD(RectF_ContainsPoint, "Contains(pt as PointF) as Boolean"),
    TL_METHOD(RectF_EllipseContains, "EllipseContains(x as Double, y as Double) as Boolean"),
    TL_METHOD(RectF_EllipseContainsPoint, "EllipseContains(pt as PointF) as Boolean"),
    TL_METHOD(RectF_IsEmpty, "IsEmpty() as Boolean"),
    TL_METHOD(RectF_Union, "Union(r2 as RectF) as RectF"),
    TL_METHOD(RectF_Equal, "Equal(r2 as RectF) as Boolean"),
    TL_METHOD(RectF_Area, "Area() as Double"),
    TL_METHOD(RectF_Draw, "Draw(g as Graphics)"),
    TL_METHOD(RectF_Fill, "Fill(g as Graphics)"),
    TL_WEB_METHOD(RectF_DrawWeb, "Draw(g as WebGraphics)"),
    TL_WEB_METHOD(RectF_FillWeb, "Fill(g as WebGraphics)"),
    TL_METHOD(RectF_Intersects, "Intersects(value as RectF) as Boolean"),
    // Withheld from hosts before 2015: keep it last.
    TL_METHOD(RectF_Convert, "Operator_Convert(value as Xojo.Core.Rect)"),
};

} // namespace

namespace planar {
// The count covers every entry, Operator_Convert included.
const XojoInteger kRectMethodCount = tl::countOf(RectMethods);
// RectF_DefaultConstructor is registered here, so the host runs it on every new instance before
// any Constructor method.
REALclassDefinition RectFClass =
    TL_CLASS("RectF", RectFData, RectF_DefaultConstructor, nullptr, RectProperties, RectMethods);
} // namespace planar
