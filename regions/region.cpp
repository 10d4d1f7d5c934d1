// RegionF: a part of the plane, as outer outlines each followed by its holes, with the set
// operations, offsetting and stroking of the region engine (engine.h) and the measures and
// transformations of the geometry core.
#include "../geometry/polygon.h"
#include "../geometry/rect.h"
#include "message.h"
#include "regions.h"

namespace regions {

tl::ClassRef gRegionRef("RegionF");

} // namespace regions

namespace {

using namespace regions;

// The largest magnitude of a coordinate, distance or width: well inside the doubles, so that the
// engine's scaling to its grid never overflows, whatever it adds for joins.
constexpr double kLargest = 0x1p500;

// Whether `v` is finite and within ±kLargest (false for NaN).
bool usable(double v) {
  return v >= -kLargest && v <= kLargest;
}

bool usable(geo::Point p) {
  return usable(p.x) && usable(p.y);
}

// Round joins deviate from the true arc by at most this part of the distance.
constexpr double kArcTolerance = 0.0025;
// Miter joins reach at most this many times the distance from their corner, unless told.
constexpr double kDefaultMiterLimit = 2.0;

RegionFData& self(REALobjectStruct* instance) {
  return regionData(instance);
}

// --- errors ---------------------------------------------------------------------------

void raiseInvalid(const Message& m) {
  tl::raiseWithMessage(gInvalidArgumentRef, m.text());
}

// Raises what an engine outcome other than Done means. Answers whether it was Done.
bool succeeded(Outcome outcome, const char* method) {
  switch (outcome) {
  case Outcome::Done:
    return true;
  case Outcome::OutOfMemory:
    tl::raiseWithMessage(gOutOfMemoryRef, (Message() << method << ": out of memory").text());
    break;
  case Outcome::Failed:
    raiseInvalid(Message() << method << ": the region engine could not compute the result");
    break;
  case Outcome::Stopped: // the host, which asked, ends the call its own way
    break;
  }
  return false;
}

// True when `object` is nil, after raising NilObjectException naming the method and argument.
bool isNil(REALobjectStruct* object, const char* method, const char* argument) {
  if (object) return false;
  tl::raiseNilObjectException((Message() << method << ": " << argument << " is Nil").text());
  return true;
}

// Whether `v` is usable; raises InvalidArgumentException naming the argument when not.
bool usableNumber(double v, const char* method, const char* argument) {
  if (usable(v)) return true;
  raiseInvalid(Message() << method << ": " << argument << " is not a finite number within ±2^500");
  return false;
}

// A corner's place, numbered from 1; outline 0 for none.
struct Place {
  int64_t outline = 0;
  int64_t corner = 0;
};

// The first corner of `a` that fails `test`.
template <class Test> Place firstFailing(Outlines a, Test test) {
  for (int64_t k = 0; k < a.outlineCount; ++k) {
    const RegionOutline& o = a.outlines[k];
    for (int64_t i = 0; i < o.count; ++i)
      if (!test(a.corners[o.first + i])) return {k + 1, i + 1};
  }
  return {};
}

// Whether every corner of a result the engine made is usable; raises and gives the result back
// when not.
bool usableResult(RegionFData& result, const char* method) {
  const Place bad = firstFailing(outlinesOf(result), [](geo::Point p) { return usable(p); });
  if (bad.outline == 0) return true;
  release(result);
  raiseInvalid(Message() << method << ": the result would leave ±2^500 at corner " << bad.corner
                         << " of outline " << bad.outline);
  return false;
}

// --- operands ----------------------------------------------------------------------------

// Outlines the engine can take, with what was made for them: one outline of a polygon or a
// rectangle's four corners.
struct Operand {
  Outlines outlines{};
  RegionOutline single{};
  geo::Point rectCorners[4]{};
};

// Checks that every corner is usable; raises InvalidArgumentException naming the first that is
// not, in `method`'s words.
bool usableCorners(Outlines a, const char* method, const char* operand) {
  const Place bad = firstFailing(a, [](geo::Point p) { return usable(p); });
  if (bad.outline == 0) return true;
  raiseInvalid(Message() << method << ": corner " << bad.corner << " of outline " << bad.outline
                         << " of " << operand << " is not a finite number within ±2^500");
  return false;
}

// Each operand takes the method and the argument's name, for the message of a nil.
bool regionOperand(REALobjectStruct* region, const char* method, const char* argument,
                   Operand& op) {
  if (isNil(region, method, argument)) return false;
  op.outlines = outlinesOf(regionData(region));
  return true;
}

bool polygonOperand(REALobjectStruct* polygon, const char* method, const char* argument,
                    Operand& op) {
  if (isNil(polygon, method, argument)) return false;
  const PolygonFData* p = gPolygonRef.pluginData<PolygonFData>(polygon);
  if (!p) return false;
  op.single = {0, p->count, 0};
  op.outlines = {&op.single, 1, p->corners};
  return true;
}

bool rectOperand(REALobjectStruct* rect, const char* method, const char* argument, Operand& op) {
  if (isNil(rect, method, argument)) return false;
  const RectFData* r = gRectRef.pluginData<RectFData>(rect);
  if (!r) return false;
  // As a PolygonF made from the rectangle: an inverted rectangle as it is stored.
  op.rectCorners[0] = {r->Left, r->Top};
  op.rectCorners[1] = {r->Right, r->Top};
  op.rectCorners[2] = {r->Right, r->Bottom};
  op.rectCorners[3] = {r->Left, r->Bottom};
  op.single = {0, 4, 0};
  op.outlines = {&op.single, 1, op.rectCorners};
  return true;
}

enum class Kind { Region, Polygon, Rect };

bool operandOf(Kind kind, REALobjectStruct* object, const char* method, const char* argument,
               Operand& op) {
  switch (kind) {
  case Kind::Polygon:
    return polygonOperand(object, method, argument, op);
  case Kind::Rect:
    return rectOperand(object, method, argument, op);
  case Kind::Region:
    break;
  }
  return regionOperand(object, method, argument, op);
}

constexpr const char* kindName(Kind kind) {
  return kind == Kind::Region    ? "the other region"
         : kind == Kind::Polygon ? "the polygon"
                                 : "the rectangle";
}

// --- results -----------------------------------------------------------------------------

// Replaces the instance's outlines with `result`'s, which it takes over.
void replace(REALobjectStruct* instance, RegionFData& result) {
  release(self(instance));
  self(instance) = result;
  result = {};
}

// A new RegionF holding `result` (taken over), or nil when the host cannot make one.
REALobjectStruct* newRegion(RegionFData& result) {
  REALobjectStruct* region = gRegionRef.newInstance();
  if (!region) {
    release(result);
    return nullptr;
  }
  replace(region, result);
  return region;
}

// --- construction -------------------------------------------------------------------------

// The host runs this for every new instance before any method.
void Region_DefaultConstructor(REALobjectStruct* instance) {
  self(instance) = {};
}

void Region_Destructor(REALobjectStruct* instance) {
  release(self(instance));
}

void RegionF_Constructor(REALobjectStruct*) {}

template <Kind kind>
void RegionF_ConstructorFrom(REALobjectStruct* instance, REALobjectStruct* shape) {
  constexpr const char* method = "RegionF.Constructor";
  Operand op;
  if (!operandOf(kind, shape, method, kind == Kind::Rect ? "r" : "p", op) ||
      !usableCorners(op.outlines, method, kindName(kind)))
    return;
  RegionFData result;
  if (succeeded(normalise(op.outlines, FillRule::EvenOdd, result), "RegionF.Constructor"))
    replace(instance, result);
}

// The numbered choices Xojo code passes: fill rules, joins and end caps, each numbered from 0
// in the order of its enumeration, which `choices` spells out for the message.
struct Choices {
  const char* what;
  int64_t largest;
  const char* choices;
};
constexpr Choices kFillRules{"fill rule", 3,
                             "0 (even-odd), 1 (non-zero), 2 (positive), 3 (negative)"};
constexpr Choices kJoins{"join", 2, "0 (round), 1 (miter), 2 (square)"};
constexpr Choices kCaps{"end cap", 2, "0 (butt), 1 (round), 2 (square)"};

// Sets `choice` from `value`, or raises InvalidArgumentException naming the choices.
template <class Enumeration>
bool chosen(XojoInteger value, const Choices& c, const char* method, Enumeration& choice) {
  if (value < 0 || value > c.largest) {
    raiseInvalid(Message() << method << ": " << c.what << " " << int64_t{value} << " is none of "
                           << c.choices);
    return false;
  }
  choice = static_cast<Enumeration>(value);
  return true;
}

void RegionF_ConstructorFilled(REALobjectStruct* instance, REALobjectStruct* polygon,
                               XojoInteger fillRule) {
  constexpr const char* method = "RegionF.Constructor";
  Operand op;
  FillRule rule = FillRule::EvenOdd;
  if (!polygonOperand(polygon, method, "p", op) || !chosen(fillRule, kFillRules, method, rule) ||
      !usableCorners(op.outlines, method, "the polygon"))
    return;
  RegionFData result;
  if (succeeded(normalise(op.outlines, rule, result), "RegionF.Constructor"))
    replace(instance, result);
}

// The outlines of a host array of PolygonF, their corners copied into one array, as the engine
// takes them; nothing is held when the array is empty.
class OutlineArray {
public:
  OutlineArray() = default;
  OutlineArray(const OutlineArray&) = delete;
  OutlineArray& operator=(const OutlineArray&) = delete;
  ~OutlineArray() {
    plat::free(outlines_);
    plat::free(corners_);
  }

