// The Graphics members beyond the shapes of pictures_test.cpp, read back pixel by pixel: round
// rectangles, Transparency and the legacy ForeColor, and pictures drawn into pictures.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "host_test_support.h"
#include "picture_support.h"

using host::Host;
using host::Value;
using host_tests::art;
using host_tests::pixel;
using host_tests::rows;

namespace {

// Each test starts a host with no plug-in libraries; Picture and Graphics are host classes.
class DrawingMembers : public testing_support::PluginTest {
protected:
  void SetUp() override { start({}); }
  // The two constructor arguments are the width and height in pixels.
  Value picture(int width, int height) { return host().create("Picture", {width, height}); }
  Value graphics(const Value& p) {
    Value g = host().get(p, "Graphics");
    // With antialiasing off every pixel is either fully drawn or untouched, which is what art's
    // '#' and '.' can show.
    host().set(g, "AntiAliased", false);
    return g;
  }
};

// Drawn with AntiAliased off in opaque black on a 10 x 8 picture.
TEST_F(DrawingMembers, RoundRectanglesRoundTheirCornersInsideTheirBounds) {
  // An empty expected means the result must equal a FillOval over the whole 10 x 8 picture
  // instead.
  struct Case {
    const char* method;
    std::vector<Value> args;
    std::string expected;
  } cases[] = {
      {"FillRoundRectangle",
       {1, 1, 8, 6, 4, 4},
       rows({"..........", "..######..", ".########.", ".########.", ".########.", ".########.",
             "..######..", ".........."})},
      {"DrawRoundRectangle",
       {1, 1, 8, 6, 4, 4},
       rows({"..........", "..######..", ".#......#.", ".#......#.", ".#......#.", ".#......#.",
             "..######..", ".........."})},
      // No arc is a rectangle; arcs beyond the sides are an oval.
      {"FillRoundRectangle",
       {1, 1, 8, 6, 0, 0},
       rows({"..........", ".########.", ".########.", ".########.", ".########.", ".########.",
             ".########.", ".........."})},
      {"FillRoundRectangle", {0, 0, 10, 8, 100, 100}, ""},
      {"FillRoundRectangle",
       {1, 1, 0, 6, 4, 4},
       rows({"..........", "..........", "..........", "..........", "..........", "..........",
             "..........", ".........."})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(host::callShape(c.method, c.args));
    // A fresh picture per case, so earlier shapes never show through.
    Value p = picture(10, 8);
    host().call(graphics(p), c.method, c.args);
    // Arcs of 100 on a 10 x 8 rectangle are larger than its sides, and this branch checks they
    // give the full-bounds oval.
    if (!c.expected.empty()) {
      EXPECT_EQ(art(host(), p), c.expected);
      continue;
    }
    Value oval = picture(10, 8);
    host().call(graphics(oval), "FillOval", {0, 0, 10, 8});
    EXPECT_EQ(art(host(), p), art(host(), oval));
  }
}

TEST_F(DrawingMembers, RoundRectangleBordersArePenSizeWide) {
  Value p = picture(12, 12);
  Value g = graphics(p);
  host().set(g, "PenSize", 3);
  host().call(g, "DrawRoundRectangle", {0, 0, 12, 12, 4, 4});
  const std::string drawn = art(host(), p);
  // Each art row is 12 characters plus a newline, so row 5 starts at 13 * 5; the borders are 3
  // pixels wide on each side.
  EXPECT_EQ(drawn.substr(13 * 5, 13), "###......###\n") << "the sides, 3 pixels each";
  EXPECT_EQ(drawn.substr(0, 13), ".##########.\n") << "the corners are rounded";
  // Non-numbers and a pen of nothing draw nothing, and the Graphics draws on.
  host().call(g, "FillRoundRectangle", {std::numeric_limits<double>::quiet_NaN(), 0, 12, 12, 4, 4});
  host().set(g, "PenSize", 0);
  host().call(g, "DrawRoundRectangle", {0, 0, 12, 12, 4, 4});
  // Neither the NaN fill nor the pen of size 0 changed a pixel.
  EXPECT_EQ(art(host(), p), drawn);
}

// Transparency fades the colour's own alpha by its percentage, for everything drawn after it
// is set; ForeColor is DrawingColor by its older name.
TEST_F(DrawingMembers, TransparencyFadesWhatIsDrawnAfter) {
  // Alpha is the colour's top byte, 0 opaque and 255 invisible: 50% on alpha 0 gives 255 × 0.5 =
  // 127.5, about 128; on alpha 0x80 the opacity 127 halves to 63.5, so alpha 255 − 63.5 = 191.5,
  // about 191.
  struct Case {
    uint32_t color;
    double transparency;
    int alpha; // the pixel's, 0 opaque, as Color has it
  } cases[] = {
      {0x000000FF, 0, 0},
      {0x000000FF, 50, 128},
      {0x000000FF, 100, 255},
      {0x800000FF, 0, 128},
      {0x800000FF, 50, 191},
      {0x000000FF, -20, 0},   // below 0: opaque
      {0x000000FF, 250, 255}, // beyond 100: invisible
      {0x000000FF, std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Value::color(c.color).describe() + " at " + std::to_string(c.transparency));
    Value p = picture(4, 1);
    Value g = graphics(p);
    // Set through the older name, read through the newer one: both reach the same colour.
    host().set(g, "ForeColor", Value::color(c.color));
    EXPECT_EQ(host().get(g, "DrawingColor").asColor(), c.color);
    host().set(g, "Transparency", c.transparency);
    // Three kinds of drawing, one pixel each: the rectangle covers x = 0, the one-point line x =
    // 1.
    host().call(g, "FillRectangle", {0, 0, 1, 1});
    host().call(g, "DrawLine", {1, 0, 1, 0});
    // After the leading element, the corners (2, 0), (3, 0), (3, 1) and (2, 1) bound pixel x = 2.
    host().call(g, "FillPolygon", {host().newArray("Double", {0, 2, 0, 3, 0, 3, 1, 2, 1})});
    // The tolerance of 1 absorbs rounding of the halfway alphas such as 127.5 and 191.5.
    for (int x = 0; x < 3; ++x) EXPECT_NEAR(int(pixel(host(), p, x, 0) >> 24), c.alpha, 1) << x;
  }
  // Transparency reads back as set, and DrawingColor written is ForeColor read.
  Value g = graphics(picture(1, 1));
  host().set(g, "Transparency", 30.0);
  EXPECT_EQ(host().get(g, "Transparency").asDouble(), 30.0);
  host().set(g, "DrawingColor", Value::color(0x00123456));
  EXPECT_EQ(host().get(g, "ForeColor").asColor(), 0x00123456u);
}

class DrawPicture : public DrawingMembers {
protected:
  // A 3 x 2 picture of six opaque colours, 0x00000001 to 0x00000006 row by row.
  Value source() {
    // Alpha 0 makes each pixel opaque, and the blue byte 1 to 6 marks its source position.
    Value p = picture(3, 2);
    Value surface = host().get(p, "RGBSurface");
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        host().assign(surface, "Pixel", {x, y}, Value::color(0x00000001u + 3 * y + x));
    return p;
  }
  // The blue part of each pixel, '.' where nothing is: which source pixel landed where.
  std::string sources(const Value& p) {
    std::string text;
    // Reads the size back from the picture, so any picture can be shown, not only the 5 x 4
    // target.
    const int width = static_cast<int>(host().get(p, "Width").asInteger());
    const int height = static_cast<int>(host().get(p, "Height").asInteger());
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint32_t c = pixel(host(), p, x, y);
        // Alpha 0xFF is a pixel nothing was drawn on; otherwise the blue byte is printed as the
        // digit of the source pixel.
        text += c >> 24 == 0xFF ? '.' : static_cast<char>('0' + (c & 0xFF));
      }
      text += '\n';
    }
    return text;
  }
};

