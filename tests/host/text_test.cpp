// Text on a Picture's Graphics, read back pixel by pixel: where the ink falls against the
// measures the Graphics gives (the baseline at y, TextWidth, TextAscent, TextHeight), and how
// the font's properties change them. The glyphs' own pixels are left to the font.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "host_test_support.h"
#include "picture_support.h"

using host::Host;
using host::Value;
using host_tests::pixel;

namespace {

// The smallest rectangle holding every pixel that is not fully transparent, right and bottom
// included; empty when there is none.
struct Ink {
  int left = std::numeric_limits<int>::max(), top = left, right = -1, bottom = -1;
  int pixels = 0;
  bool empty() const { return pixels == 0; }
};

Ink inkOf(Host& h, const Value& picture) {
  const Value surface = h.get(picture, "RGBSurface");
  const int width = static_cast<int>(h.get(picture, "Width").asInteger());
  const int height = static_cast<int>(h.get(picture, "Height").asInteger());
  Ink ink;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (h.call(surface, "Pixel", {x, y}).asColor() >> 24 == 0xFF) continue;
      ++ink.pixels;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  return ink;
}

class Text : public testing_support::PluginTest {
protected:
  void SetUp() override { start({}); }
  Value picture(int width, int height) { return host().create("Picture", {width, height}); }
  double measure(const Value& g, const char* what, std::vector<Value> args = {}) {
    return (args.empty() ? host().get(g, what) : host().call(g, what, args)).asDouble();
  }
  // The ink of `text` drawn at (x, y) in a new picture, with the font set by `font`.
  template <class SetFont>
  Ink drawn(const std::string& text, double x, double y, SetFont font, int width = 160,
            int height = 60) {
    Value p = picture(width, height);
    Value g = host().get(p, "Graphics");
    font(g);
    host().call(g, "DrawText", {text, x, y});
    return inkOf(host(), p);
  }
};

void noChange(const Value&) {}

// The ink lies on the baseline's line from x to x + TextWidth, no higher than the ascent, no
// lower than a line's height below the top, give or take a pixel of antialiasing.
TEST_F(Text, InkLiesWithinTheMeasuredBox) {
  for (double size : {0.0, 12.0, 20.0, 31.5}) {
    SCOPED_TRACE("FontSize " + std::to_string(size));
    Value p = picture(200, 80);
    Value g = host().get(p, "Graphics");
    host().set(g, "FontSize", size);
    const double width = measure(g, "TextWidth", {"Hedge"});
    const double ascent = measure(g, "TextAscent"), height = measure(g, "TextHeight");
    ASSERT_GT(width, 0);
    ASSERT_GT(ascent, 0);
    ASSERT_GT(height, ascent);
    host().call(g, "DrawText", {"Hedge", 20, 50});
    const Ink ink = inkOf(host(), p);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, 20 - 1);
    EXPECT_LE(ink.right, 20 + width + 1);
    EXPECT_GE(ink.top, 50 - ascent - 1);
    EXPECT_LE(ink.bottom, 50 - ascent + height + 1);
    EXPECT_LE(ink.top, 50 - ascent * 0.6) << "the capitals reach well above the baseline";
    EXPECT_GE(ink.bottom, 50 + 1) << "the g hangs below the baseline";
    EXPECT_GE(ink.right - ink.left, width * 0.8) << "the ink spans the text's width";
  }
}