  // Reads `array`; raises naming the first element that is Nil or holds an unusable corner.
  bool read(REALarrayStruct* array, const char* method) {
    const XojoInteger last = REALGetArrayUBound(array);
    if (last < 0) return true;
    const size_t count = static_cast<size_t>(last) + 1;
    int64_t corners = 0;
    for (size_t k = 0; k < count; ++k) {
      const PolygonFData* p = element(array, k, method);
      if (!p) return false;
      corners += p->count;
    }
    const bool fits = static_cast<uint64_t>(corners) < SIZE_MAX / sizeof(geo::Point) &&
                      count < SIZE_MAX / sizeof(RegionOutline);
    if (fits) {
      outlines_ = static_cast<RegionOutline*>(plat::malloc(count * sizeof(RegionOutline)));
      corners_ = static_cast<geo::Point*>(
          plat::malloc(static_cast<size_t>(corners) * sizeof(geo::Point) + 1));
    }
    if (!outlines_ || !corners_) {
      tl::raiseWithMessage(gOutOfMemoryRef, (Message() << method << ": out of memory").text());
      return false;
    }
    int64_t first = 0;
    for (size_t k = 0; k < count; ++k) {
      const PolygonFData* p = element(array, k, method);
      if (!p) return false;
      for (int64_t i = 0; i < p->count; ++i) {
        if (!usable(p->corners[i])) {
          raiseInvalid(Message() << method << ": corner " << i + 1 << " of outlines(" << int64_t(k)
                                 << ") is not a finite number within ±2^500");
          return false;
        }
        corners_[first + i] = p->corners[i];
      }
      outlines_[k] = {first, p->count, 0};
      first += p->count;
    }
    outlineCount_ = static_cast<int64_t>(count);
    return true;
  }

