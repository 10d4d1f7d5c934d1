#include "fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "names.h"

namespace host {

namespace {

// The files of fonts-dejavu-core: the families DejaVu Sans (the default), DejaVu Serif and
// DejaVu Sans Mono, each regular and bold. Italic slants the upright face by kItalicSlant
// (horizontal shift per unit of height, as oblique faces lean: about 11 degrees).
constexpr const char* kFontFiles[] = {"DejaVuSans.ttf",     "DejaVuSans-Bold.ttf",
                                      "DejaVuSerif.ttf",    "DejaVuSerif-Bold.ttf",
                                      "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"};
constexpr char kDefaultFamily[] = "DejaVu Sans";
constexpr double kDefaultSize = 12;
constexpr double kItalicSlant = 0.2;
// Points: cairo renders a glyph whole, and a glyph this size already takes 16 MiB.
constexpr double kLargestSize = 4096;

// A configuration that knows these files alone: no system fonts, no user settings.
FcConfig* ownConfiguration() {
  FcConfig* config = FcConfigCreate();
  for (const char* file : kFontFiles) {
    const std::string path = std::string(TESSALINE_FONT_DIR) + "/" + file;
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()));
  }
  return config;
}

// The face for a family and weight; null when no file loads. Faces are kept for the
// life of the process: there are few of them, and every host shares them.
cairo_font_face_t* faceFor(const std::string& family, bool bold) {
  static std::mutex mutex;
  static FcConfig* config = ownConfiguration();
  static std::map<std::pair<std::string, bool>, cairo_font_face_t*> faces;
  std::lock_guard lock(mutex);
  auto key = std::make_pair(family, bold);
  if (auto it = faces.find(key); it != faces.end()) return it->second;

  FcPattern* wanted = FcPatternCreate();
  FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(wanted, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(config, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result;
  FcPattern* found = FcFontMatch(config, wanted, &result);
  FcPatternDestroy(wanted);
  cairo_font_face_t* face = nullptr;
  FcChar8* file = nullptr;
  if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
    face = cairo_ft_font_face_create_for_pattern(found);
  if (found) FcPatternDestroy(found);
  faces.emplace(std::move(key), face);
  return face;
}

// Whether cairo's reading of UTF-8 takes this character of `length` bytes: in its shortest
// form, within Unicode, and neither a surrogate nor a noncharacter.
bool cairoTakes(FcChar32 c, int length) {
  const int shortest = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  return length == shortest && c < 0x110000 && (c & 0xFFFFF800) != 0xD800 &&
         (c < 0xFDD0 || c > 0xFDEF) && (c & 0xFFFE) != 0xFFFE;
}

} // namespace

bool useFont(cairo_t* cr, const Font& font, bool antiAliased) {
  const bool systemFont = font.name.empty() || sameName(font.name, "System");
  cairo_font_face_t* face = faceFor(systemFont ? kDefaultFamily : font.name, font.bold);
  if (!face) return false;
  cairo_set_font_face(cr, face);
  // A size cairo cannot invert would stop the context from drawing anything more.
  const double size = font.size > 0 ? std::min(font.size, kLargestSize) : kDefaultSize;
  // Glyph space points down: a point above the baseline (y < 0) leans right when slanted.
  cairo_matrix_t scale;
  cairo_matrix_init(&scale, size, 0, font.italic ? -kItalicSlant * size : 0, size, 0, 0);
  cairo_set_font_matrix(cr, &scale);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options,
                                   antiAliased ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  return true;
}

std::vector<std::string> linesOf(const std::string& text) {
  // cairo takes valid UTF-8 alone, and an invalid string would stop the context from drawing
  // anything more: each byte that starts no character is drawn as U+FFFD instead.
  constexpr char kReplacement[] = "\xEF\xBF\xBD";
  std::vector<std::string> lines(1);
  const auto* bytes = reinterpret_cast<const FcChar8*>(text.data());
  for (size_t i = 0; i < text.size();) {
    FcChar32 character = 0;
    const int length =
        FcUtf8ToUcs4(bytes + i, &character, static_cast<int>(std::min<size_t>(text.size() - i, 6)));
    if (length <= 0 || !cairoTakes(character, length)) {
      lines.back() += kReplacement;
      ++i;
    } else if (character == '\r' || character == '\n') {
      if (character == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
      ++i;
    } else if (character == 0) {
      ++i; // cairo reads a line up to its first NUL
    } else {
      lines.back().append(text, i, static_cast<size_t>(length));
      i += static_cast<size_t>(length);
    }
  }
  return lines;
}

TextMeasures measureText(const Font& font, const std::string& text) {
  // Measures do not depend on the surface: a pixel of one is enough.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  TextMeasures m;
  if (useFont(cr, font, true)) {
    cairo_font_extents_t font_extents;
    cairo_font_extents(cr, &font_extents);
    m.height = font_extents.height;
    m.ascent = font_extents.ascent;
    for (const std::string& line : linesOf(text)) {
      cairo_text_extents_t extents;
      cairo_text_extents(cr, line.c_str(), &extents);
      m.width = std::max(m.width, extents.x_advance);
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return m;
}

} // namespace host
