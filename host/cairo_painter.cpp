// Drawing with cairo, pixel for pixel as Xojo draws: with AntiAliased off, FillRectangle(x, y,
// w, h) covers the pixels x to x + w - 1 and y to y + h - 1; a pen hangs right of and below the
// coordinates it is given, so a 1-pixel line covers the pixels it names, ends included;
// DrawRectangle, DrawRoundRectangle and DrawOval draw their border inside the bounds. Polygons
// fill by the even-odd rule, like the plug-in's own raster fill. Transparency fades every
// colour drawn, and every picture, by its percentage.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "fonts.h"
#include "surfaces.h"

namespace host {

namespace {

using Point = std::array<double, 2>;
using Ring = std::vector<Point>; // a closed outline

// cairo keeps device coordinates in 24.8 fixed point, which wraps beyond 2^23: shapes that
// could reach beyond are cut to a box around the surface before they reach cairo. The box
// reaches further than any pen beyond the surface, so what the cut changes never shows.
constexpr double kCairoReach = 1 << 22;

struct Box {
  double left, top, right, bottom;
  bool holds(const Point& p) const {
    return p[0] >= left && p[0] <= right && p[1] >= top && p[1] <= bottom;
  }
};

// The segment a-b within the box (Liang-Barsky); false when none of it is.
bool clipSegment(Point& a, Point& b, const Box& box) {
  const double dx = b[0] - a[0], dy = b[1] - a[1];
  const double toward[4] = {-dx, dx, -dy, dy};
  const double room[4] = {a[0] - box.left, box.right - a[0], a[1] - box.top, box.bottom - a[1]};
  double enter = 0, leave = 1;
  for (int side = 0; side < 4; ++side) {
    if (toward[side] == 0) {
      if (room[side] < 0) return false;
      continue;
    }
    const double t = room[side] / toward[side];
    if (toward[side] < 0)
      enter = std::max(enter, t);
    else
      leave = std::min(leave, t);
    if (enter > leave) return false;
  }
  const Point start = a;
  a = {start[0] + enter * dx, start[1] + enter * dy};
  b = {start[0] + leave * dx, start[1] + leave * dy};
  return true;
}

// The part of a closed outline within the box (Sutherland-Hodgman, one side after another).
Ring clipRing(Ring ring, const Box& box) {
  struct Side {
    int axis;
    double limit;
    bool keepBelow;
  };
  const Side sides[] = {
      {0, box.left, false}, {0, box.right, true}, {1, box.top, false}, {1, box.bottom, true}};
  for (const Side& side : sides) {
    const int other = 1 - side.axis;
    auto inside = [&](const Point& p) {
      return side.keepBelow ? p[side.axis] <= side.limit : p[side.axis] >= side.limit;
    };
    auto crossing = [&](const Point& from, const Point& to) {
      const double t = (side.limit - from[side.axis]) / (to[side.axis] - from[side.axis]);
      Point c;
      c[side.axis] = side.limit;
      c[other] = from[other] + t * (to[other] - from[other]);
      return c;
    };
    Ring kept;
    for (size_t i = 0; i < ring.size(); ++i) {
      const Point& previous = ring[(i + ring.size() - 1) % ring.size()];
      const Point& current = ring[i];
      if (inside(current)) {
        if (!inside(previous)) kept.push_back(crossing(previous, current));
        kept.push_back(current);
      } else if (inside(previous)) {
        kept.push_back(crossing(previous, current));
      }
    }
    ring = std::move(kept);
  }
  return ring;
}

Ring rectangle(double x, double y, double w, double h) {
  return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

// How many corners a whole ellipse of this radius takes for them to stray less than a tenth of
// a pixel from it, from 64 up to 65536.
int cornersFor(double radius) {
  const double wanted = std::ceil(std::numbers::pi * std::sqrt(5 * radius));
  return static_cast<int>(std::clamp(wanted, 64.0, 65536.0));
}

// An ellipse too large for cairo's coordinates as a polygon, within a tenth of a pixel.
Ring flattenedEllipse(double cx, double cy, double rx, double ry) {
  const int corners = cornersFor(std::max(rx, ry));
  Ring ring;
  for (int k = 0; k < corners; ++k) {
    const double a = 2 * std::numbers::pi * k / corners;
    ring.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return ring;
}

// The rectangle (x, y, w, h) with its corners rounded by quarters of an ellipse of radii rx, ry
// (at most half the sides), as a polygon within a tenth of a pixel.
Ring roundedRectangle(double x, double y, double w, double h, double rx, double ry) {
  rx = std::clamp(rx, 0.0, w / 2);
  ry = std::clamp(ry, 0.0, h / 2);
  if (rx == 0 || ry == 0) return rectangle(x, y, w, h);
  const int quarter = cornersFor(std::max(rx, ry)) / 4;
  // The corners' centres, clockwise from the top right, each with the angle its quarter starts.
  const double centres[4][3] = {{x + w - rx, y + ry, -std::numbers::pi / 2},
                                {x + w - rx, y + h - ry, 0},
                                {x + rx, y + h - ry, std::numbers::pi / 2},
                                {x + rx, y + ry, std::numbers::pi}};
  Ring ring;
  for (const auto& [cx, cy, start] : centres)
    for (int k = 0; k <= quarter; ++k) {
      const double a = start + std::numbers::pi / 2 * k / quarter;
      ring.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
  return ring;
}

bool allFinite(std::initializer_list<double> values) {
  return std::ranges::all_of(values, [](double v) { return std::isfinite(v); });
}

// One axis of a picture drawn scaled: where it lands (at, length) and the part of the picture
// drawn there (sourceAt, sourceLength).
struct Span {
  double at, length, sourceAt, sourceLength;

  // Cuts the part to the picture's pixels (0 to `sourceEnd`) and where it lands to `low` to
  // `high` (the surface), each with the other, so that cairo gets only coordinates it holds.
  // Enlargements beyond 2^14, where a surface (at most 16384 pixels a side) shows at most a
  // pixel of the picture, are taken as 2^14 at the same place: cairo samples the picture in
  // 16.16 fixed point, whose steps are too coarse for more. False when nothing is left to draw.
  bool fit(double low, double high, double sourceEnd) {
    constexpr double kLargestScale = 1 << 14;
    if (!allFinite({at, length, sourceAt, sourceLength}) || !(length > 0 && sourceLength > 0))
      return false;
    const double scale = length / sourceLength;
    if (!std::isfinite(scale)) return false;
    const double from = std::max(sourceAt, 0.0), to = std::min(sourceAt + sourceLength, sourceEnd);
    if (!(from < to)) return false;
    const double landsFrom = at + (from - sourceAt) * scale, landsTo = at + (to - sourceAt) * scale;
    const double shownFrom = std::max(landsFrom, low), shownTo = std::min(landsTo, high);
    if (!(shownFrom < shownTo)) return false;
    at = shownFrom;
    length = shownTo - shownFrom;
    sourceAt = from + (shownFrom - landsFrom) / scale;
    sourceLength = std::max(length / scale, length / kLargestScale);
    sourceAt = std::min(sourceAt, sourceEnd - sourceLength);
    return sourceLength > 0 && length / sourceLength > 0;
  }
};

class CairoPainter final : public Painter {
public:
  CairoPainter(cairo_surface_t* surface, int width, int height)
      : cr_(cairo_create(surface)), width_(width), height_(height) {
    // Curves flattened within a hundredth of a pixel: an oval covers the pixels whose centres it
    // holds, down to those a tenth of a pixel from its edge.
    cairo_set_tolerance(cr_, 0.01);
  }
  ~CairoPainter() override { cairo_destroy(cr_); }
  CairoPainter(const CairoPainter&) = delete;
  CairoPainter& operator=(const CairoPainter&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }

  void draw(Shape shape, const Pen& pen, const std::array<double, 4>& n) override {
    if (!allFinite({n[0], n[1], n[2], n[3]})) return;
    const auto [x, y, w, h] = n;
    const double p = penWidth(pen);
    switch (shape) {
    case Shape::Line:
      return line(pen, p, {x, y}, {w, h});
    case Shape::FillRectangle:
      if (w > 0 && h > 0) fill(pen, {rectangle(x, y, w, h)}, CAIRO_OPERATOR_OVER);
      return;
    case Shape::ClearRectangle:
      if (w > 0 && h > 0) fill(pen, {rectangle(x, y, w, h)}, CAIRO_OPERATOR_CLEAR);
      return;
    case Shape::FrameRectangle:
      if (w <= 0 || h <= 0 || p <= 0) return;
      if (w <= 2 * p || h <= 2 * p) return fill(pen, {rectangle(x, y, w, h)}, CAIRO_OPERATOR_OVER);
      return fill(pen, {rectangle(x, y, w, h), rectangle(x + p, y + p, w - 2 * p, h - 2 * p)},
                  CAIRO_OPERATOR_OVER);
    case Shape::FillOval:
      if (w > 0 && h > 0) ovals(pen, {{x, y, w, h}});
      return;
    case Shape::FrameOval:
      if (w <= 0 || h <= 0 || p <= 0) return;
      if (w <= 2 * p || h <= 2 * p) return ovals(pen, {{x, y, w, h}});
      return ovals(pen, {{x, y, w, h}, {x + p, y + p, w - 2 * p, h - 2 * p}});
    }
  }

  void roundRectangle(bool filled, const Pen& pen, const std::array<double, 6>& n) override {
    if (!std::ranges::all_of(n, [](double v) { return std::isfinite(v); })) return;
    const auto [x, y, w, h, arcWidth, arcHeight] = n;
    if (w <= 0 || h <= 0) return;
    const double rx = arcWidth / 2, ry = arcHeight / 2;
    if (filled) return fill(pen, {roundedRectangle(x, y, w, h, rx, ry)}, CAIRO_OPERATOR_OVER);
    const double p = penWidth(pen);
    if (p <= 0) return;
    if (w <= 2 * p || h <= 2 * p)
      return fill(pen, {roundedRectangle(x, y, w, h, rx, ry)}, CAIRO_OPERATOR_OVER);
    // The border is the pen's width everywhere: the inner corners are the outer ones less it.
    fill(pen,
         {roundedRectangle(x, y, w, h, rx, ry),
          roundedRectangle(x + p, y + p, w - 2 * p, h - 2 * p, rx - p, ry - p)},
         CAIRO_OPERATOR_OVER);
  }

  void text(const Pen& pen, const Font& font, const std::string& text, double x, double y,
            double wrapWidth) override {
    if (!allFinite({x, y}) || !exactBox().holds({x, y})) return;
    cairo_save(cr_);
    if (useFont(cr_, font, pen.antiAliased)) {
      start(pen, CAIRO_OPERATOR_OVER);
      cairo_font_extents_t extents;
      cairo_font_extents(cr_, &extents);
      double baseline = y;
      for (const std::string& line : wrappedLines(cr_, text, wrapWidth)) {
        if (!exactBox().holds({x, baseline})) break;
        cairo_move_to(cr_, x, baseline);
        cairo_show_text(cr_, line.c_str());
        baseline += extents.height;
      }
    }
    cairo_restore(cr_);
  }

  TextMeasures measure(const Font& font, const std::string& text) const override {
    return measureText(font, text);
  }

  // The picture's part (sx, sy, sw, sh) into the rectangle (x, y, w, h), scaled to fit.
  void picture(cairo_surface_t* image, const Pen& pen, const std::array<double, 4>& dest,
               const std::array<double, 4>& source) {
    Span across{dest[0], dest[2], source[0], source[2]};
    Span down{dest[1], dest[3], source[1], source[3]};
    if (!across.fit(-2, width_ + 2, cairo_image_surface_get_width(image)) ||
        !down.fit(-2, height_ + 2, cairo_image_surface_get_height(image)))
      return;
    // Drawing a picture into itself draws it as it was before.
    cairo_surface_t* drawn =
        image == cairo_get_target(cr_) ? copyOf(image) : cairo_surface_reference(image);
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, across.at, down.at, across.length, down.length);
    cairo_clip(cr_);
    cairo_translate(cr_, across.at, down.at);
    cairo_scale(cr_, across.length / across.sourceLength, down.length / down.sourceLength);
    cairo_set_source_surface(cr_, drawn, -across.sourceAt, -down.sourceAt);
    cairo_pattern_set_filter(cairo_get_source(cr_),
                             pen.antiAliased ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    cairo_paint_with_alpha(cr_, opacity(pen));
    cairo_restore(cr_);
    cairo_surface_destroy(drawn);
  }

  void polygon(bool filled, const Pen& pen, const std::vector<double>& corners) override {
    Ring ring;
    for (size_t i = 0; i + 1 < corners.size(); i += 2) ring.push_back({corners[i], corners[i + 1]});
    for (const Point& c : ring)
      if (!allFinite({c[0], c[1]})) return;
    if (ring.empty()) return;
    if (filled) return fill(pen, {ring}, CAIRO_OPERATOR_OVER);
    const double p = penWidth(pen);
    if (p <= 0) return;
    for (Point& c : ring) c = {c[0] + p / 2, c[1] + p / 2};
    ring = clipRing(std::move(ring), box(p));
    if (ring.empty()) return;
    start(pen, CAIRO_OPERATOR_OVER);
    trace(ring);
    cairo_set_line_width(cr_, p);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr_);
  }

private:
  // Pens wider than the surface and its surroundings cover no more than such a pen does.
  double penWidth(const Pen& pen) const {
    const double widest = static_cast<double>(width_) + height_ + 2;
    return pen.size > 0 ? std::min(pen.size, widest) : 0; // NaN and below 0: nothing
  }

  Box box(double pen) const {
    const double margin = pen + 2;
    return {-margin, -margin, width_ + margin, height_ + margin};
  }

  static Box exactBox() { return {-kCairoReach, -kCairoReach, kCairoReach, kCairoReach}; }

  // What is left of a colour's alpha once Transparency (0 to 100; NaN as 0) has faded it.
  static double opacity(const Pen& pen) {
    const double transparency = std::isnan(pen.transparency) ? 0 : pen.transparency;
    return 1 - std::clamp(transparency, 0.0, 100.0) / 100;
  }

  static cairo_surface_t* copyOf(cairo_surface_t* image) {
    cairo_surface_t* copy =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(image),
                                   cairo_image_surface_get_height(image));
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
  }

  void start(const Pen& pen, cairo_operator_t op) {
    const uint32_t c = pen.color;
    cairo_set_source_rgba(cr_, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                          (c & 0xFF) / 255.0, (255 - (c >> 24)) / 255.0 * opacity(pen));
    cairo_set_antialias(cr_, pen.antiAliased ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_operator(cr_, op);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_new_path(cr_);
  }

  void trace(const Ring& ring) {
    cairo_move_to(cr_, ring[0][0], ring[0][1]);
    for (size_t i = 1; i < ring.size(); ++i) cairo_line_to(cr_, ring[i][0], ring[i][1]);
    cairo_close_path(cr_);
  }

  // The rings filled together by the even-odd rule: a second ring inside the first leaves a hole.
  void fill(const Pen& pen, const std::vector<Ring>& rings, cairo_operator_t op) {
    start(pen, op);
    for (const Ring& r : rings) {
      Ring inside = clipRing(r, box(0));
      if (!inside.empty()) trace(inside);
    }
    cairo_fill(cr_);
  }

  // Ellipses in their bounding rectangles (x, y, w, h), filled together by the even-odd rule.
  void ovals(const Pen& pen, const std::vector<std::array<double, 4>>& bounds) {
    start(pen, CAIRO_OPERATOR_OVER);
    const Box exact = exactBox();
    for (const auto& [x, y, w, h] : bounds) {
      if (exact.holds({x, y}) && exact.holds({x + w, y + h})) {
        cairo_save(cr_);
        cairo_translate(cr_, x + w / 2, y + h / 2);
        cairo_scale(cr_, w / 2, h / 2);
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_close_path(cr_);
        cairo_restore(cr_);
      } else {
        Ring inside = clipRing(flattenedEllipse(x + w / 2, y + h / 2, w / 2, h / 2), box(0));
        if (!inside.empty()) trace(inside);
      }
    }
    cairo_fill(cr_);
  }

  // A square-ended stroke from the pixel at `a` to the pixel at `b`, both covered.
  void line(const Pen& pen, double p, Point a, Point b) {
    if (p <= 0) return;
    // cairo puts no cap on a line of no length: a point is the pen's square.
    if (a == b) return fill(pen, {rectangle(a[0], a[1], p, p)}, CAIRO_OPERATOR_OVER);
    a = {a[0] + p / 2, a[1] + p / 2};
    b = {b[0] + p / 2, b[1] + p / 2};
    if (!clipSegment(a, b, box(p)) || !allFinite({a[0], a[1], b[0], b[1]})) return;
    start(pen, CAIRO_OPERATOR_OVER);
    cairo_move_to(cr_, a[0], a[1]);
    cairo_line_to(cr_, b[0], b[1]);
    cairo_set_line_width(cr_, p);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
    cairo_stroke(cr_);
  }

  cairo_t* cr_;
  int width_, height_;
};

} // namespace

std::unique_ptr<Painter> cairoPainter(cairo_surface_t* surface, int width, int height) {
  return std::make_unique<CairoPainter>(surface, width, height);
}

void drawPicture(Painter& onto, cairo_surface_t* image, const Pen& pen,
                 const std::array<double, 4>& dest, const std::array<double, 4>& source) {
  if (auto* cairo = dynamic_cast<CairoPainter*>(&onto)) cairo->picture(image, pen, dest, source);
}

} // namespace host