  Outlines outlines() const { return {outlines_, outlineCount_, corners_}; }

private:
  // Element k's data, or null after raising when it is Nil.
  static const PolygonFData* element(REALarrayStruct* array, size_t k, const char* method) {
    REALobjectStruct* polygon = nullptr;
    REALGetArrayValueObject(array, static_cast<XojoInteger>(k), &polygon);
    if (!polygon) {
      tl::raiseNilObjectException(
          (Message() << method << ": outlines(" << int64_t(k) << ") is Nil").text());
      return nullptr;
    }
    return gPolygonRef.pluginData<PolygonFData>(polygon);
  }

  RegionOutline* outlines_ = nullptr;
  geo::Point* corners_ = nullptr;
  int64_t outlineCount_ = 0;
};

void RegionF_ConstructorOutlines(REALobjectStruct* instance, REALarrayStruct* outlines,
                                 XojoInteger fillRule) {
  constexpr const char* method = "RegionF.Constructor";
  if (isNil(reinterpret_cast<REALobjectStruct*>(outlines), method, "outlines")) return;
  FillRule rule = FillRule::EvenOdd;
  OutlineArray operand;
  if (!chosen(fillRule, kFillRules, method, rule) || !operand.read(outlines, method)) return;
  RegionFData result;
  if (succeeded(normalise(operand.outlines(), rule, result), method)) replace(instance, result);
}

// The band of the given width along a path, whose corners belong to `operand`.
void strokeInto(REALobjectStruct* instance, const geo::Point* corners, int64_t count, bool closed,
                double width, XojoInteger joinValue, XojoInteger capValue, const char* operand) {
  constexpr const char* method = "RegionF.Constructor";
  Join join = Join::Round;
  EndCap cap = EndCap::Butt;
  const RegionOutline whole{0, count, 0};
  if (!usableNumber(width, method, "width") || !chosen(joinValue, kJoins, method, join) ||
      !chosen(capValue, kCaps, method, cap) ||
      !usableCorners({&whole, 1, corners}, method, operand))
    return;
  if (count == 0 || width == 0.0) return;
  RegionFData result;
  if (succeeded(stroke({&whole, 1, corners}, closed, width, join, cap, kDefaultMiterLimit,
                       kArcTolerance * plat::fabs(width) / 2.0, result),
                method) &&
      usableResult(result, method))
    replace(instance, result);
}

void RegionF_ConstructorStrokedPath(REALobjectStruct* instance, REALobjectStruct* path,
                                    double width, bool closed, XojoInteger join, XojoInteger cap) {
  Operand op;
  if (polygonOperand(path, "RegionF.Constructor", "path", op))
    strokeInto(instance, op.outlines.corners, op.single.count, closed, width, join, cap,
               "the path");
}

void RegionF_ConstructorStrokedLine(REALobjectStruct* instance, REALobjectStruct* line,
                                    double width, XojoInteger cap) {
  if (isNil(line, "RegionF.Constructor", "line")) return;
  const LineFData* s = gLineRef.pluginData<LineFData>(line);
  if (!s) return;
  const geo::Point ends[2] = {{s->x1, s->y1}, {s->x2, s->y2}};
  strokeInto(instance, ends, 2, false, width, static_cast<XojoInteger>(Join::Round), cap,
             "the line");
}

// --- set operations ---------------------------------------------------------------------

constexpr const char* kOperationNames[] = {"RegionF.Union", "RegionF.Intersection",
                                           "RegionF.Difference", "RegionF.ExclusiveOr"};

template <Operation operation, Kind kind>
REALobjectStruct* RegionF_Combine(REALobjectStruct* instance, REALobjectStruct* other) {
  const char* method = kOperationNames[static_cast<int>(operation)];
  Operand op;
  const Outlines mine = outlinesOf(self(instance));
  if (!operandOf(kind, other, method, "other", op) || !usableCorners(mine, method, "the region") ||
      !usableCorners(op.outlines, method, kindName(kind)))
    return nullptr;
  RegionFData result;
  if (!succeeded(combine(operation, mine, op.outlines, FillRule::EvenOdd, result), method))
    return nullptr;
  return newRegion(result);
}

// --- measures ---------------------------------------------------------------------------

geo::Polygon outline(const RegionFData& r, int64_t k) {
  return {r.corners + r.outlines[k].first, r.outlines[k].count};
}

double RegionF_Area(REALobjectStruct* instance) {
  const RegionFData& r = self(instance);
  double sum = 0.0;
  for (int64_t k = 0; k < r.outlineCount; ++k) sum += geo::areaFromFirstCorner(outline(r, k));
  return sum > 0.0 ? sum : 0.0;
}

// Inside an odd number of the outlines: inside an outer one and in none of its holes (or in an
// island within a hole).
bool containsPoint(const RegionFData& r, geo::Point at) {
  bool inside = false;
  for (int64_t k = 0; k < r.outlineCount; ++k) inside ^= geo::contains(outline(r, k), at);
  return inside;
}

bool RegionF_Contains(REALobjectStruct* instance, double x, double y) {
  return containsPoint(self(instance), {x, y});
}

bool RegionF_ContainsPoint(REALobjectStruct* instance, REALobjectStruct* pt) {
  if (isNil(pt, "RegionF.Contains", "pt")) return false;
  const PointFData* p = gPointRef.pluginData<PointFData>(pt);
  return p && containsPoint(self(instance), *p);
}

REALobjectStruct* RegionF_Bounds(REALobjectStruct* instance) {
  REALobjectStruct* bounds = gRectRef.newInstance();
  if (!bounds) return nullptr;
  RectFData* rect = gRectRef.pluginData<RectFData>(bounds);
  if (!rect) {
    releaseObject(bounds);
    return nullptr;
  }
  const RegionFData& r = self(instance);
  *rect = geo::bounds(geo::Polygon{r.corners, r.cornerCount});
  return bounds;
}

bool RegionF_IsEmpty(REALobjectStruct* instance) {
  return self(instance).outlineCount == 0;
}

bool validOutline(const RegionFData& r, XojoInteger index, const char* method) {
  if (index >= 1 && index <= r.outlineCount) return true;
  tl::raiseWithMessage(gOutOfBoundsRef, (Message() << method << ": no outline " << int64_t{index}
                                                   << " in a region of " << r.outlineCount)
                                            .text());
  return false;
}

// A new PolygonF with these corners, written into its block; nil when the host cannot make one.
REALobjectStruct* newPolygon(const geo::Point* corners, int64_t count) {
  REALobjectStruct* polygon = gPolygonRef.newInstance();
  if (!polygon) return nullptr;
  PolygonFData* p = gPolygonRef.pluginData<PolygonFData>(polygon);
  if (p && p->capacity < count) {
    void* grown = plat::realloc(p->corners, static_cast<size_t>(count) * sizeof(geo::Point));
    if (grown) {
      p->corners = static_cast<geo::Point*>(grown);
      p->capacity = count;
    }
  }
  if (!p || p->capacity < count) {
    releaseObject(polygon);
    return nullptr;
  }
  for (int64_t i = 0; i < count; ++i) p->corners[i] = corners[i];
  p->count = count;
  return polygon;
}

REALobjectStruct* RegionF_Outline(REALobjectStruct* instance, XojoInteger index) {
  const RegionFData& r = self(instance);
  if (!validOutline(r, index, "RegionF.Outline")) return nullptr;
  const RegionOutline& o = r.outlines[index - 1];
  return newPolygon(r.corners + o.first, o.count);
}

bool RegionF_IsHole(REALobjectStruct* instance, XojoInteger index) {
  const RegionFData& r = self(instance);
  return validOutline(r, index, "RegionF.IsHole") && r.outlines[index - 1].isHole != 0;
}

// The region's triangles, made on first use; false (after raising) when they cannot be made.
bool triangulated(RegionFData& r, const char* method) {
  return r.triangles || r.outlineCount == 0 || succeeded(triangulate(r), method);
}

XojoInteger RegionF_TriangleCount(REALobjectStruct* instance) {
  RegionFData& r = self(instance);
  return triangulated(r, "RegionF.TriangleCount") ? static_cast<XojoInteger>(r.triangleCount) : 0;
}

REALobjectStruct* RegionF_Triangle(REALobjectStruct* instance, XojoInteger index) {
  RegionFData& r = self(instance);
  if (!triangulated(r, "RegionF.Triangle")) return nullptr;
  if (index < 1 || index > r.triangleCount) {
    tl::raiseWithMessage(gOutOfBoundsRef,
                         (Message() << "RegionF.Triangle: no triangle " << int64_t{index}
                                    << " in a region of " << r.triangleCount)
                             .text());
    return nullptr;
  }
  const int64_t* t = r.triangles + 3 * (index - 1);
  const geo::Point corners[3] = {r.corners[t[0]], r.corners[t[1]], r.corners[t[2]]};
  return newPolygon(corners, 3);
}

REALobjectStruct* RegionF_ConvexHull(REALobjectStruct* instance) {
  constexpr const char* method = "RegionF.ConvexHull";
  const RegionFData& r = self(instance);
  if (r.cornerCount == 0) return newPolygon(nullptr, 0);
  // Room for every corner, as the engine asks.
  auto* hull = static_cast<geo::Point*>(plat::malloc(r.cornerCount * sizeof(geo::Point)));
  const int64_t count = hull ? convexHull(outlinesOf(r), hull) : kHullOutOfMemory;
  REALobjectStruct* polygon = count < 0 ? nullptr : newPolygon(hull, count);
  plat::free(hull);
  if (count < 0)
    succeeded(count == kHullOutOfMemory ? Outcome::OutOfMemory : Outcome::Failed, method);
  return polygon;
}

bool RegionF_Intersects(REALobjectStruct* instance, REALobjectStruct* other) {
  Operand op;
  if (!regionOperand(other, "RegionF.Intersects", "other", op)) return false;
  const RegionFData &a = self(instance), &b = regionData(other);
  if (a.outlineCount == 0 || b.outlineCount == 0) return false;
  const geo::Rect ra = geo::bounds(geo::Polygon{a.corners, a.cornerCount});
  const geo::Rect rb = geo::bounds(geo::Polygon{b.corners, b.cornerCount});
  if (ra.Right < rb.Left || rb.Right < ra.Left || ra.Bottom < rb.Top || rb.Bottom < ra.Top)
    return false;
  RegionFData common;
  if (!succeeded(
          combine(Operation::Intersection, outlinesOf(a), op.outlines, FillRule::EvenOdd, common),
          "RegionF.Intersects"))
    return false;
  const bool meets = common.outlineCount > 0;
  release(common);
  return meets;
}

REALobjectStruct* RegionF_Clone(REALobjectStruct* instance) {
  RegionFData copy;
  if (!succeeded(normalise(outlinesOf(self(instance)), FillRule::EvenOdd, copy), "RegionF.Clone"))
    return nullptr;
  return newRegion(copy);
}

// --- changes in place --------------------------------------------------------------------

constexpr const char* kInset = "RegionF.Inset";

void insetBy(REALobjectStruct* instance, double delta, Join join, double miterLimit) {
  if (delta == 0.0) return;
  RegionFData result;
  if (succeeded(inset(outlinesOf(self(instance)), delta, join, miterLimit,
                      kArcTolerance * plat::fabs(delta), result),
                kInset) &&
      usableResult(result, kInset))
    replace(instance, result);
}

void RegionF_Inset(REALobjectStruct* instance, double delta) {
  if (usableNumber(delta, kInset, "delta"))
    insetBy(instance, delta, Join::Round, kDefaultMiterLimit);
}

// A miter limit below 1 would cut a miter short of its own corner.
bool usableMiterLimit(double limit) {
  if (limit >= 1.0 && limit <= kLargest) return true;
  raiseInvalid(Message() << kInset << ": miterLimit is not a finite number from 1 to 2^500");
  return false;
}

void RegionF_InsetJoined(REALobjectStruct* instance, double delta, XojoInteger joinValue,
                         double miterLimit) {
  Join join = Join::Round;
  if (usableNumber(delta, kInset, "delta") && chosen(joinValue, kJoins, kInset, join) &&
      usableMiterLimit(miterLimit))
    insetBy(instance, delta, join, miterLimit);
}

void RegionF_Simplify(REALobjectStruct* instance, double tolerance) {
  if (!usableNumber(tolerance, "RegionF.Simplify", "tolerance")) return;
  RegionFData result;
  if (succeeded(simplify(outlinesOf(self(instance)), tolerance, result), "RegionF.Simplify"))
    replace(instance, result);
}

geo::MutablePolygon allCorners(RegionFData& r) {
  return {r.corners, r.cornerCount};
}

// Applies `move`, a core transform of corners, to every corner of the region, unless a corner
// would leave the usable range: then raises naming the first such corner, and nothing changes.
// Each corner is moved on its own first, to see where it would land.
template <class Move> bool moveCorners(REALobjectStruct* instance, const char* method, Move move) {
  RegionFData& r = self(instance);
  const Place bad = firstFailing(outlinesOf(r), [&](geo::Point p) {
    move(geo::MutablePolygon{&p, 1});
    return usable(p);
  });
  if (bad.outline != 0) {
    raiseInvalid(Message() << method << ": the result would leave ±2^500 at corner " << bad.corner
                           << " of outline " << bad.outline);
    return false;
  }
  move(allCorners(r));
  return true;
}

void RegionF_Offset(REALobjectStruct* instance, double dx, double dy) {
  constexpr const char* method = "RegionF.Offset";
  if (usableNumber(dx, method, "dx") && usableNumber(dy, method, "dy"))
    moveCorners(instance, method, [&](geo::MutablePolygon p) { geo::offset(p, dx, dy); });
}

// Scaling by factors of opposite signs mirrors the region: every outline is turned round so
// that outer outlines keep running counter-clockwise. A zero factor leaves no area. (The signs
// decide, not their product, which a tiny pair of factors would round to zero.)
void scaleBy(REALobjectStruct* instance, double dx, double dy) {
  if (!moveCorners(instance, "RegionF.Scale",
                   [&](geo::MutablePolygon p) { geo::scale(p, dx, dy); }))
    return;
  RegionFData& r = self(instance);
  if (dx == 0.0 || dy == 0.0) {
    release(r);
  } else if ((dx < 0.0) != (dy < 0.0)) {
    // The triangles name corners by their place, which this changes.
    plat::free(r.triangles);
    r.triangles = nullptr;
    r.triangleCount = 0;
    for (int64_t k = 0; k < r.outlineCount; ++k) {
      geo::Point* c = r.corners + r.outlines[k].first;
      for (int64_t i = 0, j = r.outlines[k].count - 1; i < j; ++i, --j) {
        const geo::Point t = c[i];
        c[i] = c[j];
        c[j] = t;
      }
    }
  }
}

void RegionF_Scale(REALobjectStruct* instance, double dx, double dy) {
  if (usableNumber(dx, "RegionF.Scale", "dx") && usableNumber(dy, "RegionF.Scale", "dy"))
    scaleBy(instance, dx, dy);
}

void RegionF_ScaleBoth(REALobjectStruct* instance, double factor) {
  if (usableNumber(factor, "RegionF.Scale", "factor")) scaleBy(instance, factor, factor);
}

// Turns the region about `centre` as PolygonF.Rotate turns a polygon.
void RegionF_Rotate(REALobjectStruct* instance, double angle, REALobjectStruct* centre) {
  constexpr const char* method = "RegionF.Rotate";
  if (!usableNumber(angle, method, "angle") || isNil(centre, method, "centre")) return;
  const PointFData* c = gPointRef.pluginData<PointFData>(centre);
  if (!c || !usableNumber(c->x, method, "centre.x") || !usableNumber(c->y, method, "centre.y"))
    return;
  const geo::Point about = *c;
  moveCorners(instance, method, [&](geo::MutablePolygon p) { geo::rotate(p, angle, about); });
}

// --- drawing -----------------------------------------------------------------------------

template <RegionDrawing how> void RegionF_Draw(REALobjectStruct* instance, REALobjectStruct* g) {
  constexpr bool drawn = how == RegionDrawing::Draw || how == RegionDrawing::DrawWeb;
  if (!isNil(g, drawn ? "RegionF.Draw" : "RegionF.Fill", "g")) drawRegion(how, g, self(instance));
}

// --- the class --------------------------------------------------------------------------

#define TL_COMBINATIONS(name, operation)                                                           \
  TL_METHOD((RegionF_Combine<operation, Kind::Region>), name "(other as RegionF) as RegionF"),     \
      TL_METHOD((RegionF_Combine<operation, Kind::Polygon>),                                       \
                name "(other as PolygonF) as RegionF"),                                            \
      TL_METHOD((RegionF_Combine<operation, Kind::Rect>), name "(other as RectF) as RegionF")

REALproperty RegionProperties[] = {
    TL_READONLY_DIRECT_PROPERTY("OutlineCount", "Integer", offsetof(RegionFData, outlineCount)),
};

REALmethodDefinition RegionMethods[] = {
    TL_METHOD(RegionF_Constructor, "Constructor()"),
    TL_METHOD(RegionF_ConstructorFrom<Kind::Polygon>, "Constructor(p as PolygonF)"),
    TL_METHOD(RegionF_ConstructorFilled, "Constructor(p as PolygonF, fillRule as Integer)"),
    TL_METHOD(RegionF_ConstructorOutlines,
              "Constructor(outlines() as PolygonF, fillRule as Integer)"),
    TL_METHOD(RegionF_ConstructorFrom<Kind::Rect>, "Constructor(r as RectF)"),
    TL_METHOD(RegionF_ConstructorStrokedPath,
              "Constructor(path as PolygonF, width as Double, closed as Boolean, join as "
              "Integer, cap as Integer)"),
    TL_METHOD(RegionF_ConstructorStrokedLine,
              "Constructor(line as LineF, width as Double, cap as Integer)"),
    TL_COMBINATIONS("Union", Operation::Union),
    TL_COMBINATIONS("Intersection", Operation::Intersection),
    TL_COMBINATIONS("Difference", Operation::Difference),
    TL_COMBINATIONS("ExclusiveOr", Operation::ExclusiveOr),
    TL_METHOD((RegionF_Combine<Operation::Union, Kind::Region>),
              "Operator_Or(other as RegionF) as RegionF"),
    TL_METHOD((RegionF_Combine<Operation::Intersection, Kind::Region>),
              "Operator_And(other as RegionF) as RegionF"),
    TL_METHOD((RegionF_Combine<Operation::Difference, Kind::Region>),
              "Operator_Subtract(other as RegionF) as RegionF"),
    TL_METHOD((RegionF_Combine<Operation::ExclusiveOr, Kind::Region>),
              "Operator_XOr(other as RegionF) as RegionF"),
    TL_METHOD(RegionF_Area, "Area() as Double"),
    TL_METHOD(RegionF_ContainsPoint, "Contains(pt as PointF) as Boolean"),
    TL_METHOD(RegionF_Contains, "Contains(x as Double, y as Double) as Boolean"),
    TL_METHOD(RegionF_Bounds, "Bounds() as RectF"),
    TL_METHOD(RegionF_Outline, "Outline(index as Integer) as PolygonF"),
    TL_METHOD(RegionF_IsHole, "IsHole(index as Integer) as Boolean"),
    TL_METHOD(RegionF_IsEmpty, "IsEmpty() as Boolean"),
    TL_METHOD(RegionF_Intersects, "Intersects(other as RegionF) as Boolean"),
    TL_METHOD(RegionF_ConvexHull, "ConvexHull() as PolygonF"),
    TL_METHOD(RegionF_TriangleCount, "TriangleCount() as Integer"),
    TL_METHOD(RegionF_Triangle, "Triangle(index as Integer) as PolygonF"),
    TL_METHOD(RegionF_Clone, "Clone() as RegionF"),
    TL_METHOD(RegionF_Inset, "Inset(delta as Double)"),
    TL_METHOD(RegionF_InsetJoined, "Inset(delta as Double, join as Integer, miterLimit as Double)"),
    TL_METHOD(RegionF_Simplify, "Simplify(tolerance as Double)"),
    TL_METHOD(RegionF_Offset, "Offset(dx as Double, dy as Double)"),
    TL_METHOD(RegionF_ScaleBoth, "Scale(factor as Double)"),
    TL_METHOD(RegionF_Scale, "Scale(dx as Double, dy as Double)"),
    TL_METHOD(RegionF_Rotate, "Rotate(angle as Double, centre as PointF)"),
    TL_METHOD(RegionF_Draw<RegionDrawing::Draw>, "Draw(g as Graphics)"),
    TL_WEB_METHOD(RegionF_Draw<RegionDrawing::DrawWeb>, "Draw(g as WebGraphics)"),
    TL_METHOD(RegionF_Draw<RegionDrawing::Fill>, "Fill(g as Graphics)"),
    TL_WEB_METHOD(RegionF_Draw<RegionDrawing::FillWeb>, "Fill(g as WebGraphics)"),
};

#undef TL_COMBINATIONS

} // namespace

namespace regions {
REALclassDefinition RegionFClass = TL_CLASS("RegionF", RegionFData, Region_DefaultConstructor,
                                            Region_Destructor, RegionProperties, RegionMethods);
}
