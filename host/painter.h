// What a Graphics or WebGraphics object keeps: its pen, and the painter its drawing goes to. A
// recording graphics object has none; a Picture's Graphics paints its pixels with cairo
// (surfaces.h); a `New WebGraphics` keeps its drawing for the SVG documents it saves.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "host_data.h"

namespace host {

struct Pen {
  uint32_t color = 0; // Color, 0xAARRGGBB with alpha 0 opaque: black
  double size = 1;    // PenSize
  bool antiAliased = true;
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
};

struct GraphicsData : HostData {
  Pen pen;
  std::unique_ptr<Painter> painter; // null: records only
};

} // namespace host
