// The entry of Tessaline1: reads the host version, binds the host functions that the classes call
// directly, adapts the class definitions to older hosts, and registers PointF, SizeF and RectF.
#include "host_cache.h"
#include "planar.h"

// Set first in PluginEntry from REALGetRBVersion; every version check below, and drawRect later,
// reads it.
double g_XojoVersion = 0.0;

namespace planar {

BuildStringFn hostBuildString = nullptr;
UnlockStringFn hostUnlockString = nullptr;
AddStringFn hostAddString = nullptr;
tl::LoadObjectMethodFn hostLoadObjectMethod = nullptr;
LoadGlobalMethodFn hostLoadGlobalMethod = nullptr;
StrFn hostStr = nullptr;

tl::DrawingMember<tl::IntegerRectFn> hostGraphicsDrawRect;
tl::DrawingMember<tl::IntegerRectFn> hostGraphicsFillRect;
tl::DrawingMember<tl::DoubleRectFn> hostGraphicsDrawRectF;
tl::DrawingMember<tl::DoubleRectFn> hostGraphicsFillRectF;
tl::DrawingMember<tl::IntegerRectFn> hostGraphicsDrawRectWeb;
tl::DrawingMember<tl::IntegerRectFn> hostGraphicsFillRectWeb;

} // namespace planar

namespace {

using namespace planar;

// Looks up a host entry by name through HCallResolver and casts it to the function type the caller
// names.
template <class Fn> Fn resolve(const char* entryName) {
  return tl::as<Fn>(HCallResolver(entryName));
}

} // namespace

extern "C" TL_EXPORT void PluginEntry() {
  g_XojoVersion = REALGetRBVersion();

  hostBuildString = resolve<BuildStringFn>("REALBuildString");
  hostUnlockString = resolve<UnlockStringFn>("REALUnlockString");
  hostAddString = resolve<AddStringFn>("RuntimeAddString");
  hostLoadObjectMethod = resolve<tl::LoadObjectMethodFn>("REALLoadObjectMethod");
  hostLoadGlobalMethod = resolve<LoadGlobalMethodFn>("REALLoadGlobalMethod");
  // Str is loaded only when REALLoadGlobalMethod was found; otherwise it stays null until the
  // legacy fallback below.
  hostStr = hostLoadGlobalMethod
                ? tl::as<StrFn>(hostLoadGlobalMethod(nullptr, "Str(number as Double) as String"))
                : nullptr;

  // Every drawing member is set again on each entry, so none keeps a binding from an earlier call.
  hostGraphicsFillRectWeb.set(nullptr);
  hostGraphicsDrawRectWeb.set(nullptr);
  hostGraphicsFillRectF.set(nullptr);
  hostGraphicsDrawRectF.set(nullptr);
  // Only legacy hosts get the Integer desktop pair from runtime entries; other hosts leave it
  // empty here.
  if (tl::drawsThroughLegacyEntries(g_XojoVersion)) {
    hostGraphicsFillRect.set(resolve<tl::IntegerRectFn>("RuntimeGraphicsFillRect"));
    hostGraphicsDrawRect.set(resolve<tl::IntegerRectFn>("RuntimeGraphicsDrawRect"));
    if (!hostStr) hostStr = resolve<StrFn>("StringStr");
  } else {
    hostGraphicsFillRect.set(nullptr);
    hostGraphicsDrawRect.set(nullptr);
  }

  // The counts are set rather than lowered, so that the records always match this host.
  const XojoInteger withheld = tl::lacksXojoCore(g_XojoVersion) ? 1 : 0;
  // With 12 entries in PointMethods, a host without Xojo.Core gets a count of 11. That drops the
  // last entry, the Xojo.Core.Point conversion.
  PointFClass.methodCount = kPointMethodCount - withheld;
  SizeFClass.methodCount = kSizeMethodCount - withheld;
  RectFClass.methodCount = kRectMethodCount - withheld;

  // The class references are cleared before registration, so each is found again by name on its
  // first result object.
  gRectRef.clear();
  gPointRef.clear();
  gSizeRef.clear();

  // Each class is marked console-safe before it is registered.
  REALclassDefinition* const registrationOrder[] = {&PointFClass, &SizeFClass, &RectFClass};
  for (REALclassDefinition* definition : registrationOrder) {
    SetClassConsoleSafe(definition);
    REALRegisterClass(definition);
  }
}
