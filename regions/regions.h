// What the files of Tessaline4 share: the RegionF block and class, the class references of the
// classes it reaches through the host, and the helpers more than one file uses.
#pragma once

#include "../bridge/class_support.h"
#include "../bridge/drawing_member.h"
#include "../lines/polygon_data.h"
#include "engine.h"
#include "region_data.h"

namespace regions {

using lines::PolygonFData;
using PointFData = geo::Point;
using RectFData = geo::Rect;
using LineFData = geo::Segment;

extern REALclassDefinition RegionFClass;

// Filled by name on first use; cleared by PluginEntry. "PointF" and "RectF" belong to
// Tessaline1, "LineF" and "PolygonF" to Tessaline2: they are reached only through the host.
extern tl::ClassRef gRegionRef;
extern tl::ClassRef gPointRef;
extern tl::ClassRef gRectRef;
extern tl::ClassRef gLineRef;
extern tl::ClassRef gPolygonRef;
extern tl::ClassRef gInvalidArgumentRef;
extern tl::ClassRef gOutOfMemoryRef;
extern tl::ClassRef gOutOfBoundsRef;

inline RegionFData& regionData(REALobjectStruct* region) {
  return tl::dataOf<RegionFData>(region, RegionFClass);
}

// The host's "REALLoadObjectMethod" and "REALUnlockObject", bound by PluginEntry.
extern tl::LoadObjectMethodFn hostLoadObjectMethod;
using UnlockObjectFn = void (*)(REALobjectStruct* object);
extern UnlockObjectFn hostUnlockObject;

inline void releaseObject(REALobjectStruct* object) {
  if (object && hostUnlockObject) hostUnlockObject(object);
}

// Drawing on a host Graphics or WebGraphics object (drawing.cpp): the outlines, or the area with
// its holes left open.
enum class RegionDrawing { Draw, DrawWeb, Fill, FillWeb };
void drawRegion(RegionDrawing how, REALobjectStruct* graphics, const RegionFData& region);

} // namespace regions
