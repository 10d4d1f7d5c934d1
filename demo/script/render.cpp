/*
 * Draws PolygonF objects onto an RGBA picture and saves it as a PNG. renderPolygons checks the
 * size and starts from opaque white. For each polygon, the polygon's own fill routine marks a
 * 32-bit-per-pixel mask. Palette colour i mod 8 is then blended over each marked pixel at 192/255
 * opacity, so later polygons tint over earlier ones. writePng streams the rows through libpng and
 * reports open, encoding and flush failures as std::runtime_error.
 */
#include "render.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "limits.h"
#include "lines/polygon_data.h"

namespace script {

namespace {

struct Colour {
  uint8_t r, g, b;
};
constexpr Colour kPalette[] = {{0x4E, 0x79, 0xA7}, {0xF2, 0x8E, 0x2B}, {0xE1, 0x57, 0x59},
                               {0x76, 0xB7, 0xB2}, {0x59, 0xA1, 0x4F}, {0xED, 0xC9, 0x48},
                               {0xB0, 0x7A, 0xA1}, {0xFF, 0x9D, 0xA7}};
// This is the palette colour's weight in each blend; the remaining 63 goes to the pixel
// underneath.
constexpr unsigned kOpacity = 192; // of 255

// The data block of a PolygonF, which carries the address of its raster fill.
const lines::PolygonFData& polygonData(host::Host& host, const host::Value& polygon) {
  if (!polygon.isObject() || polygon.typeName() != "PolygonF")
    throw std::runtime_error("only a PolygonF can be rendered, not " + polygon.describe());
  // The type-name check above is what makes it valid to read the host's class data as a
  // PolygonFData block.
  const auto& data = *static_cast<const lines::PolygonFData*>(host.classData(polygon));
  if (!data.fillToBuffer) throw std::runtime_error("the PolygonF has no raster fill routine");
  return data;
}

} // namespace

void checkPictureSize(int width, int height) {
  if (width < 1 || height < 1 || width > script::kMaxRenderSide || height > script::kMaxRenderSide)
    throw std::runtime_error("a picture is 1 to " + std::to_string(script::kMaxRenderSide) +
                             " pixels wide and high, not " + std::to_string(width) + " x " +
                             std::to_string(height));
}

Picture renderPolygons(host::Host& host, const std::vector<host::Value>& polygons, int width,
                       int height) {
  checkPictureSize(width, height);
  // The size is computed in size_t rather than int. Four bytes per pixel, all set to 255, gives
  // opaque white.
  Picture picture{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 255)};
  std::vector<uint32_t> mask(size_t(width) * size_t(height));
  for (size_t i = 0; i < polygons.size(); ++i) {
    const lines::PolygonFData& data = polygonData(host, polygons[i]);
    // The mask is cleared for each polygon so that pixels covered by an earlier polygon are not
    // blended again.
    std::fill(mask.begin(), mask.end(), 0u);
    // The mask is passed as bytes with a row stride of width*4, one 32-bit cell per pixel. Only
    // cells left nonzero are painted.
    data.fillToBuffer(&data, reinterpret_cast<uint8_t*>(mask.data()), width, height, width * 4, 1);
    const Colour c = kPalette[i % std::size(kPalette)];
    for (size_t p = 0; p < mask.size(); ++p) {
      if (!mask[p]) continue;
      uint8_t* px = &picture.rgba[p * 4];
      const uint8_t channel[3] = {c.r, c.g, c.b};
      for (int k = 0; k < 3; ++k)
        px[k] = static_cast<uint8_t>((channel[k] * kOpacity + px[k] * (255 - kOpacity)) / 255);
    }
  }
  return picture;
}

void writePng(const std::string& path, const Picture& picture) {
  // The unique_ptr closes the file on every throw that happens before the explicit close at the
  // end.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng cannot start a picture");
  }
  // libpng reports errors by jumping back here. The write structs are freed before throwing, and
  // the file is still closed by its owner.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng failed to write " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y)
    png_write_row(png, &picture.rgba[size_t(y) * size_t(picture.width) * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The stream buffers what libpng wrote: a full disk shows only when it is flushed and closed.
  const bool written = std::fflush(file.get()) == 0 && !std::ferror(file.get());
  // errno from the flush is saved before fclose can change it. The message uses that saved error
  // when the flush failed, and the close's errno otherwise.
  const int error = errno;
  if (std::fclose(file.release()) != 0 || !written)
    throw std::runtime_error("cannot write " + path + ": " +
                             std::strerror(written ? errno : error));
}

} // namespace script