// Two numbers place the picture at x, y; four also give the destination size (3 x 2 stretched to 6
// x 4 doubles each pixel, cut off at the picture's edge); eight add the source rectangle. Sizes of
// 0, far-off or NaN places draw nothing, and a huge size stretches pixel 1 over everything.
TEST_F(DrawPicture, PixelForPixelPartsAndScaled) {
  struct Case {
    std::vector<Value> numbers; // after the picture
    std::string expected;
  } cases[] = {
      {{1, 1}, rows({".....", ".123.", ".456.", "....."})},
      {{-1, -1}, rows({"56...", ".....", ".....", "....."})},
      {{3, 2}, rows({".....", ".....", "...12", "...45"})},
      {{0, 0, 6, 4}, rows({"11223", "11223", "44556", "44556"})},
      {{0, 0, 3, 2, 1, 1}, rows({"56...", ".....", ".....", "....."})},
      {{1, 1, 2, 1, 1, 0, 2, 1}, rows({".....", ".23..", ".....", "....."})},
      {{0, 0, 4, 2, 2, 0, 1, 2}, rows({"3333.", "6666.", ".....", "....."})},
      {{0, 0, 0, 2}, rows({".....", ".....", ".....", "....."})},
      {{0, 0, 3, 2, 0, 0, 0, 2}, rows({".....", ".....", ".....", "....."})},
      {{1e300, 0}, rows({".....", ".....", ".....", "....."})},
      {{0, 0, 1e300, 1e300}, rows({"11111", "11111", "11111", "11111"})},
      {{std::numeric_limits<double>::quiet_NaN(), 0}, rows({".....", ".....", ".....", "....."})},
  };
  for (const Case& c : cases) {
    // A new source for each case, put in front of the numbers as the first argument.
    std::vector<Value> args = {source()};
    args.insert(args.end(), c.numbers.begin(), c.numbers.end());
    // The first number is added to the trace because callShape shows types only.
    SCOPED_TRACE(host::callShape("DrawPicture", args) + " " + c.numbers[0].describe());
    Value p = picture(5, 4);
    host().call(graphics(p), "DrawPicture", args);
    EXPECT_EQ(sources(p), c.expected);
  }
}

