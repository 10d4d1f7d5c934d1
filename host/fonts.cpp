#include "fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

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

// The fonts text is drawn with, for the life of the process, shared by every host: a fontconfig
// configuration that knows the files above alone (no system fonts, no user settings), which
// picks the file for a family and weight, and a cairo face for each file, opened with FreeType.
// fontconfig keeps the parts of its patterns by offsets that leak checkers cannot follow, so
// the configuration is given back at exit, and cairo gets no pattern of it.
class FontLibrary {
public:
  FontLibrary() : config_(FcConfigCreate()) {
    for (const char* file : kFontFiles) {
      const std::string path = std::string(TESSALINE_FONT_DIR) + "/" + file;
      FcConfigAppFontAddFile(config_, reinterpret_cast<const FcChar8*>(path.c_str()));
    }
    if (FT_Init_FreeType(&freetype_) != 0) freetype_ = nullptr;
  }
  // The faces stay: cairo may hold them in its caches until the process ends.
  ~FontLibrary() { FcConfigDestroy(config_); }
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face for a family and weight, a family the host lacks taken as the default; null when
  // no file loads. One face a file, whatever names scripts try.
  cairo_font_face_t* face(const std::string& family, bool bold) {
    std::lock_guard lock(mutex_);
    const std::string file = fileFor(family, bold);
    if (file.empty() || !freetype_) return nullptr;
    auto [it, added] = faces_.try_emplace(file, nullptr);
    if (added) it->second = opened(file);
    return it->second;
  }

private:
  std::string fileFor(const std::string& family, bool bold) {
    FcPattern* wanted = FcPatternCreate();
    for (const std::string& name : {family, std::string(kDefaultFamily)})
      FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(wanted, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(config_, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result;
    FcPattern* found = FcFontMatch(config_, wanted, &result);
    FcPatternDestroy(wanted);
    FcChar8* file = nullptr;
    std::string path;
    if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
      path = reinterpret_cast<const char*>(file);
    if (found) FcPatternDestroy(found);
    return path;
  }

  // A cairo face of the file's first face, which closes the FreeType face when cairo is done.
  cairo_font_face_t* opened(const std::string& file) {
    FT_Face ft = nullptr;
    if (FT_New_Face(freetype_, file.c_str(), 0, &ft) != 0) return nullptr;
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    static const cairo_user_data_key_t kFreeTypeFace{};
    if (cairo_font_face_set_user_data(face, &kFreeTypeFace, ft, [](void* f) {
          FT_Done_Face(static_cast<FT_Face>(f));
        }) != CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(face);
      FT_Done_Face(ft);
      return nullptr;
    }
    return face;
  }

  std::mutex mutex_;
  FcConfig* config_;
  FT_Library freetype_ = nullptr;
  std::map<std::string, cairo_font_face_t*> faces_;
};

cairo_font_face_t* faceFor(const std::string& family, bool bold) {
  static FontLibrary library;
  return library.face(family, bold);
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

std::vector<std::string> wrappedLines(cairo_t* cr, const std::string& text, double wrapWidth) {
  std::vector<std::string> lines = linesOf(text);
  if (!(wrapWidth > 0)) return lines;
  auto width = [&](const std::string& line) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, line.c_str(), &extents);
    return extents.x_advance;
  };
  std::vector<std::string> wrapped;
  for (const std::string& line : lines) {
    std::string kept;
    size_t start = 0;
    for (size_t space = 0; space != std::string::npos; start = space + 1) {
      space = line.find(' ', start);
      const std::string word =
          line.substr(start, space == std::string::npos ? space : space - start);
      if (start > 0 && width(kept + " " + word) > wrapWidth) {
        wrapped.push_back(std::move(kept));
        kept = word;
      } else {
        kept += (start > 0 ? " " : "") + word;
      }
    }
    wrapped.push_back(std::move(kept));
  }
  return wrapped;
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
