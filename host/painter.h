// What a Graphics or WebGraphics object keeps: its pen, and the painter its drawing goes to. A
// recording graphics object has none; a Picture's Graphics paints its pixels with cairo
// (surfaces.h); a `New WebGraphics` keeps its drawing for the SVG documents it saves.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host_data.h"

namespace host {

struct Pen {
  uint32_t color = 0; // Color, 0xAARRGGBB with alpha 0 opaque: black
  double size = 1;    // PenSize
  bool antiAliased = true;
  double transparency = 0; // Transparency: percent, 0 opaque to 100 invisible, over the alpha
};

// What text is drawn and measured with; a point is a pixel.
struct Font {
  std::string name = "System"; // FontName: "System" (or "") is the default font
  double size = 0;             // FontSize: 0 is the default size
  bool bold = false, italic = false;
};

// TextWidth (the widest line), TextHeight (a line's height) and TextAscent, in points.
struct TextMeasures {
  double width = 0, height = 0, ascent = 0;
};

// Shapes given by four numbers: a line by its ends (x1, y1, x2, y2), the others by their
// bounding rectangle (x, y, width, height).
enum class Shape { Line, FrameRectangle, FillRectangle, ClearRectangle, FrameOval, FillOval };

class Painter {
public:
  virtual ~Painter() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void draw(Shape shape, const Pen& pen, const std::array<double, 4>& numbers) = 0;
  // A closed polygon through the corners (x1, y1, x2, y2, ...), outlined or filled.
  virtual void polygon(bool fill, const Pen& pen, const std::vector<double>& corners) = 0;
  // A rectangle (x, y, width, height) whose corners are quarters of an oval arcWidth wide and
  // arcHeight high, outlined inside its bounds or filled.
  virtual void roundRectangle(bool fill, const Pen& pen, const std::array<double, 6>& numbers) = 0;
  // Text whose first line starts at x with its baseline at y; each line break (CR, LF or CR LF)
  // starts a line a line's height lower, and so, with a wrapWidth above 0, does each space at
  // which the line would grow wider than it (a word wider than it stays whole).
  virtual void text(const Pen& pen, const Font& font, const std::string& text, double x, double y,
                    double wrapWidth) = 0;
  virtual TextMeasures measure(const Font& font, const std::string& text) const = 0;
};

struct GraphicsData : HostData {
  Pen pen;
  Font font;
  std::unique_ptr<Painter> painter; // null: records only
};

} // namespace host