TEST_F(Text, MeasuresFollowTheTextAndTheFont) {
  Value g = host().get(picture(4, 4), "Graphics");
  EXPECT_EQ(host().get(g, "FontName").asString(), "System");
  EXPECT_EQ(measure(g, "FontSize"), 0);
  EXPECT_EQ(measure(g, "TextWidth", {""}), 0);
  const double one = measure(g, "TextWidth", {"W"}), two = measure(g, "TextWidth", {"WW"});
  EXPECT_GT(one, 0);
  EXPECT_NEAR(two, 2 * one, 1e-9);
  EXPECT_LT(measure(g, "TextWidth", {"iii"}), measure(g, "TextWidth", {"WWW"}));
  EXPECT_NEAR(measure(g, "TextWidth", {"ab\ncdef\r\nxy\rz"}), measure(g, "TextWidth", {"cdef"}),
              1e-9)
      << "the widest line";

  const double regular = measure(g, "TextWidth", {"Hello"}), height = measure(g, "TextHeight");
  host().set(g, "FontSize", 12.0);
  EXPECT_EQ(measure(g, "TextWidth", {"Hello"}), regular) << "size 0 is 12 points";
  host().set(g, "FontSize", 24.0);
  EXPECT_NEAR(measure(g, "TextWidth", {"Hello"}), 2 * regular, 1e-9) << "no hinting";
  EXPECT_NEAR(measure(g, "TextHeight"), 2 * height, 1e-9);
  host().set(g, "FontSize", 12.0);

  host().set(g, "Bold", true);
  EXPECT_GT(measure(g, "TextWidth", {"Hello"}), regular);
  host().set(g, "Bold", false);
  host().set(g, "Italic", true);
  EXPECT_EQ(measure(g, "TextWidth", {"Hello"}), regular) << "slanted, the same advance";
  host().set(g, "Italic", false);
  // "System" in any case, and a family the host lacks, are the default font.
  for (const char* same : {"", "system", "SYSTEM", "DejaVu Sans", "No Such Font"}) {
    host().set(g, "FontName", same);
    EXPECT_EQ(measure(g, "TextWidth", {"Hello"}), regular) << '"' << same << '"';
  }
  host().set(g, "FontName", "DejaVu Serif");
  EXPECT_NE(measure(g, "TextWidth", {"Hello"}), regular);
  host().set(g, "FontName", "DejaVu Sans Mono");
  EXPECT_EQ(host().get(g, "FontName").asString(), "DejaVu Sans Mono");
  EXPECT_EQ(measure(g, "TextWidth", {"iii"}), measure(g, "TextWidth", {"WWW"})) << "monospaced";
}

TEST_F(Text, BoldInksMoreAndItalicLeans) {
  auto font = [&](bool bold, bool italic) {
    return [=, this](const Value& g) {
      host().set(g, "FontSize", 24.0);
      host().set(g, "Bold", bold);
      host().set(g, "Italic", italic);
    };
  };
  const Ink regular = drawn("lll", 20, 40, font(false, false));
  const Ink bold = drawn("lll", 20, 40, font(true, false));
  const Ink italic = drawn("lll", 20, 40, font(false, true));
  EXPECT_GT(bold.pixels, regular.pixels * 1.3);
  EXPECT_GT(bold.right, regular.right);
  EXPECT_EQ(italic.bottom, regular.bottom) << "on the same baseline";
  EXPECT_GT(italic.right, regular.right + 2) << "the tops lean right";
}

