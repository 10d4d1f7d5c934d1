// Pictures read back pixel by pixel through their RGBSurface, as Xojo code reads them, and shown
// as text: '.' a fully transparent pixel, '#' an opaque one, '+' one in between; SVG files read
// with expat.
#pragma once

#include <expat.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

struct SvgElement {
  std::string name;
  std::map<std::string, std::string> attributes;
};

// The elements of an SVG file in document order; empty, with a failure, when the file is no
// well-formed XML.
inline std::vector<SvgElement> svgElements(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<SvgElement> elements;
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetUserData(parser, &elements);
  XML_SetStartElementHandler(parser, [](void* data, const XML_Char* name, const XML_Char** attrs) {
    SvgElement e{name, {}};
    for (int i = 0; attrs[i]; i += 2) e.attributes[attrs[i]] = attrs[i + 1];
    static_cast<std::vector<SvgElement>*>(data)->push_back(std::move(e));
  });
  const std::string document = text.str();
  const bool wellFormed =
      XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) == XML_STATUS_OK;
  if (!wellFormed) {
    ADD_FAILURE() << path << " is no well-formed XML: " << XML_ErrorString(XML_GetErrorCode(parser))
                  << " at line " << XML_GetCurrentLineNumber(parser) << "\n"
                  << document;
    elements.clear();
  }
  XML_ParserFree(parser);
  return elements;
}

// The path elements of an SVG file, each as its style and its outline: "fill:rgb(100%,0%,0%)
// M 1 2 L 11 2 L 11 7 L 1 7 Z" (the style's fill or stroke colour only).
inline std::vector<std::string> svgPaths(const std::string& path) {
  std::vector<std::string> paths;
  for (const SvgElement& e : svgElements(path)) {
    if (e.name != "path") continue;
    const std::string style = e.attributes.count("style") ? e.attributes.at("style") : "";
    std::string paint;
    for (const char* key : {"fill:rgb", "stroke:rgb"}) {
      const size_t at = style.find(key);
      if (at != std::string::npos) paint = style.substr(at, style.find(';', at) - at);
    }
    std::string outline = e.attributes.count("d") ? e.attributes.at("d") : "";
    while (!outline.empty() && outline.back() == ' ') outline.pop_back();
    paths.push_back(paint + " " + outline);
  }
  return paths;
}

} // namespace host_tests
