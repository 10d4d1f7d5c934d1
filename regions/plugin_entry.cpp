// The entry of Tessaline4: the host functions it calls itself, and the registration of RegionF.
#include "drawing_members.h"
#include "regions.h"

double g_XojoVersion = 0.0;

namespace regions {

tl::LoadObjectMethodFn hostLoadObjectMethod = nullptr;
UnlockObjectFn hostUnlockObject = nullptr;

tl::ClassRef gPointRef("PointF");
tl::ClassRef gRectRef("RectF");
tl::ClassRef gLineRef("LineF");
tl::ClassRef gPolygonRef("PolygonF");
tl::ClassRef gInvalidArgumentRef("InvalidArgumentException");
tl::ClassRef gOutOfMemoryRef("OutOfMemoryException");
tl::ClassRef gOutOfBoundsRef("OutOfBoundsException");

} // namespace regions

using namespace regions;

namespace {

// Whether the host asks the running call to end. A host that can stop a long call offers
// "RuntimeShouldStop" (the stand-in host does, for the runner's time limit and Ctrl-C); where
// none is offered an operation runs to its end.
bool hostAsksToStop() {
  static tl::EntryCache entry;
  const REALproc ask = entry.bind("RuntimeShouldStop");
  return ask && tl::as<RBBoolean (*)()>(ask)() != 0;
}

} // namespace

extern "C" TL_EXPORT void PluginEntry() {
  g_XojoVersion = REALGetRBVersion();

  // Each answer is kept as it comes, a miss included.
  hostUnlockObject = tl::as<UnlockObjectFn>(HCallResolver("REALUnlockObject"));
  hostLoadObjectMethod = tl::as<tl::LoadObjectMethodFn>(HCallResolver("REALLoadObjectMethod"));
  clearDrawingMembers();
  setShouldStop(hostAsksToStop);

  tl::ClassRef* const references[] = {&gRegionRef,      &gPointRef,      &gRectRef,
                                      &gLineRef,        &gPolygonRef,    &gInvalidArgumentRef,
                                      &gOutOfMemoryRef, &gOutOfBoundsRef};
  for (tl::ClassRef* ref : references) ref->clear();

  SetClassConsoleSafe(&RegionFClass);
  REALRegisterClass(&RegionFClass);
}