TEST_F(Text, LineBreaksStartLinesATextHeightLower) {
  Value g = host().get(picture(1, 1), "Graphics");
  const double height = measure(g, "TextHeight");
  const Ink one = drawn("H", 10, 20, noChange, 40, 80);
  for (const char* breakAt : {"\n", "\r", "\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(breakAt)));
    const Ink two = drawn(std::string("H") + breakAt + "H", 10, 20, noChange, 40, 80);
    EXPECT_EQ(two.top, one.top);
    EXPECT_NEAR(two.bottom, one.bottom + height, 1);
    EXPECT_EQ(two.left, one.left);
    EXPECT_EQ(two.pixels, 2 * one.pixels) << "no glyph for the break";
  }
}

// A wrap width breaks lines at spaces as the text's own line breaks would: the pixels are those
// of the text broken by hand.
TEST_F(Text, WrapWidthBreaksAtSpaces) {
  Value g = host().get(picture(1, 1), "Graphics");
  const double twoWords = measure(g, "TextWidth", {"aaa bbb"});
  const double oneWord = measure(g, "TextWidth", {"aaa"});
  struct Case {
    const char* text;
    double wrapWidth;
    const char* brokenByHand;
  } cases[] = {
      {"aaa bbb ccc", twoWords, "aaa bbb\nccc"},
      {"aaa bbb ccc", twoWords - 0.5, "aaa\nbbb ccc"}, // "bbb ccc" is narrower
      {"aaa bbb ccc", oneWord, "aaa\nbbb\nccc"},
      {"aaa bbb ccc", 1, "aaa\nbbb\nccc"}, // a word wider than the width stays whole
      {"aaa bbb ccc", 0, "aaa bbb ccc"},
      {"aaa bbb ccc", -4, "aaa bbb ccc"},
      {"aaa bbb ccc", std::numeric_limits<double>::quiet_NaN(), "aaa bbb ccc"},
      {"aaa bbb ccc", 1000, "aaa bbb ccc"},
      {"aaa bbb ccc\nddd", twoWords, "aaa bbb\nccc\nddd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " in " +
                 std::to_string(c.wrapWidth));
    Value wrapped = picture(60, 60), byHand = picture(60, 60);
    host().call(host().get(wrapped, "Graphics"), "DrawText", {c.text, 2, 12, c.wrapWidth});
    host().call(host().get(byHand, "Graphics"), "DrawText", {c.brokenByHand, 2, 12});
    EXPECT_EQ(host_tests::art(host(), wrapped), host_tests::art(host(), byHand));
  }
}

// Text cairo would refuse, or a size it cannot hold, would stop the picture from drawing
// anything more: each invalid byte is drawn as a replacement character instead, the size held
// within reach.
TEST_F(Text, TextOrSizesCairoRefusesLeaveTheGraphicsDrawing) {
  struct Case {
    std::string text;
    double size;
    std::optional<bool> inks; // none: what a glyph larger than the picture leaves on it
  } cases[] = {
      {"\xFF\xFE", 12, true},     // no UTF-8
      {"a\xC0\x80z", 12, true},   // an overlong NUL
      {"\xED\xA0\x80", 12, true}, // a surrogate
      {"\xEF\xBF\xBF", 12, true}, // a noncharacter
      {std::string("a\0b", 3), 12, true},
      {"x", 1e300, std::nullopt}, // held to the largest size
      {"x", std::numeric_limits<double>::quiet_NaN(), true},
      {"x", -5, true}, // the default size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text) + " at " + std::to_string(c.size));
    Value p = picture(40, 20);
    Value g = host().get(p, "Graphics");
    host().set(g, "FontSize", c.size);
    host().call(g, "DrawText", {c.text, 2, 15});
    if (c.inks) {
      EXPECT_EQ(!inkOf(host(), p).empty(), *c.inks);
    }
    host().call(g, "FillRectangle", {39, 19, 1, 1});
    EXPECT_EQ(pixel(host(), p, 39, 19), 0u) << "still drawing";
    EXPECT_GE(measure(g, "TextWidth", {c.text}), 0);
  }
  Value g = host().get(picture(1, 1), "Graphics");
  EXPECT_EQ(measure(g, "TextWidth", {"\xFF"}), measure(g, "TextWidth", {"\xEF\xBF\xBD"}))
      << "measured as the replacement character it is drawn as";
}

// A graphics object that only records draws nothing and measures nothing; a WebGraphics keeps
// its text for the documents it saves, and measures it as a picture does.
TEST_F(Text, RecordingAndWebGraphics) {
  Value recording = host().newGraphics();
  host().call(recording, "DrawText", {"Hello", 1, 2});
  EXPECT_EQ(measure(recording, "TextWidth", {"Hello"}), 0);
  EXPECT_EQ(measure(recording, "TextHeight"), 0);
  ASSERT_EQ(host().drawLog().size(), 1u);
  EXPECT_EQ(host().drawLog()[0].declaration, "DrawText(text as String,x as Double,y as Double)");

  Value web = host().create("WebGraphics", {40, 20});
  Value pictureGraphics = host().get(picture(1, 1), "Graphics");
  EXPECT_EQ(measure(web, "TextWidth", {"Hello"}), measure(pictureGraphics, "TextWidth", {"Hello"}));
  host().call(web, "DrawText", {"Hi", 2, 15});
  const std::string file = (std::filesystem::path(testing::TempDir()) / "text.svg").string();
  host().call(web, "Save", {file});
  EXPECT_EQ(host().lastException(), "");
  size_t glyphs = 0;
  for (const host_tests::SvgElement& e : host_tests::svgElements(file))
    glyphs += e.name == "use" || e.name == "symbol";
  EXPECT_GT(glyphs, 0u) << "the text is in the document";
  std::remove(file.c_str());
}

} // namespace
