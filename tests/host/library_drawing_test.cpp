// The libraries draw for real: RectF, LineF and PolygonF drawn and filled on a Picture's Graphics
// and on a WebGraphics through Host::call, as Xojo code does, reach pixels and SVG paths through
// whichever host methods the host version makes them use: the Double forms (2018.02 on), the
// Integer forms loaded by declaration, or the legacy entries (before 2010.04).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "picture_support.h"
#include "support/deliverables.h"
#include "support/plugin_test.h"

using host::Value;
using host_tests::art;
using host_tests::rows;

namespace {

struct Version {
  double number;
  const char* forms;    // what the libraries call on a desktop Graphics
  const char* fillRect; // which RectF.Fill calls
};
// One host per route: the Double forms, the Integer forms and the legacy entries.
const Version kVersions[] = {
    {2019.0, "Double forms", "FillRect(x as Double,y as Double,width as Double,height as Double)"},
    {2010.04, "Integer forms",
     "FillRect(x as Integer,y as Integer,width as Integer,height as Integer)"},
    {2007.02, "legacy entries", "RuntimeGraphicsFillRect"},
};

class LibraryDrawing : public testing_support::PluginTest {
protected:
  void startAt(double version) {
    // Each call starts a new host at this version, with the planar and lines libraries loaded.
    start({testing_support::tested("planar"), testing_support::tested("lines")},
          host::Options{version});
  }
  Value polygon(const std::vector<double>& corners) {
    Value p = host().create("PolygonF");
    // Corners go in x, y pairs; an odd final number is left out by the i + 1 check.
    for (size_t i = 0; i + 1 < corners.size(); i += 2)
      host().call(p, "Add", {corners[i], corners[i + 1]});
    return p;
  }
};

TEST_F(LibraryDrawing, DrawAndFillReachPixels) {
  // The corners (1, 1), (8, 1), (8, 6), (1, 6).
  const std::vector<double> square = {1, 1, 8, 1, 8, 6, 1, 6};
  struct Case {
    const char* what;
    const char* cls;
    std::vector<Value> made; // constructor arguments, or the corners of a PolygonF
    const char* method;
    std::string expected;
    // Empty means the Integer hosts draw the same as the Double ones.
    std::string integerExpected = ""; // where truncation to Integers shows
  } cases[] = {
      {"RectF filled",
       "RectF",
       {1, 1, 6, 5},
       "Fill",
       rows({"..........", ".#####....", ".#####....", ".#####....", ".#####....", "..........",
             "..........", ".........."})},
      {"RectF drawn",
       "RectF",
       {1, 1, 6, 5},
       "Draw",
       rows({"..........", ".#####....", ".#...#....", ".#...#....", ".#####....", "..........",
             "..........", ".........."})},
      {"RectF of fractions filled",
       "RectF",
       {1.7, 1, 6.2, 3},
       "Fill",
       rows({"..........", "..####....", "..####....", "..........", "..........", "..........",
             "..........", ".........."}),
       rows({"..........", ".####.....", ".####.....", "..........", "..........", "..........",
             "..........", ".........."})},
      {"LineF drawn",
       "LineF",
       {1, 6, 8, 6},
       "Draw",
       rows({"..........", "..........", "..........", "..........", "..........", "..........",
             ".########.", ".........."})},
      {"PolygonF filled",
       "PolygonF",
       {},
       "Fill",
       rows({"..........", ".#######..", ".#######..", ".#######..", ".#######..", ".#######..",
             "..........", ".........."})},
      {"PolygonF drawn",
       "PolygonF",
       {},
       "Draw",
       rows({"..........", ".########.", ".#......#.", ".#......#.", ".#......#.", ".#......#.",
             ".########.", ".........."})},
      {"PolygonF path drawn",
       "PolygonF",
       {},
       "DrawPath",
       rows({"..........", ".########.", "........#.", "........#.", "........#.", "........#.",
             ".########.", ".........."})},
  };
  for (const Version& v : kVersions) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", host " + std::to_string(v.number) + ": " + v.forms);
      // A new host for each case, so the draw log holds only the calls of this one shape.
      startAt(v.number);
      Value shape =
          std::string(c.cls) == "PolygonF" ? polygon(square) : host().create(c.cls, c.made);
      Value p = host().create("Picture", {10, 8});
      Value g = host().get(p, "Graphics");
      host().set(g, "AntiAliased", false);
      host().call(shape, c.method, {g});
      // RectF {1, 1, 6, 5} covers columns 1 to 5 and rows 1 to 4; for {1.7, 1, 6.2, 3} the Integer
      // hosts truncate 1.7 to 1 and the 4.5 width to 4, filling columns 1 to 4 instead of 2 to 5.
      const bool integers = v.number < 2018.02;
      EXPECT_EQ(art(host(), p),
                integers && !c.integerExpected.empty() ? c.integerExpected : c.expected);
      ASSERT_FALSE(host().drawLog().empty()) << "the call is recorded";
      if (std::string(c.what) == "RectF filled") {
        // Only the plain filled RectF checks which host entry was used, taken from the first
        // logged call.
        EXPECT_EQ(host().drawLog()[0].declaration, v.fillRect);
      }
    }
  }
}

// Web graphics take Integers on every host; a fraction is cut toward zero.
TEST_F(LibraryDrawing, WebDrawingReachesSvgPaths) {
  for (const Version& v : kVersions) {
    SCOPED_TRACE(v.number);
    startAt(v.number);
    // A 20 x 20 web canvas, drawn in opaque blue.
    Value web = host().create("WebGraphics", {20, 20});
    host().set(web, "DrawingColor", Value::color(0x000000FF));
    // Truncated: 1.9 becomes 1 and the 9.1 width 9, so the path runs from 1 to 10.
    host().call(host().create("RectF", {1.9, 2, 11, 7}), "Fill", {web});
    // Strokes are centred half a pixel in: 0 and 15 become 0.5 and 15.5, and the 10.5 end, cut to
    // 10, becomes 10.5.
    host().call(host().create("LineF", {0, 15, 10.5, 15}), "Draw", {web});
    host().call(polygon({2, 9, 6, 9, 4, 12}), "Fill", {web});
    const std::string path = (std::filesystem::path(testing::TempDir()) / "library.svg").string();
    host().call(web, "Save", {path});
    // Save must have raised nothing, or there would be no file to read.
    ASSERT_EQ(host().lastException(), "");
    EXPECT_EQ(host_tests::svgPaths(path),
              (std::vector<std::string>{"fill:rgb(0%,0%,100%) M 1 2 L 10 2 L 10 7 L 1 7 Z M 1 2",
                                        "stroke:rgb(0%,0%,100%) M 0.5 15.5 L 10.5 15.5",
                                        "fill:rgb(0%,0%,100%) M 2 9 L 6 9 L 4 12 Z M 2 9"}));
    // The file is removed each round, so the next version cannot read this one's paths.
    std::filesystem::remove(path);
  }
}

} // namespace
