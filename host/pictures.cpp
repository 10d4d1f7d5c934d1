// Pictures: 32-bit pixels with alpha, fully transparent at first, drawn on through their Graphics
// (cairo), read and written pixel by pixel through their RGBSurface, saved as PNG, and drawn
// into any Graphics with its DrawPicture.
#include "state.h"
#include "surfaces.h"

namespace host {

namespace {

// A picture's pixels and the objects it hands out, which it keeps a reference to.
struct PictureData : HostData {
  // Takes over the surface reference that cairo_image_surface_create gave, plus the one reference
  // to each handed-out object that instantiateHostClass gave.
  PictureData(cairo_surface_t* surface, REALobjectStruct* graphics, REALobjectStruct* rgbSurface)
      : surface(surface), graphics(graphics), rgbSurface(rgbSurface) {}
  ~PictureData() override {
    // References are given back only while a host is current; between hosts the handles are left
    // as they are.
    if (currentHost()) {
      releaseReference(graphics, "Picture");
      releaseReference(rgbSurface, "Picture");
    }
    // Drops only the picture's own reference to the pixels. The RGBSurface's SurfaceData holds
    // another, so the pixels stay valid for as long as that object keeps its data.
    cairo_surface_destroy(surface);
  }
  cairo_surface_t* surface;
  REALobjectStruct* graphics;
  REALobjectStruct* rgbSurface;
};

// The pixels an RGBSurface reads and writes: the picture's, which it keeps alive itself.
struct SurfaceData : HostData {
  // Taking its own reference lets the RGBSurface keep reading and writing the pixels after the
  // Picture has destroyed its reference.
  explicit SurfaceData(cairo_surface_t* surface) : surface(cairo_surface_reference(surface)) {}
  ~SurfaceData() override { cairo_surface_destroy(surface); }
  cairo_surface_t* surface;
};

// --- Picture --------------------------------------------------------------------------------

void Picture_Constructor(REALobjectStruct* self, XojoInteger width, XojoInteger height) {
  // On a rejected size, acceptedSize has already raised the exception, and the picture keeps no
  // data. Width and Height then read 0, Graphics and RGBSurface read Nil, and Save reports that
  // there are no pixels.
  if (!acceptedSize("Picture", width, height)) return;
  cairo_surface_t* surface = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
  // cairo reports a failed allocation through an error surface rather than a null pointer, and
  // that surface still has to be destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return raiseHostException("OutOfMemoryException", "no memory for a picture of " +
                                                          std::to_string(width) + " x " +
                                                          std::to_string(height));
  }
  // The Graphics starts with a default Pen and Font, and its painter draws straight onto this
  // picture's pixels.
  auto pen = std::make_unique<GraphicsData>();
  pen->painter = cairoPainter(surface, static_cast<int>(width), static_cast<int>(height));
  REALobjectStruct* graphics = instantiateHostClass("Graphics");
  attach(graphics, std::move(pen));
  REALobjectStruct* rgbSurface = instantiateHostClass("RGBSurface");
  attach(rgbSurface, std::make_unique<SurfaceData>(surface));
  attach(self, std::make_unique<PictureData>(surface, graphics, rgbSurface));
}

// Reads the width or height through the given cairo getter; the ignored parameter is the accessor
// parameter. A picture without pixels reads 0.
template <int (*Extent)(cairo_surface_t*)>
XojoInteger Picture_Extent(REALobjectStruct* self, XojoInteger) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  PictureData* p = hostDataOf<PictureData>(s, self, "Picture");
  return p ? Extent(p->surface) : 0;
}

// The picture's own Graphics or RGBSurface, with a reference for the caller; Nil without pixels.
template <REALobjectStruct* PictureData::*Member>
REALobjectStruct* Picture_Member(REALobjectStruct* self, XojoInteger) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  PictureData* p = hostDataOf<PictureData>(s, self, "Picture");
  if (!p) return nullptr;
  REALobjectStruct* member = p->*Member;
  // The added reference belongs to the caller, who must give it back; the picture's own reference
  // to the same object is left untouched.
  ++s.liveObject(member, "Picture")->references;
  return member;
}

void Picture_Save(REALobjectStruct* self, REALstringStruct* path) {
  // Read before taking the lock, because Host::text locks the same non-recursive mutex itself.
  const std::string file = Host::text(path);
  std::string failure;
  {
    Host::State& s = currentState();
    std::lock_guard lock(s.mutex);
    PictureData* p = hostDataOf<PictureData>(s, self, "Picture.Save");
    // writePng returns "" on success, or otherwise a message naming the path and the cause.
    failure = p ? writePng(p->surface, file) : "a picture made without a size has no pixels";
  }
  // Raised after the lock is released, because creating the exception object locks the tables
  // itself.
  if (!failure.empty()) raiseHostException("IOException", failure);
}

