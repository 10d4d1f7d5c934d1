// A WebGraphics made with a size draws with cairo onto a recording, which Save writes as SVG.
#include "state.h"
#include "surfaces.h"

namespace host {

namespace {

struct WebCanvas : GraphicsData {
  WebCanvas(cairo_surface_t* recording, int width, int height)
      : recording(recording), width(width), height(height) {}
  ~WebCanvas() override {
    painter.reset(); // before the recording it draws on
    cairo_surface_destroy(recording);
  }
  cairo_surface_t* recording;
  int width, height;
};

void WebGraphics_Constructor(REALobjectStruct* self, XojoInteger width, XojoInteger height) {
  if (!acceptedSize("WebGraphics", width, height)) return;
  const cairo_rectangle_t extents = {0, 0, static_cast<double>(width), static_cast<double>(height)};
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  auto canvas =
      std::make_unique<WebCanvas>(recording, static_cast<int>(width), static_cast<int>(height));
  canvas->painter = cairoPainter(recording, canvas->width, canvas->height);
  attach(self, std::move(canvas));
}

void WebGraphics_Save(REALobjectStruct* self, REALstringStruct* path) {
  const std::string file = Host::text(path);
  std::string failure;
  {
    Host::State& s = currentState();
    std::lock_guard lock(s.mutex);
    ObjectRecord* r = s.liveObject(self, "WebGraphics.Save");
    auto* canvas = r ? dynamic_cast<WebCanvas*>(r->hostData.get()) : nullptr;
    failure = canvas ? writeSvg(canvas->recording, canvas->width, canvas->height, file)
                     : "a WebGraphics made without a size draws nowhere";
  }
  if (!failure.empty()) raiseHostException("IOException", failure);
}

} // namespace

std::vector<HostClass> webGraphicsClasses() {
  return {
      {"WebGraphics",
       {
           {"Constructor(width as Integer, height as Integer)", TL_PROC(WebGraphics_Constructor)},
           {"Save(path as String)", TL_PROC(WebGraphics_Save)},
       },
       {}}};
}

} // namespace host
