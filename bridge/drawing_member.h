// Host drawing methods that a library keeps: each is loaded from a graphics object by its Xojo
// declaration on first use and serves every later call. A library keeps desktop and web members
// apart, so that neither is ever called with the other's object.
#pragma once

#include "host_api.h"

namespace tl {

// The host's "REALLoadObjectMethod": a method of `object` by its declaration, or null.
using LoadObjectMethodFn = REALproc (*)(REALobjectStruct* object, const char* declaration);

// Drawing methods as the host hands them out; Integer coordinates are the host's Integer.
using IntegerRectFn = void (*)(REALobjectStruct* graphics, XojoInteger x, XojoInteger y,
                               XojoInteger width, XojoInteger height);
using DoubleRectFn = void (*)(REALobjectStruct* graphics, double x, double y, double width,
                              double height);
using IntegerLineFn = void (*)(REALobjectStruct* graphics, XojoInteger x1, XojoInteger y1,
                               XojoInteger x2, XojoInteger y2);
using DoubleLineFn = void (*)(REALobjectStruct* graphics, double x1, double y1, double x2,
                              double y2);
using PointArrayFn = void (*)(REALobjectStruct* graphics, REALarrayStruct* points);

// The declarations the libraries load them by: Integer forms for hosts before 2018.02 and for
// web graphics, Double forms for current desktop hosts.
constexpr char kDrawRectIntegers[] =
    "DrawRect(x as Integer,y as Integer,width as Integer,height as Integer)";
constexpr char kFillRectIntegers[] =
    "FillRect(x as Integer,y as Integer,width as Integer,height as Integer)";
constexpr char kDrawRectDoubles[] =
    "DrawRect(x as Double,y as Double,width as Double,height as Double)";
constexpr char kFillRectDoubles[] =
    "FillRect(x as Double,y as Double,width as Double,height as Double)";
constexpr char kDrawLineIntegers[] =
    "DrawLine(x1 as Integer,y1 as Integer,x2 as Integer,y2 as Integer)";
constexpr char kDrawLineDoubles[] = "DrawLine(x1 as Double,y1 as Double,x2 as Double,y2 as Double)";
constexpr char kDrawPolygonIntegers[] = "DrawPolygon(point() as Integer)";
constexpr char kDrawPolygonDoubles[] = "DrawPolygon(point() as Double)";
constexpr char kFillPolygonIntegers[] = "FillPolygon(point() as Integer)";

template <class Fn> class DrawingMember {
public:
  // The kept method, or the one `graphics` offers for `declaration` through `loader`; empty
  // when there is none, and then asked for again on the next call.
  Fn get(REALobjectStruct* graphics, LoadObjectMethodFn loader, const char* declaration) {
    Fn fn = fn_.load();
    if (!fn && loader) {
      fn = as<Fn>(loader(graphics, declaration));
      fn_.store(fn);
    }
    return fn;
  }
  // PluginEntry empties every member, or fills it with a legacy entry on an old host.
  void set(Fn fn) { fn_.store(fn); }

private:
  plat::Relaxed<Fn> fn_;
};

// A coordinate for an Integer declaration: truncated toward zero, saturating, NaN as 0.
inline XojoInteger pixel(double coordinate) {
  return plat::saturatingTrunc<XojoInteger>(coordinate);
}

} // namespace tl
