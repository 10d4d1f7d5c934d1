// A WebGraphics made with a size keeps what it is asked to draw, and Save draws it with cairo
// into an SVG document. (Drawing onto a cairo recording surface instead, and painting that into
// each document, loses the recording in cairo 1.16: its SVG surface keeps it alive for ever.)
#include <variant>

#include "fonts.h"
#include "state.h"
#include "surfaces.h"

namespace host {

namespace {

// A Painter that draws nothing. It keeps each drawing call as one step, in call order, so that
// replay can later make the same calls on a real painter. The width and height only report the
// size it was made with. measure is answered at once by measureText, since measuring needs no
// surface.
class DrawingList final : public Painter {
public:
  DrawingList(int width, int height) : width_(width), height_(height) {}
  int width() const override { return width_; }
  int height() const override { return height_; }
  void draw(Shape shape, const Pen& pen, const std::array<double, 4>& numbers) override {
    // The step holds its own Pen and numbers by value, so the caller's arguments need not outlive
    // the call.
    steps_.push_back(ShapeStep{shape, pen, numbers});
  }
  void polygon(bool fill, const Pen& pen, const std::vector<double>& corners) override {
    steps_.push_back(PolygonStep{fill, pen, corners});
  }
  void roundRectangle(bool fill, const Pen& pen, const std::array<double, 6>& numbers) override {
    steps_.push_back(RoundRectangleStep{fill, pen, numbers});
  }
  void text(const Pen& pen, const Font& font, const std::string& text, double x, double y,
            double wrapWidth) override {
    steps_.push_back(TextStep{pen, font, text, x, y, wrapWidth});
  }
  TextMeasures measure(const Font& font, const std::string& text) const override {
    return measureText(font, text);
  }
  // Replays every step in the order it was recorded. The list is left as it is, so each Save
  // writes everything drawn so far.
  void replay(Painter& onto) const {
    for (const Step& step : steps_) {
      if (const auto* s = std::get_if<ShapeStep>(&step))
        onto.draw(s->shape, s->pen, s->numbers);
      else if (const auto* p = std::get_if<PolygonStep>(&step))
        onto.polygon(p->fill, p->pen, p->corners);
      else if (const auto* r = std::get_if<RoundRectangleStep>(&step))
        onto.roundRectangle(r->fill, r->pen, r->numbers);
      else if (const auto* t = std::get_if<TextStep>(&step))
        onto.text(t->pen, t->font, t->text, t->x, t->y, t->wrapWidth);
    }
  }

private:
  struct ShapeStep {
    Shape shape;
    Pen pen;
    std::array<double, 4> numbers;
  };
  struct PolygonStep {
    bool fill;
    Pen pen;
    std::vector<double> corners;
  };
  struct RoundRectangleStep {
    bool fill;
    Pen pen;
    std::array<double, 6> numbers;
  };
  struct TextStep {
    Pen pen;
    Font font;
    std::string text;
    double x, y, wrapWidth;
  };
  using Step = std::variant<ShapeStep, PolygonStep, RoundRectangleStep, TextStep>;
  int width_, height_;
  std::vector<Step> steps_;
};

void WebGraphics_Constructor(REALobjectStruct* self, XojoInteger width, XojoInteger height) {
  // When the size is refused, acceptedSize has already raised the host exception, and no
  // GraphicsData is attached.
  if (!acceptedSize("WebGraphics", width, height)) return;
  auto canvas = std::make_unique<GraphicsData>();
  canvas->painter =
      std::make_unique<DrawingList>(static_cast<int>(width), static_cast<int>(height));
  attach(self, std::move(canvas));
}

void WebGraphics_Save(REALobjectStruct* self, REALstringStruct* path) {
  const std::string file = Host::text(path);
  // The failure text is taken out of the locked block. The host exception is raised only after the
  // lock on the state is released.
  std::string failure;
  {
    Host::State& s = currentState();
    std::lock_guard lock(s.mutex);
    auto* canvas = hostDataOf<GraphicsData>(s, self, "WebGraphics.Save");
    // A missing GraphicsData, or one whose painter is not a DrawingList, makes Save report the
    // message below instead of writing a file.
    auto* list = canvas ? dynamic_cast<DrawingList*>(canvas->painter.get()) : nullptr;
    failure =
        list ? writeSvg(
                   list->width(), list->height(), [&](Painter& svg) { list->replay(svg); }, file)
             : "a WebGraphics made without a size draws nowhere";
  }
  if (!failure.empty()) raiseHostException("IOException", failure);
}

} // namespace

// The WebGraphics class as the host sees it: a sized constructor and Save.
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
