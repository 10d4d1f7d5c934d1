// The size limits of what the host draws on, and PNG and SVG files written with every write
// checked: a full disk or an unwritable path is reported, never taken for success.
#include "surfaces.h"

#include <cairo-svg.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "state.h"

namespace host {

namespace {

struct Sink {
  FILE* file;
  int error = 0; // errno of the first write that failed
};

cairo_status_t writeChunk(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<Sink*>(closure);
  if (sink->error) return CAIRO_STATUS_WRITE_ERROR;
  if (std::fwrite(data, 1, length, sink->file) == length) return CAIRO_STATUS_SUCCESS;
  sink->error = errno ? errno : EIO;
  return CAIRO_STATUS_WRITE_ERROR;
}

// Opens `path`, lets `produce` write through the sink, closes it; "" when all went well.
template <class Produce> std::string writeFile(const std::string& path, Produce produce) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return "cannot open " + path + ": " + std::strerror(errno);
  Sink sink{file};
  const cairo_status_t status = produce(sink);
  // Buffered bytes reach the file only now: a full disk shows here.
  if (std::fclose(file) != 0 && !sink.error) sink.error = errno ? errno : EIO;
  if (sink.error) return "cannot write " + path + ": " + std::strerror(sink.error);
  if (status != CAIRO_STATUS_SUCCESS)
    return "cannot write " + path + ": " + cairo_status_to_string(status);
  return "";
}

} // namespace

bool acceptedSize(const char* what, XojoInteger width, XojoInteger height) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width < 1 || height < 1) {
    raiseHostException("InvalidArgumentException",
                       std::string(what) + " of " + size + ": width and height must be at least 1");
    return false;
  }
  if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
    raiseHostException("OutOfMemoryException",
                       std::string(what) + " of " + size + ": at most " + std::to_string(kMaxSide) +
                           " pixels a side and " + std::to_string(kMaxPixels) + " pixels in all");
    return false;
  }
  return true;
}

std::string writePng(cairo_surface_t* image, const std::string& path) {
  return writeFile(path, [&](Sink& sink) {
    return cairo_surface_write_to_png_stream(image, writeChunk, &sink);
  });
}

std::string writeSvg(int width, int height, const std::function<void(Painter&)>& drawing,
                     const std::string& path) {
  return writeFile(path, [&](Sink& sink) {
    cairo_surface_t* svg = cairo_svg_surface_create_for_stream(writeChunk, &sink, width, height);
    drawing(*cairoPainter(svg, width, height));
    cairo_surface_finish(svg); // writes the document
    const cairo_status_t status = cairo_surface_status(svg);
    cairo_surface_destroy(svg);
    return status;
  });
}

} // namespace host