// --- Graphics.DrawPicture -------------------------------------------------------------------

// The declarations of DrawPicture: the picture at (x, y), then optionally its size there, then
// where its part starts and that part's size, the omitted numbers the picture's own.
constexpr char kDrawPicture3[] = "DrawPicture(image as Picture,x as Double,y as Double)";
constexpr char kDrawPicture5[] = "DrawPicture(image as Picture,x as Double,y as Double,"
                                 "destWidth as Double,destHeight as Double)";
constexpr char kDrawPicture7[] = "DrawPicture(image as Picture,x as Double,y as Double,"
                                 "destWidth as Double,destHeight as Double,"
                                 "sourceX as Double,sourceY as Double)";
constexpr char kDrawPicture9[] = "DrawPicture(image as Picture,x as Double,y as Double,"
                                 "destWidth as Double,destHeight as Double,"
                                 "sourceX as Double,sourceY as Double,"
                                 "sourceWidth as Double,sourceHeight as Double)";

// `given` numbers of (x, y, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight).
template <const char* Declaration, size_t Given>
void drawPicture(REALobjectStruct* graphics, REALobjectStruct* image,
                 const std::array<double, 8>& numbers) {
  // A Nil image is noted here and raised only after the lock is released, just as failures are in
  // Save.
  bool nilImage = false;
  {
    Host::State& s = currentState();
    std::lock_guard lock(s.mutex);
    ObjectRecord* g = s.liveObject(graphics, Declaration);
    if (!g) return;
    // Only the numbers the caller actually gave are logged; DrawPicture5, for example, logs x, y,
    // destWidth and destHeight.
    if (s.recordDrawing)
      s.drawLog.push_back({g->cls->name,
                           Declaration,
                           std::vector<Value>(numbers.begin(), numbers.begin() + Given),
                           {},
                           0});
    // A Nil image is not looked up, so it records no violation. A picture made without a size has
    // no PictureData and draws nothing, with no exception.
    PictureData* source = image ? hostDataOf<PictureData>(s, image, Declaration) : nullptr;
    nilImage = !image;
    auto* target = dynamic_cast<GraphicsData*>(g->hostData.get());
    // A recording Graphics has no painter, so the call is only logged.
    if (source && target && target->painter) {
      const double width = cairo_image_surface_get_width(source->surface);
      const double height = cairo_image_surface_get_height(source->surface);
      // Each omitted number takes the picture's own value. For a 100 x 50 picture,
      // DrawPicture5(10, 20, 200, 100) gives n = {10, 20, 200, 100, 0, 0, 100, 50}: the whole
      // picture drawn at twice its size.
      const double defaults[8] = {0, 0, width, height, 0, 0, width, height};
      double n[8];
      for (size_t i = 0; i < 8; ++i) n[i] = i < Given ? numbers[i] : defaults[i];
      // Calls the drawPicture overload that takes a Painter, the source surface, the pen, the
      // destination rectangle and the source rectangle.
      drawPicture(*target->painter, source->surface, target->pen, {n[0], n[1], n[2], n[3]},
                  {n[4], n[5], n[6], n[7]});
    }
  }
  if (nilImage) raiseHostException("NilObjectException", "DrawPicture was given a Nil picture");
}

// Given counts the numbers that follow the image: 2, 4, 6 or 8.
void DrawPicture3(REALobjectStruct* g, REALobjectStruct* image, double x, double y) {
  drawPicture<kDrawPicture3, 2>(g, image, {x, y});
}
void DrawPicture5(REALobjectStruct* g, REALobjectStruct* image, double x, double y, double w,
                  double h) {
  drawPicture<kDrawPicture5, 4>(g, image, {x, y, w, h});
}
void DrawPicture7(REALobjectStruct* g, REALobjectStruct* image, double x, double y, double w,
                  double h, double sx, double sy) {
  drawPicture<kDrawPicture7, 6>(g, image, {x, y, w, h, sx, sy});
}
void DrawPicture9(REALobjectStruct* g, REALobjectStruct* image, double x, double y, double w,
                  double h, double sx, double sy, double sw, double sh) {
  drawPicture<kDrawPicture9, 8>(g, image, {x, y, w, h, sx, sy, sw, sh});
}

// --- RGBSurface -----------------------------------------------------------------------------

// The pixel's address, or null (and an OutOfBoundsException) outside the picture.
uint32_t* pixelAt(const SurfaceData& d, XojoInteger x, XojoInteger y, std::string& failure) {
  const int width = cairo_image_surface_get_width(d.surface);
  const int height = cairo_image_surface_get_height(d.surface);
  if (x < 0 || y < 0 || x >= width || y >= height) {
    failure = "Pixel(" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
              std::to_string(width) + " x " + std::to_string(height) + " picture";
    return nullptr;
  }
  // Rows can be padded, so a row's address comes from the stride and not from the width. With a
  // stride of 400, pixel (3, 2) starts 2 * 400 + 3 * 4 = 812 bytes in. cairo's ARGB32 format
  // stores each pixel as one native-endian 32-bit word with alpha in its top byte.
  unsigned char* row =
      cairo_image_surface_get_data(d.surface) + y * cairo_image_surface_get_stride(d.surface);
  return reinterpret_cast<uint32_t*>(row) + x;
}

