// The language's colours: the functions and named colours of the Color module (Color.RGB,
// Color.HSV, Color.Black, ...). A Color is the host's 0xAARRGGBB, where alpha 0 is opaque.
#pragma once

#include <string>
#include <vector>

#include "runtime.h"

namespace script {

struct ColorFunction {
  const char* name;
  size_t minArgs, maxArgs;
  Operand (*call)(Runtime& rt, Position at, const std::vector<Operand>& args);
};

// Color.name: RGB(r, g, b [, a]), HSV(h, s, v [, a]) or a named colour (no arguments); null
// when the module has no such member.
const ColorFunction* colorFunctionNamed(const std::string& name);

// RGB(r, g, b [, a]): each part 0 to 255, a value outside taken as the nearest.
Operand rgbColor(Runtime& rt, Position at, const std::vector<Operand>& args);

} // namespace script
