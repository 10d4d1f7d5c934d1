// What cairo draws on for the host: the size limits of pictures and web graphics, the painter on
// a cairo surface, and the checked writing of PNG and SVG files.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>

#include "../bridge/plugin_types.h"
#include "painter.h"

namespace host {

// A side is 1 to 16384 pixels and a picture at most 2^26 pixels (256 MiB of pixels).
constexpr XojoInteger kMaxSide = 16384;
constexpr XojoInteger kMaxPixels = XojoInteger(1) << 26;

// True when `what` (e.g. "Picture") may have this size; otherwise raises
// InvalidArgumentException for a side below 1, OutOfMemoryException beyond the limits.
bool acceptedSize(const char* what, XojoInteger width, XojoInteger height);

// A painter on `surface` (which it keeps a reference to) of width x height pixels.
std::unique_ptr<Painter> cairoPainter(cairo_surface_t* surface, int width, int height);

// Draws the part (x, y, width, height) of the picture `image` into the rectangle `dest` of what
// `onto` (a painter from cairoPainter) paints, scaled to fit.
void drawPicture(Painter& onto, cairo_surface_t* image, const Pen& pen,
                 const std::array<double, 4>& dest, const std::array<double, 4>& source);

// Write the image surface as PNG, or an SVG document of width x height of what `drawing` paints
// with the painter it is given, to `path`; "" when every byte was written, otherwise what
// failed, e.g. "cannot write /dev/full: No space left on device".
std::string writePng(cairo_surface_t* image, const std::string& path);
std::string writeSvg(int width, int height, const std::function<void(Painter&)>& drawing,
                     const std::string& path);

} // namespace host
