// Pictures and their Graphics, reached as Xojo code reaches them (New, methods, properties):
// every drawing method read back pixel by pixel with and without antialiasing, the Integer forms
// and legacy entries the libraries use, colours with alpha, the pixel surface, the size limits,
// and PNG files read back with libpng, with every failed write reported.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "host_test_support.h"
#include "picture_support.h"
#include "support/png_file.h"

using host::Host;
using host::Value;
using host_tests::art;
using host_tests::entry;
using host_tests::pixel;
using host_tests::rows;

namespace {

using FourIntegers = void (*)(REALobjectStruct*, XojoInteger, XojoInteger, XojoInteger,
                              XojoInteger);
using PointArray = void (*)(REALobjectStruct*, REALarrayStruct*);

// The Xojo array (index 0 unused) of the corners (x1, y1, ...).
Value points(Host& h, const char* type, std::vector<Value> corners) {
  // Puts a placeholder at index 0, so corners {1, 1, 8, 1} become the array {0, 1, 1, 8, 1} with
  // the first corner at index 1.
  corners.insert(corners.begin(), 0);
  return h.newArray(type, corners);
}

// Calls a host entry named name that takes a Graphics and four Integers, the form the legacy
// Runtime graphics entries use.
void legacy(const char* name, const Value& g, XojoInteger a, XojoInteger b, XojoInteger c,
            XojoInteger d) {
  entry<FourIntegers>(name)(g.object(), a, b, c, d);
}

// Hands the Xojo array object to a legacy polygon entry as a raw array struct.
void legacyPolygon(const char* name, const Value& g, const Value& points) {
  entry<PointArray>(name)(g.object(), reinterpret_cast<REALarrayStruct*>(points.object()));
}

// A method loaded from the graphics object by its declaration, as the libraries load them.
template <class Fn> Fn loaded(const Value& g, const char* declaration) {
  using Load = REALproc (*)(REALobjectStruct*, const char*);
  // REALLoadObjectMethod finds the method on the object by its declaration text; the caller must
  // choose Fn to match that declaration, since the result is only cast.
  return reinterpret_cast<Fn>(entry<Load>("REALLoadObjectMethod")(g.object(), declaration));
}

// Scratch files go into googletest's temporary directory.
std::string scratch(const char* name) {
  return (std::filesystem::path(testing::TempDir()) / name).string();
}

class Pictures : public testing_support::PluginTest {
protected:
  // Starts a host with no deliverables, so only the host's own classes, such as Picture and
  // Graphics, exist.
  void SetUp() override { start({}); }
  // Makes a picture through New(width, height) as Xojo code would.
  Value picture(int width, int height) { return host().create("Picture", {width, height}); }
};

TEST_F(Pictures, NewPictureIsTransparentWithItsSizeAndPen) {
  Value p = picture(7, 3);
  EXPECT_EQ(p.typeName(), "Picture");
  EXPECT_EQ(host().get(p, "Width").asInteger(), 7);
  EXPECT_EQ(host().get(p, "Height").asInteger(), 3);
  // A new picture is fully transparent: each pixel reads as '.'.
  EXPECT_EQ(art(host(), p), rows({".......", ".......", "......."}));
  // In Xojo colours an alpha of FF is fully transparent, so a new pixel reads as 0xFF000000.
  EXPECT_EQ(pixel(host(), p, 6, 2), 0xFF000000u) << "transparent black";

  Value g = host().get(p, "Graphics");
  EXPECT_EQ(g.typeName(), "Graphics");
  // Getting Graphics twice returns the same object, so pen settings made through one Value are
  // seen through the other.
  EXPECT_EQ(host().get(p, "Graphics").object(), g.object()) << "one Graphics per picture";
  EXPECT_EQ(host().get(g, "Width").asInteger(), 7);
  EXPECT_EQ(host().get(g, "Height").asInteger(), 3);
  EXPECT_EQ(host().get(g, "DrawingColor").describe(), "&c000000");
  EXPECT_EQ(host().get(g, "PenSize").asDouble(), 1.0);
  EXPECT_EQ(host().get(g, "AntiAliased").asBoolean(), true);
  host().set(g, "DrawingColor", Value::color(0x10336699));
  host().set(g, "PenSize", 2);
  host().set(g, "AntiAliased", false);
  // describe writes red, green and blue first and the alpha last: 0x10336699 comes out as
  // &c33669910, while an alpha of 0 is left off, as in &c000000.
  EXPECT_EQ(host().get(g, "DrawingColor").describe(), "&c33669910");
  EXPECT_EQ(host().get(g, "PenSize").asDouble(), 2.0);
  EXPECT_EQ(host().get(g, "AntiAliased").asBoolean(), false);
  // The sizes are read-only, and setting them throws a C++ host::Error rather than raising a Xojo
  // exception.
  EXPECT_THROW(host().set(p, "Width", 3), host::Error);
  EXPECT_THROW(host().set(g, "Height", 3), host::Error);

  // The Graphics outlives the picture's last reference and still draws.
  p = Value();
  host().call(g, "FillRectangle", {0, 0, 1, 1});
  // Only the Graphics is still live after the picture's last reference is dropped.
  EXPECT_EQ(host().liveObjects(), 1u);
}

TEST_F(Pictures, SizesOutsideTheLimitsRaiseInsteadOfAllocating) {
  struct Case {
    XojoInteger width, height;
    const char* exception; // "" when the picture is made
  } cases[] = {
      {1, 1, ""},
      {16384, 1, ""},
      {1, 16384, ""},
      {0, 10, "InvalidArgumentException"},
      {10, -1, "InvalidArgumentException"},
      {-5, 0, "InvalidArgumentException"},
      {16385, 1, "OutOfMemoryException"},
      {1, 1 << 30, "OutOfMemoryException"},
      {16384, 4097, "OutOfMemoryException"}, // 2^26 + 16384 pixels
      {std::numeric_limits<XojoInteger>::max(), std::numeric_limits<XojoInteger>::max(),
       "OutOfMemoryException"},
  };
  // Picture and WebGraphics keep the same limits and the same messages.
  for (const char* cls : {"Picture", "WebGraphics"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(cls) + " " + std::to_string(c.width) + " x " +
                   std::to_string(c.height));
      Value made = host().create(cls, {c.width, c.height});
      EXPECT_EQ(host().lastException(), c.exception);
      // A non-empty exception name means New must fail.
      if (*c.exception) {
        EXPECT_TRUE(made.isNil()) << "New does not complete";
        // The message names the rejected size, such as "16385 x 1".
        EXPECT_NE(host().lastExceptionMessage().find(std::to_string(c.width) + " x " +
                                                     std::to_string(c.height)),
                  std::string::npos)
            << host().lastExceptionMessage();
      } else {
        EXPECT_EQ(made.typeName(), cls);
      }
    }
  }
  // Failed News leave no object behind, and each made object is released when made goes out of
  // scope at the end of its iteration.
  EXPECT_EQ(host().liveObjects(), 0u);
}