TEST_F(DrawPicture, OverWhatIsThereWithTransparency) {
  Value p = picture(2, 1);
  Value g = graphics(p);
  // An opaque white background, so the blended results can be read off exactly.
  host().set(g, "DrawingColor", Value::color(0x00FFFFFF));
  host().call(g, "FillRectangle", {0, 0, 2, 1});
  Value half = picture(2, 1);
  // Half-transparent black in the left pixel; the right pixel of this picture is never set, so
  // drawing it leaves the red pixel's place untouched.
  host().assign(host().get(half, "RGBSurface"), "Pixel", {0, 0}, Value::color(0x80000000));
  // Transparency applies to drawn pictures too: 50% of the black's own half gives a quarter black,
  // and 255 × 3/4 is about 191 left in blue.
  host().set(g, "Transparency", 50.0);
  Value red = picture(1, 1);
  host().assign(host().get(red, "RGBSurface"), "Pixel", {0, 0}, Value::color(0x00FF0000));
  host().call(g, "DrawPicture", {half, 0, 0});
  host().call(g, "DrawPicture", {red, 1, 0});
  const uint32_t quarterGrey = pixel(host(), p, 0, 0), halfRed = pixel(host(), p, 1, 0);
  EXPECT_EQ(quarterGrey >> 24, 0u) << "over opaque white, opaque";
  EXPECT_NEAR(int(quarterGrey & 0xFF), 191, 2) << "a quarter black";
  EXPECT_EQ(halfRed >> 16 & 0xFF, 0xFFu);
  // Half red over white: red stays 0xFF and blue falls to about 255 / 2, 128.
  EXPECT_NEAR(int(halfRed & 0xFF), 128, 2) << "half red";
}

// Drawing a picture into itself draws the picture as it was; a Nil picture raises.
TEST_F(DrawPicture, ItselfAndNil) {
  Value p = source();
  Value g = graphics(p);
  // Columns 1 and 2 get the old pixels 1, 2 and 4, 5 rather than copies of what was just written
  // into column 1.
  host().call(g, "DrawPicture", {p, 1, 0});
  EXPECT_EQ(sources(p), rows({"112", "445"}));
  // The Nil picture raises NilObjectException to the program and leaves every pixel as it was.
  host().call(g, "DrawPicture", {Value::nil(), 0, 0});
  EXPECT_EQ(host().lastException(), "NilObjectException");
  EXPECT_EQ(sources(p), rows({"112", "445"}));
}

} // namespace
