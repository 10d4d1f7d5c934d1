// A PNG file read back with libpng, for the tests of what the host, the runner and the
// documentation's scripts write. Header only: the programs that read PNG files link libpng.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct PngPixels {
  unsigned width = 0, height = 0;
  std::vector<uint8_t> rgba; // rows top down, four bytes a pixel: red, green, blue, alpha
  std::string error;         // why the file could not be read; then nothing else is set

  const uint8_t* at(unsigned x, unsigned y) const { return &rgba[(size_t{y} * width + x) * 4]; }
};

inline PngPixels readPng(const std::string& path) {
  PngPixels p;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str())) {
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
      p.width = image.width, p.height = image.height, p.rgba = std::move(rgba);
      return p;
    }
  }
  p.error = path + ": " + image.message;
  png_image_free(&image);
  return p;
}

} // namespace testing_support