// Each case draws on a 10 x 8 picture in opaque black with AntiAliased off. Shapes on whole
// pixels with straight edges come out the same with it on.
TEST_F(Pictures, EveryDrawingMethodPaintsTheXojoPixels) {
  using Draw = std::function<void(Host&, const Value& g)>;
  // method and args are captured by value because each Draw runs later, inside the loop at the end
  // of the test.
  auto call = [](const char* method, std::vector<Value> args) -> Draw {
    return [=](Host& h, const Value& g) { h.call(g, method, args); };
  };
  // FillRectangle 2, 1, 3, 2 covers columns 2 to 4 of rows 1 and 2: the width and height count
  // pixels from the corner.
  const std::string fillRect = rows({"..........", "..###.....", "..###.....", "..........",
                                     "..........", "..........", "..........", ".........."});
  // DrawRectangle 1, 1, 6, 5 paints a one-pixel frame inside columns 1 to 6 and rows 1 to 5.
  const std::string frameRect = rows({"..........", ".######...", ".#....#...", ".#....#...",
                                      ".#....#...", ".######...", "..........", ".........."});
  // A line from x = 1 to x = 7 paints both end pixels, seven in all.
  const std::string line = rows({"..........", "..........", ".#######..", "..........",
                                 "..........", "..........", "..........", ".........."});
  // The frame through corners (1, 1) to (8, 6) paints columns 1 to 8 and rows 1 to 6, while
  // fillPolygon below fills only columns 1 to 7 and rows 1 to 5.
  const std::string framePolygon = rows({"..........", ".########.", ".#......#.", ".#......#.",
                                         ".#......#.", ".#......#.", ".########.", ".........."});
  const std::string fillPolygon = rows({"..........", ".#######..", ".#######..", ".#######..",
                                        ".#######..", ".#######..", "..........", ".........."});
  // Corners are flat x, y pairs, turned into a fresh Xojo array by points each time a case draws.
  const std::vector<Value> corners = {1, 1, 8, 1, 8, 6, 1, 6};
  auto polygon = [&](const char* method, const char* type) -> Draw {
    return [=](Host& h, const Value& g) { h.call(g, method, {points(h, type, corners)}); };
  };
  // The Integer forms, as the libraries load them on hosts before 2018.02.
  const char* kFillRect = "FillRect(x as Integer,y as Integer,width as Integer,height as Integer)";
  // Each declaration has to match the text the host registered, or REALLoadObjectMethod finds no
  // method.
  const char* kDrawRect = "DrawRect(x as Integer,y as Integer,width as Integer,height as Integer)";
  const char* kDrawLine = "DrawLine(x1 as Integer,y1 as Integer,x2 as Integer,y2 as Integer)";
  // The four numbers are copied into the Draw so that it outlives this call.
  auto integers = [](const char* declaration, std::array<XojoInteger, 4> n) -> Draw {
    return [=](Host&, const Value& g) {
      loaded<FourIntegers>(g, declaration)(g.object(), n[0], n[1], n[2], n[3]);
    };
  };
  auto loadedPoints = [&](const char* declaration) -> Draw {
    return [=](Host& h, const Value& g) {
      Value array = points(h, "Integer", corners);
      loaded<PointArray>(g, declaration)(g.object(),
                                         reinterpret_cast<REALarrayStruct*>(array.object()));
    };
  };
  // Each call makes a new Integer array for the legacy polygon entry.
  auto legacyPoints = [&](const char* entry) -> Draw {
    return [=](Host& h, const Value& g) { legacyPolygon(entry, g, points(h, "Integer", corners)); };
  };
  struct Case {
    const char* what;
    Draw draw;
    std::string expected;
    // Cases marked false have slanted or curved edges, so with AntiAliased on they are only
    // checked for softened pixels.
    bool straight = true; // the same with AntiAliased on
  } cases[] = {
      {"FillRectangle", call("FillRectangle", {2, 1, 3, 2}), fillRect},
      {"FillRect Integer", integers(kFillRect, {2, 1, 3, 2}), fillRect},
      {"FillRect Double", call("FillRect", {2.0, 1.0, 3.0, 2.0}), fillRect},
      {"RuntimeGraphicsFillRect",
       [](Host&, const Value& g) { legacy("RuntimeGraphicsFillRect", g, 2, 1, 3, 2); }, fillRect},
      {"DrawRectangle", call("DrawRectangle", {1, 1, 6, 5}), frameRect},
      {"DrawRect Integer", integers(kDrawRect, {1, 1, 6, 5}), frameRect},
      {"DrawRect Double", call("DrawRect", {1.0, 1.0, 6.0, 5.0}), frameRect},
      {"RuntimeGraphicsDrawRect",
       [](Host&, const Value& g) { legacy("RuntimeGraphicsDrawRect", g, 1, 1, 6, 5); }, frameRect},
      {"DrawRectangle, pen 2",
       [](Host& h, const Value& g) {
         // With a pen of 2 the frame grows two pixels inward, leaving a hole of two by one at row
         // 3, columns 3 and 4.
         h.set(g, "PenSize", 2);
         h.call(g, "DrawRectangle", {1, 1, 6, 5});
       },
       rows({"..........", ".######...", ".######...", ".##..##...", ".######...", ".######...",
             "..........", ".........."})},
      {"DrawLine", call("DrawLine", {1, 2, 7, 2}), line},
      {"DrawLine Integer", integers(kDrawLine, {1, 2, 7, 2}), line},
      {"DrawLine Double", call("DrawLine", {1.0, 2.0, 7.0, 2.0}), line},
      {"DrawLine backwards", call("DrawLine", {7.0, 2.0, 1.0, 2.0}), line},
      {"RuntimeGraphicsDrawLine",
       [](Host&, const Value& g) { legacy("RuntimeGraphicsDrawLine", g, 1, 2, 7, 2); }, line},
      {"DrawLine down", call("DrawLine", {3, 1, 3, 6}),
       rows({"..........", "...#......", "...#......", "...#......", "...#......", "...#......",
             "...#......", ".........."})},
      {"DrawLine, pen 2",
       [](Host& h, const Value& g) {
         h.set(g, "PenSize", 2);
         // A pen of 2 turns the line from 1 to 5 on row 2 into a band covering columns 1 to 6 of
         // rows 2 and 3.
         h.call(g, "DrawLine", {1, 2, 5, 2});
       },
       rows({"..........", "..........", ".######...", ".######...", "..........", "..........",
             "..........", ".........."})},
      {"DrawLine of one point", call("DrawLine", {4, 4, 4, 4}),
       rows({"..........", "..........", "..........", "..........", "....#.....", "..........",
             "..........", ".........."})},
      {"DrawLine slanted", call("DrawLine", {0, 0, 7, 7}),
       rows({"#.........", ".#........", "..#.......", "...#......", "....#.....", ".....#....",
             "......#...", ".......#.."}),
       false},
      {"DrawPolygon Double", polygon("DrawPolygon", "Double"), framePolygon},
      {"DrawPolygon Integer", loadedPoints("DrawPolygon(point() as Integer)"), framePolygon},
      {"graphicsDrawPolygon", legacyPoints("graphicsDrawPolygon"), framePolygon},
      {"FillPolygon Double", polygon("FillPolygon", "Double"), fillPolygon},
      {"FillPolygon Integer", loadedPoints("FillPolygon(point() as Integer)"), fillPolygon},
      {"graphicsFillPolygon", legacyPoints("graphicsFillPolygon"), fillPolygon},
      {"ClearRectangle",
       [](Host& h, const Value& g) {
         h.call(g, "FillRectangle", {0, 0, 10, 8});
         // Clearing makes the 3 x 3 area transparent again inside the filled picture.
         h.call(g, "ClearRectangle", {2, 2, 3, 3});
       },
       rows({"##########", "##########", "##...#####", "##...#####", "##...#####", "##########",
             "##########", "##########"})},
      {"FillOval", call("FillOval", {0, 0, 10, 8}),
       rows({"...####...", ".########.", "##########", "##########", "##########", "##########",
             ".########.", "...####..."}),
       false},
      {"DrawOval", call("DrawOval", {0, 0, 10, 8}),
       rows({"...####...", ".##....##.", "##......##", "#........#", "#........#", "##......##",
             ".##....##.", "...####..."}),
       false},
  };
  // Each case runs twice, on a fresh 10 x 8 picture each time, so no drawing carries over between
  // runs.
  for (const Case& c : cases) {
    for (bool antiAliased : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (antiAliased ? ", antialiased" : ""));
      Value p = picture(10, 8);
      Value g = host().get(p, "Graphics");
      host().set(g, "AntiAliased", antiAliased);
      c.draw(host(), g);
      const std::string drawn = art(host(), p);
      // Exact pixels are expected with AntiAliased off, and also with it on for straight shapes.
      if (!antiAliased || c.straight) {
        EXPECT_EQ(drawn, c.expected);
      } else {
        // With AntiAliased on, a slanted or curved shape must leave at least one partly
        // transparent pixel.
        EXPECT_NE(drawn.find('+'), std::string::npos) << "softened edges:\n" << drawn;
      }
      if (!antiAliased) {
        // With AntiAliased off no pixel may be partly transparent.
        EXPECT_EQ(drawn.find('+'), std::string::npos) << drawn;
      }
    }
  }
}

