// Drawing of regions through the polygon methods of the host's Graphics and WebGraphics
// objects. Filling draws each outer outline with its holes as one polygon: every hole is joined
// to the outline's first corner by a cut that runs there and back along the same line, so that
// its two sides cancel and neither the cut nor a seam shows, whichever fill rule the host uses.
#include "../bridge/host_version.h"
#include "drawing_members.h"
#include "regions.h"

namespace regions {

tl::DrawingMember<tl::PointArrayFn> hostDrawPolygon;
tl::DrawingMember<tl::PointArrayFn> hostFillPolygon;
tl::DrawingMember<tl::PointArrayFn> hostDrawPolygonWeb;
tl::DrawingMember<tl::PointArrayFn> hostFillPolygonWeb;

void clearDrawingMembers() {
  hostDrawPolygon.set(nullptr);
  hostFillPolygon.set(nullptr);
  hostDrawPolygonWeb.set(nullptr);
  hostFillPolygonWeb.set(nullptr);
}

namespace {

// Element type codes of host arrays.
constexpr int32_t kDoubleArray = 2;
constexpr int32_t kIntegerArray = 11;

// Fills a host point array (x of point k at index 2k + 1, y at 2k + 2) as it goes.
class PointArray {
public:
  PointArray(int64_t points, bool doubles)
      : array_(REALCreateArray(doubles ? kDoubleArray : kIntegerArray, 2 * points)),
        doubles_(doubles) {}
  ~PointArray() { releaseObject(reinterpret_cast<REALobjectStruct*>(array_)); }
  REALarrayStruct* array() const { return array_; }
  void add(const geo::Point& p) {
    if (doubles_) {
      REALSetArrayValueDouble(array_, next_ + 1, p.x);
      REALSetArrayValueDouble(array_, next_ + 2, p.y);
    } else {
      REALSetArrayValueInteger(array_, next_ + 1, tl::pixel(p.x));
      REALSetArrayValueInteger(array_, next_ + 2, tl::pixel(p.y));
    }
    next_ += 2;
  }

private:
  REALarrayStruct* array_;
  bool doubles_;
  int64_t next_ = 0;
};

void call(tl::DrawingMember<tl::PointArrayFn>& member, REALobjectStruct* g, const char* declaration,
          const PointArray& points) {
  if (!points.array()) return;
  if (tl::PointArrayFn draw = member.get(g, hostLoadObjectMethod, declaration))
    draw(g, points.array());
}

void drawOutlines(const RegionFData& r, REALobjectStruct* g,
                  tl::DrawingMember<tl::PointArrayFn>& member, bool doubles) {
  const char* declaration = doubles ? tl::kDrawPolygonDoubles : tl::kDrawPolygonIntegers;
  for (int64_t k = 0; k < r.outlineCount; ++k) {
    const RegionOutline& o = r.outlines[k];
    PointArray points(o.count, doubles);
    if (!points.array()) return;
    for (int64_t i = 0; i < o.count; ++i) points.add(r.corners[o.first + i]);
    call(member, g, declaration, points);
  }
}

// Outer outline k with the holes that follow it, as one polygon.
void fillOuter(const RegionFData& r, int64_t k, REALobjectStruct* g,
               tl::DrawingMember<tl::PointArrayFn>& member) {
  int64_t last = k, points = r.outlines[k].count;
  while (last + 1 < r.outlineCount && r.outlines[last + 1].isHole) {
    ++last;
    points += r.outlines[last].count + 2;
  }
  PointArray array(points, false);
  if (!array.array()) return;
  const geo::Point* outer = r.corners + r.outlines[k].first;
  for (int64_t i = 0; i < r.outlines[k].count; ++i) array.add(outer[i]);
  for (int64_t h = k + 1; h <= last; ++h) {
    const RegionOutline& hole = r.outlines[h];
    // From the outline's first corner (where the polygon closes) round the hole and back.
    array.add(outer[0]);
    for (int64_t i = 0; i < hole.count; ++i) array.add(r.corners[hole.first + i]);
    array.add(r.corners[hole.first]);
  }
  call(member, g, tl::kFillPolygonIntegers, array);
}

void fillRegion(const RegionFData& r, REALobjectStruct* g,
                tl::DrawingMember<tl::PointArrayFn>& member) {
  for (int64_t k = 0; k < r.outlineCount; ++k)
    if (!r.outlines[k].isHole) fillOuter(r, k, g, member);
}

} // namespace

void drawRegion(RegionDrawing how, REALobjectStruct* g, const RegionFData& r) {
  switch (how) {
  case RegionDrawing::Draw:
    drawOutlines(r, g, hostDrawPolygon, tl::drawsInDoubles(g_XojoVersion));
    return;
  case RegionDrawing::DrawWeb:
    drawOutlines(r, g, hostDrawPolygonWeb, false);
    return;
  case RegionDrawing::Fill:
    fillRegion(r, g, hostFillPolygon);
    return;
  case RegionDrawing::FillWeb:
    fillRegion(r, g, hostFillPolygonWeb);
    return;
  }
}

} // namespace regions
