// The entry of Tessaline2: the host version, the host function cache, and the registration of
// LineF and PolygonF.
#include "host_cache.h"
#include "lines.h"

double g_XojoVersion = 0.0;

namespace lines {

UnlockObjectFn hostUnlockObject = nullptr;
tl::LoadObjectMethodFn hostLoadObjectMethod = nullptr;

tl::DrawingMember<tl::IntegerLineFn> hostDrawLine;
tl::DrawingMember<tl::DoubleLineFn> hostDrawLineF;
tl::DrawingMember<tl::PointArrayFn> hostDrawPolygon;
tl::DrawingMember<tl::PointArrayFn> hostFillPolygon;
tl::DrawingMember<tl::IntegerLineFn> hostDrawLineWeb;
tl::DrawingMember<tl::PointArrayFn> hostDrawPolygonWeb;
tl::DrawingMember<tl::PointArrayFn> hostFillPolygonWeb;

tl::ClassRef gPointRef("PointF");
tl::ClassRef gRectRef("RectF");

} // namespace lines

using namespace lines;

extern "C" TL_EXPORT void PluginEntry() {
  g_XojoVersion = REALGetRBVersion();

  // Each answer is kept as it comes, a miss included.
  hostUnlockObject = tl::as<UnlockObjectFn>(HCallResolver("REALUnlockObject"));
  hostLoadObjectMethod = tl::as<tl::LoadObjectMethodFn>(HCallResolver("REALLoadObjectMethod"));

  hostDrawLineWeb.set(nullptr);
  hostDrawPolygonWeb.set(nullptr);
  hostFillPolygonWeb.set(nullptr);

  // Current hosts hand out their drawing methods by declaration on first use; older ones have
  // runtime entries for them.
  if (!tl::drawsThroughLegacyEntries(g_XojoVersion)) {
    hostDrawPolygon.set(nullptr);
    hostFillPolygon.set(nullptr);
    hostDrawLine.set(nullptr);
    hostDrawLineF.set(nullptr);
  } else {
    hostDrawPolygon.set(tl::as<tl::PointArrayFn>(HCallResolver("graphicsDrawPolygon")));
    hostFillPolygon.set(tl::as<tl::PointArrayFn>(HCallResolver("graphicsFillPolygon")));
    hostDrawLine.set(tl::as<tl::IntegerLineFn>(HCallResolver("RuntimeGraphicsDrawLine")));
  }

  gLineRef.clear();
  gRectRef.clear();
  gPolygonRef.clear();
  gPointRef.clear();

  SetClassConsoleSafe(&LineFClass);
  REALRegisterClass(&LineFClass);
  SetClassConsoleSafe(&PolygonFClass);
  REALRegisterClass(&PolygonFClass);
}