// Xojo code calls the Double forms, whatever numbers it passes; the Integer forms are for
// plug-ins that load them by declaration.
TEST_F(Pictures, XojoCodeCallsTheDoubleForms) {
  // The picture is only a temporary here; its Graphics keeps drawing after the picture is gone.
  Value g = host().get(picture(4, 4), "Graphics");
  // Integer arguments from Xojo code still reach the Double form, as the draw log below shows.
  host().call(g, "DrawRect", {1, 1, 2, 2});
  host().call(g, "DrawLine", {1, 1, 2.5, 2});
  host().call(g, "FillPolygon", {points(host(), "Double", {0, 0, 1, 1})});
  std::vector<std::string> reached;
  for (const host::DrawCall& c : host().drawLog()) reached.push_back(c.declaration);
  EXPECT_EQ(reached, (std::vector<std::string>{
                         "DrawRect(x as Double,y as Double,width as Double,height as Double)",
                         "DrawLine(x1 as Double,y1 as Double,x2 as Double,y2 as Double)",
                         "FillPolygon(point() as Double)",
                     }));
  // 2.5 reaches the method unrounded.
  EXPECT_EQ(host().drawLog()[1].args[2].describe(), "2.5");
  // An Integer array does not fit FillPolygon's Double parameter, so the call throws host::Error.
  EXPECT_THROW(host().call(g, "FillPolygon", {points(host(), "Integer", {0, 0, 1, 1})}),
               host::Error);
  EXPECT_THROW(host().call(g, "FillPolygon", {1.0}), host::Error) << "a number is no array";
}

