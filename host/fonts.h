// Text for the cairo painters: the fonts of fonts-dejavu-core (installed by .ci/install-deps),
// found through a fontconfig configuration of their own, so that text is drawn from the same
// font files with the same options on every machine, whatever fonts and settings it has.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "painter.h"

namespace host {

// Makes `font` the font of `cr`, at its size (12 points for the default), with the fixed
// options: no hinting, grey antialiasing (none when `antiAliased` is false). False when no
// font file could be loaded: then nothing is drawn or measured.
bool useFont(cairo_t* cr, const Font& font, bool antiAliased);

// The lines of a text, split at CR LF, CR and LF.
std::vector<std::string> linesOf(const std::string& text);

// The lines of a text drawn in the font of `cr`: split at its line breaks and, with a wrapWidth
// above 0, at the spaces where a line would grow wider than wrapWidth.
std::vector<std::string> wrappedLines(cairo_t* cr, const std::string& text, double wrapWidth);

// TextWidth, TextHeight and TextAscent of `text` in `font`.
TextMeasures measureText(const Font& font, const std::string& text);

} // namespace host
