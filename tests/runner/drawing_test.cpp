// What a script draws on a Picture with the host's Graphics, saved as PNG and read back: point
// arrays for the polygons, the colours of the language, text and pictures drawn into pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "script_test.h"
#include "support/png_file.h"

namespace {

using runner_testing::ScriptTest;
using testing_support::PngPixels;
using testing_support::readPng;

// A pixel as "RRGGBBAA" in hexadecimal, alpha 255 opaque as PNG has it.
std::string rgba(const PngPixels& p, unsigned x, unsigned y) {
  // Eight hex digits plus the terminating NUL; snprintf, given sizeof text, never writes past
  // them.
  char text[9];
  // The four bytes of p.at come out red, green, blue, alpha, as the expected values show: opaque
  // blue reads 0000FFFF and an untouched pixel 00000000.
  const uint8_t* px = p.at(x, y);
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", px[0], px[1], px[2], px[3]);
  return text;
}

// A fixture that adds files to ScriptTest. Each test draws into a PNG in a temporary folder, and
// drawn hands back its pixels with the file already deleted.
class Drawing : public ScriptTest {
protected:
  // Files go only into googletest's temporary directory, so a test writes nowhere else.
  std::string path(const char* name) {
    return (std::filesystem::path(::testing::TempDir()) / name).string();
  }
  // Runs `source` with PICTURE standing for the quoted path of `name`, and reads it back.
  PngPixels drawn(std::string source, const char* name, std::string* output = nullptr) {
    // One path serves both the script's Save and the read that follows the run.
    const std::string file = path(name);
    // 7 is the length of PICTURE. Every occurrence becomes the quoted path, so a script may name
    // the file more than once.
    for (size_t at; (at = source.find("PICTURE")) != std::string::npos;)
      source.replace(at, 7, "\"" + file + "\"");
    // A failed run fails the check below without stopping the test, so the pixel checks still
    // report what was drawn.
    const Outcome o = run(source);
    EXPECT_EQ(o.error, "");
    // The output is handed back only when a pointer is given; the colour and picture scripts print
    // nothing worth checking.
    if (output) *output = o.output;
    // The file is read only after run has returned, once the script's Save has written it.
    PngPixels p = readPng(file);
    EXPECT_EQ(p.error, "");
    // The file is deleted whether or not the read succeeded, so one test's picture is never read
    // by a later test that uses the same name.
    std::filesystem::remove(file);
    // A failed read still returns, with its error set and no pixels. For that reason each caller
    // asserts the width before it indexes a pixel.
    return p;
  }
};

// DrawPolygon and FillPolygon take a script's Double array in Xojo's legacy form, element 0 not
// a coordinate; the array is the script's still.
TEST_F(Drawing, PolygonsFromPointArrays) {
  // This receives what the script prints after Save, which shows whether drawing changed the
  // arrays.
  std::string printed;
  // box holds 999, then the corners (1,1), (7,1), (7,7) and (1,7). frame holds -5, then (10,1),
  // (18,1), (18,8) and (10,8). With antialiasing off, the edges fall on whole pixels, and
  // FillPolygon draws in the default colour, opaque black.
  const PngPixels p = drawn("Var pic As New Picture(20, 10)\n"
                            "Var g As Graphics = pic.Graphics\n"
                            "g.AntiAliased = False\n"
                            "Var box() As Double = Array(999.0, 1, 1, 7, 1, 7, 7, 1, 7)\n"
                            "g.FillPolygon(box)\n"
                            "Var frame() As Double = Array(-5.0, 10, 1, 18, 1, 18, 8, 10, 8)\n"
                            "g.DrawingColor = &c0000FF\n"
                            "g.DrawPolygon frame\n"
                            "pic.Save(PICTURE)\n"
                            "Print box(0), box.Count, frame(0)\n",
                            "polygons.png", &printed);
  // The output is 999, 9 and -5: drawing neither dropped element 0 nor changed the count of either
  // array.
  EXPECT_EQ(printed, "999 9 -5\n");
  ASSERT_EQ(p.width, 20u);
  // (3,3) lies inside the square from 1 to 7, while (0,0) lies outside every listed corner.
  EXPECT_EQ(rgba(p, 3, 3), "000000FF") << "filled";
  EXPECT_EQ(rgba(p, 0, 0), "00000000") << "element 0 is no corner";
  // x = 10 is the outline's left edge and x = 14 is inside it, which DrawPolygon leaves empty.
  EXPECT_EQ(rgba(p, 10, 4), "0000FFFF") << "the outline's left side";
  EXPECT_EQ(rgba(p, 14, 4), "00000000") << "an outline only";

  // As in Xojo, the Integer forms of older hosts are the plug-ins' alone.
  EXPECT_EQ(run("Var pic As New Picture(4, 4)\n"
                "Var corners() As Integer = Array(0, 1, 1, 3, 3)\n"
                "pic.Graphics.DrawPolygon(corners)")
                .error,
            "line 3, column 14: Graphics has no method DrawPolygon(Integer())");
  // A String array and a two-dimensional Double array are both refused by the check, in the same
  // words. The column is that of the method name, 3 after "g." and 14 after "pic.Graphics.".
  EXPECT_EQ(run("Var pic As New Picture(4, 4)\n"
                "Var g As Graphics = pic.Graphics\n"
                "Var names() As String = Array(\"a\", \"b\")\n"
                "g.FillPolygon(names)")
                .error,
            "line 4, column 3: Graphics.FillPolygon takes no array but one of Doubles, Integers or "
            "a plug-in class's objects");
  EXPECT_EQ(run("Var pic As New Picture(4, 4)\n"
                "Var grid(1, 1) As Double\n"
                "pic.Graphics.FillPolygon(grid)")
                .error,
            "line 3, column 14: Graphics.FillPolygon takes no array but one of Doubles, Integers "
            "or a plug-in class's objects");
}

TEST_F(Drawing, ColoursOfTheLanguage) {
  // Colours print as &hAARRGGBB, alpha first: HSV(1/6, 1, 1, 128) is yellow with alpha &h80. Hue
  // wraps, so 1.5 and -0.5 print like 0.5, cyan. Saturation 2 with value -1 gives black. In RGB,
  // 300 shows as FF and -4 as 00.
  const Outcome o = run("Print Color.HSV(0, 1, 1), Color.HSV(1 / 3, 1, 1), Color.HSV(2 / 3, 1, 1)\n"
                        "Print Color.HSV(0.5, 1, 1), Color.HSV(1.5, 1, 1), Color.HSV(-0.5, 1, 1)\n"
                        "Print Color.HSV(0, 0.5, 1), Color.HSV(0, 0, 0.5), Color.HSV(0, 2, -1)\n"
                        "Print Color.HSV(1 / 6, 1, 1, 128), Color.RGB(1, 2, 300, -4)\n"
                        "Print Color.Black, Color.White, Color.Red, Color.Green, Color.Blue\n"
                        "Print Color.Cyan, Color.Magenta, Color.Yellow, Color.Gray, Color.Clear\n"
                        "Print &cFF000080, &cFF0000, (&c12345678).Alpha, color.gray = &c808080\n");
  EXPECT_EQ(o.error, "");
  // (&c12345678).Alpha is &h78, that is 120. The lower-case color.gray still compares equal to
  // &c808080.
  EXPECT_EQ(o.output, "&h00FF0000 &h0000FF00 &h000000FF\n"
                      "&h0000FFFF &h0000FFFF &h0000FFFF\n"
                      "&h00FF8080 &h00808080 &h00000000\n"
                      "&h80FFFF00 &h000102FF\n"
                      "&h00000000 &h00FFFFFF &h00FF0000 &h0000FF00 &h000000FF\n"
                      "&h0000FFFF &h00FF00FF &h00FFFF00 &h00808080 &hFFFFFFFF\n"
                      "&h80FF0000 &h00FF0000 120 True\n");
  // Argument counts are checked before anything runs. Column 13 is where HSV or Black starts after
  // "Print Color.".
  EXPECT_EQ(run("Print Color.HSV(1, 2)").error,
            "line 1, column 13: Color.HSV takes 3 to 4 arguments, not 2");
  EXPECT_EQ(run("Print Color.Black(1)").error,
            "line 1, column 13: Color.Black takes 0 arguments, not 1");

  // Alpha in the colour, Transparency over it, and a clear colour that draws nothing.
  const PngPixels p = drawn("Var pic As New Picture(4, 1)\n"
                            "Var g As Graphics = pic.Graphics\n"
                            "g.DrawingColor = &cFF000080\n"
                            "g.FillRectangle(0, 0, 1, 1)\n"
                            "g.ForeColor = Color.Blue\n"
                            "g.Transparency = 50\n"
                            "g.FillRectangle(1, 0, 1, 1)\n"
                            "g.Transparency = 0\n"
                            "g.DrawingColor = Color.Clear\n"
                            "g.FillRectangle(2, 0, 1, 1)\n"
                            "g.DrawingColor = Color.HSV(1 / 3, 1, 1)\n"
                            "g.FillRectangle(3, 0, 1, 1)\n"
                            "pic.Save(PICTURE)\n",
                            "colours.png");
  // This guards the pixel reads below against a picture that was not read at the size drawn.
  ASSERT_EQ(p.width, 4u);
  // A colour's alpha is a transparency. &h80 on red becomes PNG alpha 7F, which is 255 minus 128.
  // Transparency 50 on blue gives 80. Color.Clear, with alpha FF, leaves its pixel untouched.
  EXPECT_EQ(rgba(p, 0, 0), "FF00007F");
  EXPECT_EQ(rgba(p, 1, 0), "0000FF80");
  EXPECT_EQ(rgba(p, 2, 0), "00000000");
  EXPECT_EQ(rgba(p, 3, 0), "00FF00FF");
}

// The text lands where its measures say: from x, the baseline at y, as wide as TextWidth.
TEST_F(Drawing, TextWhereItsMeasuresSay) {
  std::string printed;
  const PngPixels p = drawn("Var pic As New Picture(120, 40)\n"
                            "Var g As Graphics = pic.Graphics\n"
                            "g.FontSize = 18\n"
                            "g.Bold = True\n"
                            "g.DrawText(\"Tessa\", 10, 25)\n"
                            "pic.Save(PICTURE)\n"
                            "Print g.TextWidth(\"Tessa\"), g.TextAscent, g.TextHeight\n"
                            "Var bold As Double = g.TextWidth(\"Tessa\")\n"
                            "g.Bold = False\n"
                            "Print bold > g.TextWidth(\"Tessa\"), "
                            "g.TextWidth(\"Tess\") < g.TextWidth(\"Tessa\"), g.FontName\n",
                            "text.png", &printed);
  // The first printed line holds the width, ascent and height. After those are read, the first
  // getline takes the rest of that line and the second getline takes the next line.
  std::istringstream measures(printed);
  double width = 0, ascent = 0, height = 0;
  std::string rest;
  measures >> width >> ascent >> height;
  std::getline(measures, rest);
  std::getline(measures, rest);
  EXPECT_EQ(rest, "True True System");
  // 40 is only a floor: the test stops before the box checks if TextWidth is too small for bold
  // 18-point text of five letters.
  ASSERT_GT(width, 40);
  ASSERT_EQ(p.width, 120u);
  // 999 and -1 are sentinels that any drawn pixel replaces. If nothing is drawn, left stays 999
  // and the check on it fails.
  int left = 999, right = -1, top = 999, bottom = -1;
  for (unsigned y = 0; y < p.height; ++y)
    for (unsigned x = 0; x < p.width; ++x)
      if (p.at(x, y)[3] != 0) {
        left = std::min(left, int(x)), right = std::max(right, int(x));
        top = std::min(top, int(y)), bottom = std::max(bottom, int(y));
      }
  EXPECT_GE(left, 9);
  EXPECT_LE(left, 12);
  // With a width of 60, for example, the right edge must lie between 66 and 71. The advance may
  // end a few pixels after the last stroke, but the ink may not go more than a pixel past it.
  EXPECT_LE(right, 10 + width + 1);
  EXPECT_GE(right, 10 + width - 4);
  // The top may rise at most ascent plus one pixel above the baseline at y = 25, and the bottom
  // must sit on the baseline, at 24 or 25.
  EXPECT_GE(top, 25 - ascent - 1);
  EXPECT_LE(bottom, 25) << "no descender in Tessa";
  EXPECT_GE(bottom, 24);
}

// The libraries draw with the same pen on the same picture as the script: Transparency and
// ForeColor set by the script hold for RectF.Fill, and the script's text lands on its fill.
TEST_F(Drawing, LibrariesAndScriptShareOneCanvas) {
  // registered tells whether the host has the RectF class built in. Without it the test is
  // skipped, not failed.
  if (!registered("RectF")) GTEST_SKIP() << "RectF is not built";
  // Blue at Transparency 50 is set on the script's Graphics before box.Fill(g) runs. It is then
  // reset to opaque white for the text at x = 4, so the checks tell the two pens apart.
  const PngPixels p = drawn("Var pic As New Picture(40, 20)\n"
                            "Var g As Graphics = pic.Graphics\n"
                            "g.ForeColor = Color.Blue\n"
                            "g.Transparency = 50\n"
                            "Var box As New RectF(0, 0, 40, 20)\n"
                            "box.Fill(g)\n"
                            "g.Transparency = 0\n"
                            "g.ForeColor = Color.White\n"
                            "g.FontSize = 16\n"
                            "g.DrawText(\"III\", 4, 16)\n"
                            "pic.Save(PICTURE)\n",
                            "canvas.png");
  ASSERT_EQ(p.width, 40u);
  // (38, 2) lies far to the right of the three narrow letters, so only the library's fill shows
  // there.
  EXPECT_EQ(rgba(p, 38, 2), "0000FF80") << "the library's fill, half transparent";
  int white = 0;
  // Row 10 crosses all three letters. Each opaque white pixel adds 1 through the bool comparison,
  // and white drawn over the half-transparent fill stays FFFFFFFF.
  for (unsigned x = 0; x < 40; ++x) white += rgba(p, x, 10) == "FFFFFFFF";
  EXPECT_GE(white, 3) << "the script's text over the library's fill";
}

TEST_F(Drawing, PicturesIntoPictures) {
  // The stamp's left column is red and its right column empty. Drawn at (1,1), it keeps its size
  // and gives red at x = 1 in rows 1 and 2. Stretched to 4 by 4 at (4,0), its red half covers x =
  // 4 and 5 in rows 0 to 3. The nine-argument form copies the source's 1-by-2 red column to (9,1).
  const PngPixels p = drawn("Var stamp As New Picture(2, 2)\n"
                            "stamp.Graphics.DrawingColor = &cFF0000\n"
                            "stamp.Graphics.FillRectangle(0, 0, 1, 2)\n"
                            "Var pic As New Picture(12, 6)\n"
                            "Var g As Graphics = pic.Graphics\n"
                            "g.AntiAliased = False\n"
                            "g.DrawPicture(stamp, 1, 1)\n"
                            "g.DrawPicture(stamp, 4, 0, 4, 4)\n"
                            "g.DrawPicture(stamp, 9, 1, 1, 2, 0, 0, 1, 2)\n"
                            "pic.Save(PICTURE)\n",
                            "pictures.png");
  ASSERT_EQ(p.width, 12u);
  // r marks an opaque red pixel and a dot marks anything else, one string per row from y = 0.
  const char* expected[] = {
      "....rr......", //
      ".r..rr...r..", //
      ".r..rr...r..", //
      "....rr......", //
      "............", //
      "............",
  };
  for (unsigned y = 0; y < 6; ++y) {
    std::string row;
    for (unsigned x = 0; x < 12; ++x) row += rgba(p, x, y) == "FF0000FF" ? 'r' : '.';
    EXPECT_EQ(row, expected[y]) << "row " << y;
  }
}

} // namespace