// Shapes beyond the picture, far beyond cairo's coordinates, or not numbers at all paint what
// of them is inside, or nothing, and leave the Graphics drawing on.
TEST_F(Pictures, ShapesFarOutsideOrNotNumbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const XojoInteger big = std::numeric_limits<XojoInteger>::max();
  struct Case {
    const char* method;
    std::vector<Value> args;
    std::string expected;
  } cases[] = {
      {"FillRectangle", {-1e12, 1, 2e12, 2}, rows({"......", "######", "######", "......"})},
      {"FillRect", {-(big / 2), 1, big, 2}, rows({"......", "######", "######", "......"})},
      {"DrawLine", {-1e15, 2, 1e15, 2}, rows({"......", "......", "######", "......"})},
      {"DrawLine", {0, 0, big, big}, rows({"#.....", ".#....", "..#...", "...#.."})},
      {"DrawRectangle", {-1e9, -1e9, 2e9, 2e9}, rows({"......", "......", "......", "......"})},
      {"FillOval", {-1e9, -1e9, 2e9 + 3, 2e9 + 3}, rows({"######", "######", "######", "######"})},
      {"FillOval", {3 - 2e9, 2 - 1e9, 2e9, 2e9}, rows({"###...", "###...", "###...", "###..."})},
      {"FillRectangle", {nan, 0, 3, 3}, rows({"......", "......", "......", "......"})},
      {"DrawLine", {0, 0, inf, 3}, rows({"......", "......", "......", "......"})},
      {"FillOval", {0, 0, inf, 3}, rows({"......", "......", "......", "......"})},
  };
  for (const Case& c : cases) {
    // The trace names the call's shape and its first argument, since a method appears more than
    // once among the cases.
    SCOPED_TRACE(host::callShape(c.method, c.args) + " " + c.args[0].describe());
    Value p = picture(6, 4);
    Value g = host().get(p, "Graphics");
    // AntiAliased is off so that the edges of the huge shapes give exact '#' pixels.
    host().set(g, "AntiAliased", false);
    host().call(g, c.method, c.args);
    EXPECT_EQ(art(host(), p), c.expected);
    // Filling the corner pixel after each case shows the Graphics was not left broken; 0 is opaque
    // black.
    host().call(g, "FillRectangle", {5, 3, 1, 1});
    EXPECT_EQ(pixel(host(), p, 5, 3), 0u) << "still drawing";
  }
}

