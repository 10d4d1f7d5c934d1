/*
 * Builds the script's Color values as host colours packed 0xAARRGGBB: RGB packs three clamped
 * channels, HSV converts hue, saturation and value into them, and a named colour returns its
 * constant. kColorFunctions lists the Color module's members with their argument counts, and
 * colorFunctionNamed finds one there; an optional fourth argument becomes the alpha byte.
 */
#include "colors.h"

#include <algorithm>
#include <cmath>

#include "lexer.h"

namespace script {

namespace {

// Converts to Integer first, so an argument that does not convert fails there, then clamps: 300
// gives 255, -5 gives 0.
uint32_t channel(Runtime& rt, Position at, const Operand& o) {
  const XojoInteger v = rt.convert(at, o, TypeId::Integer).value.asInteger();
  return static_cast<uint32_t>(std::clamp<XojoInteger>(v, 0, 255));
}

// A part from 0 to 1 (beyond taken as the nearest; NaN as 0) as 0 to 255.
uint32_t fraction(double part) {
  // The negated test also sends NaN to 0; 0.5 scales to 127.5, which lround makes 128.
  if (!(part > 0)) return 0;
  return static_cast<uint32_t>(std::lround(std::min(part, 1.0) * 255));
}

Operand colorOf(uint32_t argb) {
  return Operand::of(host::Value::color(argb));
}

Operand alphaWith(Runtime& rt, Position at, const std::vector<Operand>& args, size_t index,
                  uint32_t rgb) {
  // Without an alpha argument the top byte stays 0, an opaque colour.
  const uint32_t alpha = args.size() > index ? channel(rt, at, args[index]) : 0;
  return colorOf(alpha << 24 | rgb);
}

// HSV(h, s, v [, a]): hue, saturation and value from 0 to 1, the hue going round (1 is red
// again), the others taken as the nearest within; alpha 0 to 255.
Operand hsvColor(Runtime& rt, Position at, const std::vector<Operand>& args) {
  auto real = [&](size_t i) { return rt.convert(at, args[i], TypeId::Double).value.asDouble(); };
  double hue = real(0);
  // Keeps only the fractional part, so 1.25 and -0.75 both give 0.25; an infinity or NaN gives 0,
  // red.
  hue = std::isfinite(hue) ? hue - std::floor(hue) : 0;
  const double saturation = std::clamp(std::isnan(real(1)) ? 0 : real(1), 0.0, 1.0);
  const double value = std::clamp(std::isnan(real(2)) ? 0 : real(2), 0.0, 1.0);
  const double sector = hue * 6;
  // The % 6 turns a sector of exactly 6, which a hue rounded up to 1 can give, back into sector 0.
  const int whole = static_cast<int>(sector) % 6;
  const double within = sector - std::floor(sector);
  const double low = value * (1 - saturation);
  const double falling = value * (1 - within * saturation);
  const double rising = value * (1 - (1 - within) * saturation);
  // One row per sixth of the hue circle, as red, green, blue: HSV(0.5, 1, 1) has sector 3 and
  // within 0, so low 0 and falling 1, and row {low, falling, value} gives 0x00FFFF.
  const double rgb[6][3] = {{value, rising, low},  {falling, value, low}, {low, value, rising},
                            {low, falling, value}, {rising, low, value},  {value, low, falling}};
  const double* c = rgb[whole];
  return alphaWith(rt, at, args, 3, fraction(c[0]) << 16 | fraction(c[1]) << 8 | fraction(c[2]));
}

template <uint32_t Argb> Operand named(Runtime&, Position, const std::vector<Operand>&) {
  return colorOf(Argb);
}

constexpr ColorFunction kColorFunctions[] = {
    {"RGB", 3, 4, rgbColor},
    {"HSV", 3, 4, hsvColor},
    {"Black", 0, 0, named<0x000000>},
    {"White", 0, 0, named<0xFFFFFF>},
    {"Red", 0, 0, named<0xFF0000>},
    {"Green", 0, 0, named<0x00FF00>},
    {"Blue", 0, 0, named<0x0000FF>},
    {"Cyan", 0, 0, named<0x00FFFF>},
    {"Magenta", 0, 0, named<0xFF00FF>},
    {"Yellow", 0, 0, named<0xFFFF00>},
    {"Gray", 0, 0, named<0x808080>},
    {"Clear", 0, 0, named<0xFFFFFFFF>}, // white, wholly transparent
};

} // namespace

Operand rgbColor(Runtime& rt, Position at, const std::vector<Operand>& args) {
  return alphaWith(rt, at, args, 3,
                   channel(rt, at, args[0]) << 16 | channel(rt, at, args[1]) << 8 |
                       channel(rt, at, args[2]));
}

const ColorFunction* colorFunctionNamed(const std::string& name) {
  for (const ColorFunction& f : kColorFunctions)
    if (sameName(f.name, name)) return &f;
  return nullptr;
}

} // namespace script
