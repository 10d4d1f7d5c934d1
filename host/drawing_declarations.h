// The drawing methods Graphics and WebGraphics hand out by declaration: the host's own list,
// which the tests of the libraries' drawing compare their calls with.
#pragma once

namespace host::drawing {

// Integer forms of older hosts (and of every WebGraphics), and Double forms.
constexpr char kDrawRectInteger[] =
    "DrawRect(x as Integer,y as Integer,width as Integer,height as Integer)";
constexpr char kFillRectInteger[] =
    "FillRect(x as Integer,y as Integer,width as Integer,height as Integer)";
constexpr char kDrawRectDouble[] =
    "DrawRect(x as Double,y as Double,width as Double,height as Double)";
constexpr char kFillRectDouble[] =
    "FillRect(x as Double,y as Double,width as Double,height as Double)";
constexpr char kDrawLineInteger[] =
    "DrawLine(x1 as Integer,y1 as Integer,x2 as Integer,y2 as Integer)";
constexpr char kDrawLineDouble[] = "DrawLine(x1 as Double,y1 as Double,x2 as Double,y2 as Double)";
constexpr char kDrawPolygonInteger[] = "DrawPolygon(point() as Integer)";
constexpr char kDrawPolygonDouble[] = "DrawPolygon(point() as Double)";
constexpr char kFillPolygonInteger[] = "FillPolygon(point() as Integer)";
constexpr char kFillPolygonDouble[] = "FillPolygon(point() as Double)";

} // namespace host::drawing