TEST_F(Pictures, ColoursAndAlpha) {
  Value p = picture(3, 1);
  Value g = host().get(p, "Graphics");
  // An alpha of 00 is opaque in Xojo colours.
  host().set(g, "DrawingColor", Value::color(0x00FFFFFF)); // opaque white
  host().call(g, "FillRectangle", {1, 0, 2, 1});
  // An alpha of 0x80 is transparent by 128 of 255.
  host().set(g, "DrawingColor", Value::color(0x80FF0000)); // red, about half transparent
  host().call(g, "FillRectangle", {0, 0, 2, 1});
  host().set(g, "DrawingColor", Value::color(0x00336699));
  host().call(g, "DrawLine", {2, 0, 2, 0});
  // Over nothing the colour stays as it is; over white it mixes; opaque covers.
  const uint32_t expected[] = {0x80FF0000, 0x00FF7F7F, 0x00336699};
  for (int x = 0; x < 3; ++x) {
    const uint32_t got = pixel(host(), p, x, 0);
    // Each channel, alpha included, may be off by one from rounding.
    for (int shift : {0, 8, 16, 24})
      EXPECT_NEAR(int(got >> shift & 0xFF), int(expected[x] >> shift & 0xFF), 1)
          << "pixel " << x << ": " << Value::color(got).describe();
  }
}

