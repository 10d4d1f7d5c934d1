// The host functions that Tessaline2 calls without the bridge: the object release, the method
// loader, and the line and polygon drawing methods of graphics objects.
#pragma once

#include "../bridge/drawing_member.h"
#include "../bridge/host_version.h"

namespace lines {

using UnlockObjectFn = void (*)(REALobjectStruct* object);

// Bound by PluginEntry through the resolver, then fixed; empty when the host lacks them.
extern UnlockObjectFn hostUnlockObject;             // "REALUnlockObject": one reference back
extern tl::LoadObjectMethodFn hostLoadObjectMethod; // "REALLoadObjectMethod"

// The line and polygon drawing methods. On hosts before 2010.04 PluginEntry fills the three
// Integer desktop members with the legacy runtime entries.
extern tl::DrawingMember<tl::IntegerLineFn> hostDrawLine;
extern tl::DrawingMember<tl::DoubleLineFn> hostDrawLineF;
extern tl::DrawingMember<tl::PointArrayFn> hostDrawPolygon;
extern tl::DrawingMember<tl::PointArrayFn> hostFillPolygon;
extern tl::DrawingMember<tl::IntegerLineFn> hostDrawLineWeb;
extern tl::DrawingMember<tl::PointArrayFn> hostDrawPolygonWeb;
extern tl::DrawingMember<tl::PointArrayFn> hostFillPolygonWeb;

// Gives back the caller's reference to a temporary host object. Nothing is called for a null
// object or when the host has no release entry.
inline void releaseObject(REALobjectStruct* object) {
  if (object && hostUnlockObject) hostUnlockObject(object);
}

} // namespace lines
