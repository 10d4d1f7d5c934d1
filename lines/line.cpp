// LineF: a line segment from P1 = (x1, y1) to P2 = (x2, y2) with its measures, tests and
// transformations.
#include "../geometry/polygon.h"
#include "host_cache.h"
#include "lines.h"

namespace lines {

// The handle through which newLine makes new LineF instances.
tl::ClassRef gLineRef("LineF");

REALobjectStruct* newPoint(geo::Point value) {
  // PointF belongs to Tessaline1, so the instance can exist while pointData has no block for it.
  // In that case the instance is released at once so its reference does not leak, and nil is
  // returned.
  REALobjectStruct* point = gPointRef.newInstance();
  if (!point) return nullptr;
  PointFData* p = pointData(point);
  if (!p) {
    releaseObject(point);
    return nullptr;
  }
  *p = value;
  return point;
}

} // namespace lines

namespace {

using namespace lines;

// The width of the thin quadrilateral the zone test starts from: 0.00001 in single precision.
constexpr double kZoneSliver = 9.999999747378752e-06;

// The LineF block of `instance`, which must be a LineF.
LineFData& self(REALobjectStruct* instance) {
  return lineData(instance);
}

// A new LineF holding `value`, or nil when the host cannot make one.
REALobjectStruct* newLine(const LineFData& value) {
  REALobjectStruct* line = gLineRef.newInstance();
  // The four coordinates are copied into the new block; later changes to `value` do not reach it.
  if (line) self(line) = value;
  return line;
}

void Line_Constructor1(REALobjectStruct* instance) {
  self(instance) = {0.0, 0.0, 0.0, 0.0};
}

void Line_Constructor2(REALobjectStruct* instance, double x1, double y1, double x2, double y2) {
  self(instance) = {x1, y1, x2, y2};
}

void Line_Constructor3(REALobjectStruct* instance, REALobjectStruct* pt1, REALobjectStruct* pt2) {
  // A nil point, or an object without a PointF block, leaves the line's block untouched.
  if (tl::isNil(pt1) || tl::isNil(pt2)) return;
  const PointFData* p1 = pointData(pt1);
  const PointFData* p2 = pointData(pt2);
  if (!p1 || !p2) return;
  self(instance) = {p1->x, p1->y, p2->x, p2->y};
}

// A new LineF with the same coordinates. Changing the clone leaves this line as it is.
REALobjectStruct* getLineClone(REALobjectStruct* instance, XojoInteger) {
  return newLine(self(instance));
}

double Line_Length(REALobjectStruct* instance) {
  return geo::length(self(instance));
}

double Line_PointDistanceFromInfiniteLine(REALobjectStruct* instance, REALobjectStruct* pt) {
  // A nil or non-PointF argument gives 0.0, the same answer as for a point lying on the line.
  if (tl::isNil(pt)) return 0.0;
  const PointFData* p = pointData(pt);
  if (!p) return 0.0;
  return geo::distanceFromInfiniteLine(self(instance), *p);
}

double Line_PointDistanceFromLine(REALobjectStruct* instance, REALobjectStruct* pt) {
  if (tl::isNil(pt)) return 0.0;
  const PointFData* p = pointData(pt);
  if (!p) return 0.0;
  return geo::distanceFromSegment(self(instance), *p);
}

bool Line_Intersects2(REALobjectStruct* instance, REALobjectStruct* ln, REALobjectStruct* pt) {
  if (tl::isNil(ln)) return false;
  PointFData* crossing = nullptr;
  // pt is optional. Null means no crossing is wanted, but a pt without a PointF block fails the
  // whole test with false.
  if (pt) {
    crossing = pointData(pt);
    if (!crossing) return false;
  }
  const LineFData &a = self(instance), &e = self(ln);
  // pt's block, when given, is handed to the core as the place for the crossing point.
  return geo::PolygonF_LineSegmentIntersection(a.x1, a.y1, a.x2, a.y2, e.x1, e.y1, e.x2, e.y2,
                                               crossing);
}

bool Line_Intersects1(REALobjectStruct* instance, REALobjectStruct* ln) {
  return Line_Intersects2(instance, ln, nullptr);
}

// Whether (x, y) lies in a band about `zone` wide on each side of the segment: a thin
// quadrilateral along the segment, held in a PolygonF of the host, widened by the polygon inset,
// then the containment test.
bool Line_Contains1(REALobjectStruct* instance, double x, double y, double zone) {
  // A negative or zero zone leaves only the sliver, so just points within about kZoneSliver of the
  // segment count.
  const double z = zone > 0.0 ? zone : 0.0;
  REALobjectStruct* band = gPolygonRef.newInstance();
  if (!band) return false;
  // A copy: the corners appended below go into a different host object.
  const LineFData s = self(instance);
  PolygonF_Add2(band, s.x1, s.y1);
  PolygonF_Add2(band, s.x2, s.y2);
  PolygonF_Add2(band, s.x2 + kZoneSliver, s.y2 + kZoneSliver);
  PolygonF_Add2(band, s.x1 + kZoneSliver, s.y1 + kZoneSliver);
  PolygonFData& corners = polygonData(band);
  // A negative inset distance moves the sliver's edges outward by z, turning it into the band.
  geo::inset(cornersOf(corners), -z);
  const bool inside = geo::contains(cornersOf(corners), {x, y});
  // The temporary polygon is given back on the only path after it was made.
  releaseObject(band);
  return inside;
}

bool Line_Contains2(REALobjectStruct* instance, REALobjectStruct* pt, double zone) {
  if (tl::isNil(pt)) return false;
  const PointFData* p = pointData(pt);
  if (!p) return false;
  return Line_Contains1(instance, p->x, p->y, zone);
}

void LineF_Rotate(REALobjectStruct* instance, double angle, REALobjectStruct* rotateAroundPoint) {
  // Only a null handle is checked here; an object without a PointF block returns at the next step.
  if (!rotateAroundPoint) return;
  const PointFData* centre = pointData(rotateAroundPoint);
  if (!centre) return;
  const PointFData at = *centre; // a copy: the centre is not moved with the line
  LineFData& line = self(instance);
  // The angle is taken in degrees and converted by turnOfDegrees before the segment is turned
  // about `at`.
  line = geo::turned(line, geo::turnOfDegrees(angle), at);
}

REALobjectStruct* Line_MakeParallel(REALobjectStruct* instance, double distance) {
  return newLine(geo::parallel(self(instance), distance));
}

REALobjectStruct* Line_GetCenter(REALobjectStruct* instance) {
  return newPoint(geo::centre(self(instance)));
}

REALobjectStruct* Line_ExtendLine(REALobjectStruct* instance, double amount) {
  LineFData longer;
  // When the core reports that it cannot extend the line, the result is nil and no LineF is made.
  if (!geo::extended(self(instance), amount, longer)) return nullptr;
  return newLine(longer);
}

REALobjectStruct* Line_ExtendLineByRatio(REALobjectStruct* instance, double portion) {
  LineFData longer;
  if (!geo::extendedByRatio(self(instance), portion, longer)) return nullptr;
  return newLine(longer);
}

void Line_Draw(REALobjectStruct* instance, REALobjectStruct* g) {
  // Nothing is drawn on a nil Graphics. drawLine chooses between doubles and whole pixels from the
  // host version.
  if (tl::isNil(g)) return;
  drawLine(Drawing::Desktop, g, self(instance));
}

void Line_DrawWeb(REALobjectStruct* instance, REALobjectStruct* g) {
  if (tl::isNil(g)) return;
  drawLine(Drawing::Web, g, self(instance));
}

// The direct properties read the block at byte offsets 0, 8, 16 and 24. This matches the four
// doubles x1, y1, x2, y2 in that order, which is the order the constructors fill them in.
REALproperty LineProperties[] = {
    TL_DIRECT_PROPERTY("x1", "Double", 0),
    TL_DIRECT_PROPERTY("y1", "Double", 8),
    TL_DIRECT_PROPERTY("x2", "Double", 16),
    TL_DIRECT_PROPERTY("y2", "Double", 24),
    TL_READONLY_PROPERTY("Clone", "LineF", getLineClone),
};

// The host tells overloads of the same name apart by their declarations. Draw for WebGraphics is
// registered as a web method.
REALmethodDefinition LineMethods[] = {
    TL_METHOD(Line_Constructor1, "Constructor()"),
    TL_METHOD(Line_Constructor2,
              "Constructor(x1 as Double,y1 as Double,x2 as Double,y2 as Double)"),
    TL_METHOD(Line_Constructor3, "Constructor(pt1 as PointF,pt2 as PointF)"),
    TL_METHOD(Line_Contains1, "Contains(x as Double,y as Double,zone as Double) as Boolean"),
    TL_METHOD(Line_Contains2, "Contains(pt as PointF,zone as Double) as Boolean"),
    TL_METHOD(Line_Draw, "Draw(g as Graphics)"),
    TL_WEB_METHOD(Line_DrawWeb, "Draw(g as WebGraphics)"),
    TL_METHOD(Line_Length, "Length() as Double"),
    TL_METHOD(Line_Intersects1, "Intersects(ln as LineF) as Boolean"),
    TL_METHOD(Line_Intersects2, "Intersects(ln as LineF,pt as PointF) as Boolean"),
    TL_METHOD(LineF_Rotate, "Rotate(angle as Double,rotateAroundPoint as PointF)"),
    TL_METHOD(Line_MakeParallel, "MakeParallel(distance as Double) as LineF"),
    TL_METHOD(Line_GetCenter, "GetCenter() as PointF"),
    TL_METHOD(Line_ExtendLine, "ExtendLine(amount as Double) as LineF"),
    TL_METHOD(Line_ExtendLineByRatio, "ExtendLineByRatio(portion as Double) as LineF"),
    TL_METHOD(Line_PointDistanceFromInfiniteLine,
              "PointDistanceFromInfiniteLine(pt as PointF) as Double"),
    TL_METHOD(Line_PointDistanceFromLine, "PointDistanceFromLine(pt as PointF) as Double"),
};

} // namespace

namespace lines {
// There is no class constructor or destructor, because the block holds only four doubles, which
// the Constructor overloads write and nothing needs freeing.
REALclassDefinition LineFClass =
    TL_CLASS("LineF", LineFData, nullptr, nullptr, LineProperties, LineMethods);
}