TEST_F(Pictures, PixelsWrittenAndReadThroughTheSurface) {
  Value p = picture(4, 2);
  Value surface = host().get(p, "RGBSurface");
  EXPECT_EQ(surface.typeName(), "RGBSurface");
  const uint32_t colours[] = {0x00000000, 0x00FFFFFF, 0x00336699, 0xC0804020, 0xFE010203};
  for (uint32_t c : colours) {
    // Each colour is written to pixel (3, 1) and read straight back through the same surface.
    host().assign(surface, "Pixel", {3, 1}, Value::color(c));
    const uint32_t back = pixel(host(), p, 3, 1);
    SCOPED_TRACE(Value::color(c).describe() + " read as " + Value::color(back).describe());
    EXPECT_EQ(back >> 24, c >> 24);
    // Premultiplied pixels keep the colour of a nearly transparent one only roughly.
    const int tolerance = c >> 24 >= 0xC0 ? 4 : 0;
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(int(back >> shift & 0xFF), int(c >> shift & 0xFF), tolerance);
  }
  host().assign(surface, "Pixel", {3, 1}, Value::color(0xFF123456));
  // A fully transparent pixel loses its colour and reads back as 0xFF000000.
  EXPECT_EQ(pixel(host(), p, 3, 1), 0xFF000000u) << "fully transparent has no colour";

  // Drawing sees written pixels and pixels see drawing.
  host().assign(surface, "Pixel", {0, 0}, Value::color(0x00FF0000));
  Value g = host().get(p, "Graphics");
  host().call(g, "FillRectangle", {1, 0, 1, 1});
  // The opaque red written at (0, 0) and the rectangle filled at column 1 both read as '#'.
  EXPECT_EQ(art(host(), p), rows({"##..", "...."}));

  // Points just outside the 4 x 2 picture on each side, one of them negative in each axis.
  for (auto [x, y] : {std::pair{4, 0}, {0, 2}, {-1, 0}, {0, -1}}) {
    SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
    host().call(surface, "Pixel", {x, y});
    EXPECT_EQ(host().lastException(), "OutOfBoundsException");
    // Reading raises OutOfBoundsException with a message such as "Pixel(4, 0) is outside the 4 x 2
    // picture".
    EXPECT_EQ(host().lastExceptionMessage(), "Pixel(" + std::to_string(x) + ", " +
                                                 std::to_string(y) +
                                                 ") is outside the 4 x 2 picture");
    // Writing out of bounds raises the same exception instead of touching memory.
    host().assign(surface, "Pixel", {x, y}, Value::color(0));
    EXPECT_EQ(host().lastException(), "OutOfBoundsException");
  }
}