// cairo keeps premultiplied alpha, 255 opaque; a Color has straight components, 0 opaque.
uint32_t colorOf(uint32_t pixel) {
  const uint32_t a = pixel >> 24;
  // A fully transparent pixel has no colour left to recover, so it reads as black with alpha FF,
  // which is invisible.
  if (a == 0) return 0xFF000000u;
  // Divides out the premultiplied alpha, rounding to nearest. For the pixel 0x80404040, a = 128
  // and (64 * 255 + 64) / 128 = 128, so the Color is 0x7F808080.
  auto straight = [&](int shift) { return (((pixel >> shift) & 0xFF) * 255 + a / 2) / a; };
  return (255 - a) << 24 | straight(16) << 16 | straight(8) << 8 | straight(0);
}

uint32_t pixelOf(uint32_t color) {
  // Flips the alpha and premultiplies, rounding. For 0x7F808080, a = 128 and (128 * 128 + 127) /
  // 255 = 64, which gives the pixel 0x80404040 back. An invisible Color becomes the all-zero
  // pixel.
  const uint32_t a = 255 - (color >> 24);
  auto premultiplied = [&](int shift) { return (((color >> shift) & 0xFF) * a + 127) / 255; };
  return a << 24 | premultiplied(16) << 16 | premultiplied(8) << 8 | premultiplied(0);
}

uint32_t RGBSurface_Pixel(REALobjectStruct* self, XojoInteger x, XojoInteger y) {
  std::string failure;
  uint32_t color = 0;
  {
    Host::State& s = currentState();
    std::lock_guard lock(s.mutex);
    if (SurfaceData* d = hostDataOf<SurfaceData>(s, self, "RGBSurface.Pixel")) {
      // Flushing first makes any pending cairo drawing reach the bytes before they are read
      // directly.
      cairo_surface_flush(d->surface);
      if (const uint32_t* pixel = pixelAt(*d, x, y, failure)) color = colorOf(*pixel);
    }
  }
  if (!failure.empty()) raiseHostException("OutOfBoundsException", failure);
  return color;
}

void RGBSurface_SetPixel(REALobjectStruct* self, XojoInteger x, XojoInteger y, uint32_t color) {
  std::string failure;
  {
    Host::State& s = currentState();
    std::lock_guard lock(s.mutex);
    if (SurfaceData* d = hostDataOf<SurfaceData>(s, self, "RGBSurface.Pixel")) {
      cairo_surface_flush(d->surface);
      if (uint32_t* pixel = pixelAt(*d, x, y, failure)) {
        *pixel = pixelOf(color);
        // Tells cairo that the memory was changed outside its own drawing calls.
        cairo_surface_mark_dirty(d->surface);
      }
    }
  }
  if (!failure.empty()) raiseHostException("OutOfBoundsException", failure);
}

} // namespace

// The Graphics entry adds only the DrawPicture methods; a class named by several families gets the
// members of all of them. Pixel is assignable, with its setter taking (instance, x, y, color).
std::vector<HostClass> pictureClasses() {
  return {
      {"Picture",
       {
           {"Constructor(width as Integer, height as Integer)", TL_PROC(Picture_Constructor)},
           {"Save(path as String)", TL_PROC(Picture_Save)},
       },
       {
           {"Width", "Integer", TL_PROC(Picture_Extent<cairo_image_surface_get_width>)},
           {"Height", "Integer", TL_PROC(Picture_Extent<cairo_image_surface_get_height>)},
           {"Graphics", "Graphics", TL_PROC(Picture_Member<&PictureData::graphics>)},
           {"RGBSurface", "RGBSurface", TL_PROC(Picture_Member<&PictureData::rgbSurface>)},
       }},
      {"RGBSurface",
       {{"Pixel(x as Integer, y as Integer) as Color", TL_PROC(RGBSurface_Pixel),
         TL_PROC(RGBSurface_SetPixel)}},
       {}},
      // Only a host with pictures draws them: the rest of Graphics is graphics.cpp's.
      {"Graphics",
       {
           {kDrawPicture3, TL_PROC(DrawPicture3)},
           {kDrawPicture5, TL_PROC(DrawPicture5)},
           {kDrawPicture7, TL_PROC(DrawPicture7)},
           {kDrawPicture9, TL_PROC(DrawPicture9)},
       },
       {}},
  };
}

} // namespace host
