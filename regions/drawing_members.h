// The polygon drawing methods of graphics objects that Tessaline4 loads by declaration on first
// use, apart for desktop and web graphics.
#pragma once

#include "../bridge/drawing_member.h"

namespace regions {

extern tl::DrawingMember<tl::PointArrayFn> hostDrawPolygon;
extern tl::DrawingMember<tl::PointArrayFn> hostFillPolygon;
extern tl::DrawingMember<tl::PointArrayFn> hostDrawPolygonWeb;
extern tl::DrawingMember<tl::PointArrayFn> hostFillPolygonWeb;

// PluginEntry empties them, so that every load asks its host afresh.
void clearDrawingMembers();

} // namespace regions
