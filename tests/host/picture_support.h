// Pictures read back pixel by pixel through their RGBSurface, as Xojo code reads them, and shown
// as text: '.' a fully transparent pixel, '#' an opaque one, '+' one in between.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/host.h"

namespace host_tests {

inline uint32_t pixel(host::Host& h, const host::Value& picture, int x, int y) {
  return h.call(h.get(picture, "RGBSurface"), "Pixel", {x, y}).asColor();
}

inline std::string art(host::Host& h, const host::Value& picture) {
  const host::Value surface = h.get(picture, "RGBSurface");
  const XojoInteger width = h.get(picture, "Width").asInteger();
  const XojoInteger height = h.get(picture, "Height").asInteger();
  std::string text;
  for (XojoInteger y = 0; y < height; ++y) {
    for (XojoInteger x = 0; x < width; ++x) {
      const uint32_t alpha = h.call(surface, "Pixel", {x, y}).asColor() >> 24;
      text += alpha == 255 ? '.' : alpha == 0 ? '#' : '+';
    }
    text += '\n';
  }
  return text;
}

// Rows given one string each, for readable expectations.
inline std::string rows(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text.append(line).append("\n");
  return text;
}

} // namespace host_tests