TEST_F(Pictures, SavedAsPngAndReadBack) {
  Value p = picture(3, 2);
  Value g = host().get(p, "Graphics");
  host().set(g, "DrawingColor", Value::color(0x00FF0000));
  host().call(g, "FillRectangle", {0, 0, 1, 1});
  host().set(g, "DrawingColor", Value::color(0x80336699));
  host().call(g, "FillRectangle", {1, 1, 1, 1});
  const std::string path = scratch("saved.png");
  host().call(p, "Save", {path});
  EXPECT_EQ(host().lastException(), "");

  const testing_support::PngPixels png = testing_support::readPng(path);
  ASSERT_EQ(png.error, "");
  // Three by two pixels with four bytes of RGBA each.
  ASSERT_EQ(png.rgba.size(), 3u * 2 * 4) << "libpng read " << path;
  EXPECT_EQ(png.width, 3u);
  EXPECT_EQ(png.height, 2u);
  auto at = [&](unsigned x, unsigned y) {
    const uint8_t* px = png.at(x, y);
    return std::vector<int>(px, px + 4);
  };
  // PNG alpha is opacity, the opposite of Xojo's, so opaque red (alpha 00) is saved with alpha
  // 255.
  EXPECT_EQ(at(0, 0), (std::vector<int>{255, 0, 0, 255}));
  // An untouched, fully transparent pixel is saved as all zeros.
  EXPECT_EQ(at(1, 0), (std::vector<int>{0, 0, 0, 0}));
  const std::vector<int> half = at(1, 1);
  // A Xojo alpha of 0x80 saves as an opacity of 255 - 128 = 127, with the colour unpremultiplied
  // back to 33, 66, 99.
  const int expected[] = {0x33, 0x66, 0x99, 127};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(half[k], expected[k], 1) << "channel " << k;
  std::filesystem::remove(path);
}

// A write that fails raises IOException with what failed, for the picture's PNG and the web
// graphics' SVG alike.
TEST_F(Pictures, FailedWritesRaise) {
  // googletest's TempDir ends with a separator, so names are appended to it directly.
  const std::string folder = testing::TempDir();
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {"/dev/full", "cannot write /dev/full: No space left on device"},
      {folder + "no-such-folder/x.png",
       "cannot open " + folder + "no-such-folder/x.png: No such file or directory"},
      {folder, "cannot open " + folder + ": Is a directory"},
  };
  Value p = picture(64, 64);
  Value web = host().create("WebGraphics", {64, 64});
  host().call(host().get(p, "Graphics"), "FillOval", {0, 0, 64, 64});
  host().call(web, "FillOval", {0, 0, 64, 64});
  // Each path fails with the same message for the picture's PNG and the web graphics' SVG.
  for (const Value& target : {p, web}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(target.typeName() + " to " + c.path);
      host().call(target, "Save", {c.path});
      EXPECT_EQ(host().lastException(), "IOException");
      EXPECT_EQ(host().lastExceptionMessage(), c.message);
    }
  }
  // Objects made without a size have nothing to save.
  host().call(host().createInstance("Picture"), "Save", {scratch("none.png")});
  EXPECT_EQ(host().lastException(), "IOException");
  host().call(host().newWebGraphics(), "Save", {scratch("none.svg")});
  EXPECT_EQ(host().lastException(), "IOException");
  // The failed save leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(scratch("none.svg")));
}

// The Graphics of a picture records every call as a recording one does; a recording one draws
// nowhere and keeps its pen all the same.
TEST_F(Pictures, DrawingIsRecordedOnEveryGraphics) {
  Value g = host().get(picture(4, 4), "Graphics");
  Value recording = host().newGraphics();
  for (const Value& target : {g, recording}) {
    host().call(target, "FillOval", {1, 2, 3, 4});
    host().call(target, "DrawLine", {1, 2, 3, 4});
  }
  // The draw log is shared by every Graphics of the host: two calls each on the picture's Graphics
  // and on the recording one.
  ASSERT_EQ(host().drawLog().size(), 4u);
  EXPECT_EQ(host().drawLog()[0].declaration,
            "FillOval(x as Double,y as Double,width as Double,height as Double)");
  EXPECT_EQ(host().drawLog()[3].declaration,
            "DrawLine(x1 as Double,y1 as Double,x2 as Double,y2 as Double)");
  // A recording Graphics has no size.
  EXPECT_EQ(host().get(recording, "Width").asInteger(), 0);
  host().set(recording, "DrawingColor", Value::color(0x00FF0000));
  // The recording Graphics still keeps its pen colour, although it draws nowhere.
  EXPECT_EQ(host().get(recording, "DrawingColor").describe(), "&cFF0000");
}

} // namespace
