// Graphics and WebGraphics: the drawing methods they hand out by declaration and the legacy
// drawing entries, their pen and font, and the log of every drawing call made on them. Each call is
// recorded, then painted when the object has a painter (a Picture's Graphics, a `New
// WebGraphics`).
#include "drawing_declarations.h"
#include "painter.h"
#include "state.h"

namespace host {

namespace {

using namespace drawing;

// The names of current hosts, which take Doubles (DrawLine and the polygons are above).
constexpr char kDrawRectangle[] =
    "DrawRectangle(x as Double,y as Double,width as Double,height as Double)";
constexpr char kFillRectangle[] =
    "FillRectangle(x as Double,y as Double,width as Double,height as Double)";
constexpr char kClearRectangle[] =
    "ClearRectangle(x as Double,y as Double,width as Double,height as Double)";
constexpr char kDrawOval[] = "DrawOval(x as Double,y as Double,width as Double,height as Double)";
constexpr char kFillOval[] = "FillOval(x as Double,y as Double,width as Double,height as Double)";
constexpr char kDrawRoundRectangle[] =
    "DrawRoundRectangle(x as Double,y as Double,width as Double,height as Double,"
    "arcWidth as Double,arcHeight as Double)";
constexpr char kFillRoundRectangle[] =
    "FillRoundRectangle(x as Double,y as Double,width as Double,height as Double,"
    "arcWidth as Double,arcHeight as Double)";
// DrawText is offered twice: once without a wrap width and once with one. Each declaration string
// is also the name written to the draw log and the label on any violation, so a call is logged
// under exactly the form it came through.
constexpr char kDrawText[] = "DrawText(text as String,x as Double,y as Double)";
constexpr char kDrawWrappedText[] =
    "DrawText(text as String,x as Double,y as Double,wrapWidth as Double)";
constexpr char kTextWidth[] = "TextWidth(text as String) as Double";

// Legacy entries are recorded under their own names.
constexpr char kLegacyDrawRect[] = "RuntimeGraphicsDrawRect";
// Legacy entries are not looked up by declaration. Their plain names serve as template arguments
// and as the names written to the draw log.
constexpr char kLegacyFillRect[] = "RuntimeGraphicsFillRect";
constexpr char kLegacyDrawLine[] = "RuntimeGraphicsDrawLine";
constexpr char kLegacyDrawPolygon[] = "graphicsDrawPolygon";
constexpr char kLegacyFillPolygon[] = "graphicsFillPolygon";

// Only host-provided classes count, meaning the class has no plug-in `record`. A plug-in class
// that happens to be named Graphics is rejected here.
bool isGraphics(const ObjectRecord& r) {
  return r.cls && !r.cls->record && (r.cls->name == "Graphics" || r.cls->name == "WebGraphics");
}

// The graphics object's record when `graphics` is a live one; otherwise a violation.
ObjectRecord* graphicsOf(Host::State& s, REALobjectStruct* graphics, const char* user) {
  // A null from liveObject is passed straight through. A live object of any other class is
  // reported under `user` and also yields null, so callers only need to check for null.
  ObjectRecord* g = s.liveObject(graphics, user);
  if (g && !isGraphics(*g)) {
    s.violation(std::string(user) + ": a " + g->className() + " is no graphics object");
    return nullptr;
  }
  return g;
}

// What the graphics object keeps; a recording one gets its pen on first use.
GraphicsData& graphicsData(ObjectRecord& g) {
  // GraphicsData is created on first use, whatever the call. If hostData already holds another
  // HostData type, the reference dynamic_cast throws std::bad_cast.
  if (!g.hostData) g.hostData = std::make_unique<GraphicsData>();
  return dynamic_cast<GraphicsData&>(*g.hostData);
}

template <const char* Declaration, bool Fill>
void roundRectangle(REALobjectStruct* graphics, double x, double y, double width, double height,
                    double arcWidth, double arcHeight) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  ObjectRecord* g = graphicsOf(s, graphics, Declaration);
  if (!g) return;
  // The same six numbers, in declaration order, go both to the log and to the painter.
  const std::array<double, 6> numbers = {x, y, width, height, arcWidth, arcHeight};
  // A log entry holds the class name, the declaration, the numbers, no array elements and element
  // type 0.
  if (s.recordDrawing)
    s.drawLog.push_back(
        {g->cls->name, Declaration, std::vector<Value>(numbers.begin(), numbers.end()), {}, 0});
  // This runs whether or not drawing is recorded, so an object that is only painted still gets its
  // pen and font.
  GraphicsData& data = graphicsData(*g);
  if (data.painter) data.painter->roundRectangle(Fill, data.pen, numbers);
}

// The bytes of a host string argument; a null string is the empty string.
std::string textOf(Host::State& s, REALstringStruct* text, const char* user) {
  if (!text) return "";
  const StringRecord* r = s.liveString(text, user);
  return r ? r->bytes : "";
}

// DrawText, recorded with the numbers it was given: the wrap width only when it was.
void paintText(const char* declaration, REALobjectStruct* graphics, REALstringStruct* text,
               std::vector<Value> numbers) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  // The string is looked up before `g` is checked, so it is examined even when the graphics object
  // is bad.
  ObjectRecord* g = graphicsOf(s, graphics, declaration);
  const std::string bytes = textOf(s, text, declaration);
  if (!g) return;
  if (s.recordDrawing) s.drawLog.push_back({g->cls->name, declaration, numbers, {}, 0});
  GraphicsData& data = graphicsData(*g);
  // The painter treats a width of 0 as no wrapping. drawText passes {x, y}, so numbers.size() is 2
  // and wrapWidth is 0. drawWrappedText passes {x, y, 150}, which gives a wrap width of 150.
  const double wrapWidth = numbers.size() > 2 ? numbers[2].asDouble() : 0;
  if (data.painter)
    data.painter->text(data.pen, data.font, bytes, numbers[0].asDouble(), numbers[1].asDouble(),
                       wrapWidth);
}

void drawText(REALobjectStruct* graphics, REALstringStruct* text, double x, double y) {
  paintText(kDrawText, graphics, text, {x, y});
}

void drawWrappedText(REALobjectStruct* graphics, REALstringStruct* text, double x, double y,
                     double wrapWidth) {
  paintText(kDrawWrappedText, graphics, text, {x, y, wrapWidth});
}

// What the text measures in the object's font; nothing on a recording object, which has none.
TextMeasures measures(Host::State& s, REALobjectStruct* graphics, const std::string& text) {
  // All text measures, whether from TextWidth, TextHeight or TextAscent, are reported under this
  // single label.
  ObjectRecord* g = graphicsOf(s, graphics, "Graphics text measure");
  if (!g) return {};
  const GraphicsData& data = graphicsData(*g);
  // With no painter, the result is a value-initialized TextMeasures.
  return data.painter ? data.painter->measure(data.font, text) : TextMeasures{};
}

// Only the width of the full measurement is returned.
double textWidth(REALobjectStruct* graphics, REALstringStruct* text) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  return measures(s, graphics, textOf(s, text, kTextWidth)).width;
}

// Measuring the empty string means TextHeight and TextAscent depend only on the object's font. The
// XojoInteger argument is ignored.
template <double TextMeasures::*Member> double getMeasure(REALobjectStruct* graphics, XojoInteger) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  return measures(s, graphics, "").*Member;
}

// `Coordinate` is XojoInteger for the Integer and legacy forms and double otherwise. The log keeps
// the values as given, so DrawRect(1, 2, 3, 4) is logged as four Integers, while the painter
// always receives doubles.
template <const char* Declaration, Shape S, class Coordinate>
void fourCoordinates(REALobjectStruct* graphics, Coordinate a, Coordinate b, Coordinate c,
                     Coordinate d) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  ObjectRecord* g = graphicsOf(s, graphics, Declaration);
  if (!g) return;
  if (s.recordDrawing)
    s.drawLog.push_back(
        {g->cls->name, Declaration, {Value(a), Value(b), Value(c), Value(d)}, {}, 0});
  GraphicsData& data = graphicsData(*g);
  if (data.painter)
    data.painter->draw(S, data.pen,
                       {static_cast<double>(a), static_cast<double>(b), static_cast<double>(c),
                        static_cast<double>(d)});
}

// The corners of a point array: index 0 is not a coordinate, an element never set counts as 0.
std::vector<double> corners(const ObjectRecord& points) {
  // Example: elements {e0, 10, Nothing, 2.5}, with 10 an Integer, give {10.0, 0.0, 2.5}. The
  // painter reads the result as alternating x and y.
  std::vector<double> xy;
  for (size_t i = 1; i < points.elements.size(); ++i) {
    const Value& v = points.elements[i];
    xy.push_back(v.isNothing()                      ? 0.0
                 : v.kind() == Value::Kind::Integer ? static_cast<double>(v.asInteger())
                                                    : v.asDouble());
  }
  return xy;
}

template <const char* Declaration, bool Fill>
void pointArray(REALobjectStruct* graphics, REALarrayStruct* points) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  // Both arguments are looked up before returning, so both are checked even when one of them is
  // bad.
  ObjectRecord* g = graphicsOf(s, graphics, Declaration);
  ObjectRecord* a = s.liveObject(points, Declaration);
  if (!g || !a) return;
  // Any live object that is not an array is a violation, and the call returns without logging.
  if (!a->isArray())
    return s.violation(std::string(Declaration) + ": a " + a->className() + " is no array");
  // Polygon entries log the array's elements and element type rather than numbers.
  if (s.recordDrawing)
    s.drawLog.push_back({g->cls->name, Declaration, {}, a->elements, a->elementType});
  GraphicsData& data = graphicsData(*g);
  if (data.painter) data.painter->polygon(Fill, data.pen, corners(*a));
}

// The pen's and the font's properties: `Part` picks the pen or the font, `Member` the property.
template <auto Member> struct MemberOf;
// This extracts T from a pointer to member `T Owner::*`. As a result, each getter's return type
// and each setter's value type follow the field it reaches, for example Pen::size for PenSize.
template <class Owner, class T, T Owner::*Member> struct MemberOf<Member> { using Type = T; };
template <auto Member> using MemberType = typename MemberOf<Member>::Type;

template <auto Part, auto Member>
MemberType<Member> getSetting(REALobjectStruct* graphics, XojoInteger) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  ObjectRecord* g = graphicsOf(s, graphics, "Graphics property");
  // Reading goes through graphicsData, so a fresh object answers with GraphicsData's initial pen
  // and font. A bad object gives a default-constructed value.
  return g ? (graphicsData(*g).*Part).*Member : MemberType<Member>();
}

template <auto Part, auto Member>
void setSetting(REALobjectStruct* graphics, XojoInteger, MemberType<Member> value) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  // Pen and font changes only affect later drawing calls; nothing already painted changes.
  if (ObjectRecord* g = graphicsOf(s, graphics, "Graphics property"))
    (graphicsData(*g).*Part).*Member = value;
}

REALstringStruct* getFontName(REALobjectStruct* graphics, XojoInteger) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  ObjectRecord* g = graphicsOf(s, graphics, "FontName");
  // A new string is made even for a bad object, in which case it is empty.
  return s.newString(g ? graphicsData(*g).font.name : "");
}

void setFontName(REALobjectStruct* graphics, XojoInteger, REALstringStruct* name) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  // The name is read before the object is checked, as in paintText.
  const std::string bytes = textOf(s, name, "FontName");
  if (ObjectRecord* g = graphicsOf(s, graphics, "FontName")) graphicsData(*g).font.name = bytes;
}

template <int (Painter::*Extent)() const>
XojoInteger getExtent(REALobjectStruct* graphics, XojoInteger) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  ObjectRecord* g = graphicsOf(s, graphics, "Graphics property");
  if (!g) return 0;
  const GraphicsData& data = graphicsData(*g);
  // Width and Height come from the painter. A graphics object without a painter reports 0.
  return data.painter ? ((*data.painter).*Extent)() : 0;
}

// The Integer forms are there for plug-ins that load them by declaration (on hosts before
// 2018.02); Xojo code calls the Double forms.
std::vector<HostMethod> drawingMethods() {
  // For the Integer forms, the third field, the setter slot, is nullptr and the fourth field sets
  // byDeclarationOnly.
  return {
      {kDrawRectInteger,
       TL_PROC((fourCoordinates<kDrawRectInteger, Shape::FrameRectangle, XojoInteger>)), nullptr,
       true},
      {kFillRectInteger,
       TL_PROC((fourCoordinates<kFillRectInteger, Shape::FillRectangle, XojoInteger>)), nullptr,
       true},
      {kDrawRectDouble, TL_PROC((fourCoordinates<kDrawRectDouble, Shape::FrameRectangle, double>))},
      {kFillRectDouble, TL_PROC((fourCoordinates<kFillRectDouble, Shape::FillRectangle, double>))},
      {kDrawLineInteger, TL_PROC((fourCoordinates<kDrawLineInteger, Shape::Line, XojoInteger>)),
       nullptr, true},
      {kDrawLineDouble, TL_PROC((fourCoordinates<kDrawLineDouble, Shape::Line, double>))},
      {kDrawPolygonInteger, TL_PROC((pointArray<kDrawPolygonInteger, false>)), nullptr, true},
      {kDrawPolygonDouble, TL_PROC((pointArray<kDrawPolygonDouble, false>))},
      {kFillPolygonInteger, TL_PROC((pointArray<kFillPolygonInteger, true>)), nullptr, true},
      {kFillPolygonDouble, TL_PROC((pointArray<kFillPolygonDouble, true>))},
      {kDrawRectangle, TL_PROC((fourCoordinates<kDrawRectangle, Shape::FrameRectangle, double>))},
      {kFillRectangle, TL_PROC((fourCoordinates<kFillRectangle, Shape::FillRectangle, double>))},
      {kClearRectangle, TL_PROC((fourCoordinates<kClearRectangle, Shape::ClearRectangle, double>))},
      {kDrawOval, TL_PROC((fourCoordinates<kDrawOval, Shape::FrameOval, double>))},
      {kFillOval, TL_PROC((fourCoordinates<kFillOval, Shape::FillOval, double>))},
      {kDrawRoundRectangle, TL_PROC((roundRectangle<kDrawRoundRectangle, false>))},
      {kFillRoundRectangle, TL_PROC((roundRectangle<kFillRoundRectangle, true>))},
      {kDrawText, TL_PROC(drawText)},
      {kDrawWrappedText, TL_PROC(drawWrappedText)},
      {kTextWidth, TL_PROC(textWidth)},
  };
}

// DrawingColor and ForeColor share one getter and one setter, so both read and write the same pen
// color. Width, Height, TextHeight and TextAscent have no setter.
std::vector<HostProperty> graphicsProperties() {
  return {
      {"DrawingColor", "Color", TL_PROC((getSetting<&GraphicsData::pen, &Pen::color>)),
       TL_PROC((setSetting<&GraphicsData::pen, &Pen::color>))},
      // The name of hosts before 2019, kept by current ones.
      {"ForeColor", "Color", TL_PROC((getSetting<&GraphicsData::pen, &Pen::color>)),
       TL_PROC((setSetting<&GraphicsData::pen, &Pen::color>))},
      {"Transparency", "Double", TL_PROC((getSetting<&GraphicsData::pen, &Pen::transparency>)),
       TL_PROC((setSetting<&GraphicsData::pen, &Pen::transparency>))},
      {"PenSize", "Double", TL_PROC((getSetting<&GraphicsData::pen, &Pen::size>)),
       TL_PROC((setSetting<&GraphicsData::pen, &Pen::size>))},
      {"AntiAliased", "Boolean", TL_PROC((getSetting<&GraphicsData::pen, &Pen::antiAliased>)),
       TL_PROC((setSetting<&GraphicsData::pen, &Pen::antiAliased>))},
      {"Width", "Integer", TL_PROC(getExtent<&Painter::width>)},
      {"Height", "Integer", TL_PROC(getExtent<&Painter::height>)},
      {"FontName", "String", TL_PROC(getFontName), TL_PROC(setFontName)},
      {"FontSize", "Double", TL_PROC((getSetting<&GraphicsData::font, &Font::size>)),
       TL_PROC((setSetting<&GraphicsData::font, &Font::size>))},
      {"Bold", "Boolean", TL_PROC((getSetting<&GraphicsData::font, &Font::bold>)),
       TL_PROC((setSetting<&GraphicsData::font, &Font::bold>))},
      {"Italic", "Boolean", TL_PROC((getSetting<&GraphicsData::font, &Font::italic>)),
       TL_PROC((setSetting<&GraphicsData::font, &Font::italic>))},
      {"TextHeight", "Double", TL_PROC(getMeasure<&TextMeasures::height>)},
      {"TextAscent", "Double", TL_PROC(getMeasure<&TextMeasures::ascent>)},
  };
}

// Any method of a host object, by its declaration; plug-in objects offer none this way.
REALproc loadObjectMethod(REALobjectStruct* object, const char* declaration) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  ObjectRecord* r = s.liveObject(object, "REALLoadObjectMethod");
  if (!r) return nullptr;
  std::string error;
  std::optional<Declaration> wanted =
      declaration ? parseDeclaration(declaration, &error) : std::nullopt;
  if (!wanted) {
    s.violation(std::string("REALLoadObjectMethod: \"") + (declaration ? declaration : "") +
                "\" does not parse: " + error);
    return nullptr;
  }
  // Arrays and plug-in classes yield null without a violation. Only a declaration that does not
  // parse counts as a violation here.
  if (r->isArray() || r->cls->record) return nullptr;
  // Removals are matched by class name and declaration together, so removing a method from
  // Graphics leaves WebGraphics' method available.
  for (const auto& [cls, removed] : s.removedObjectMethods)
    if (sameName(cls, r->cls->name) && sameMethod(removed, *wanted)) return nullptr;
  // The first method in the class's list with a matching declaration wins.
  for (const MethodInfo& m : r->cls->methods)
    if (sameMethod(m.declaration, *wanted)) return m.function;
  return nullptr;
}

} // namespace

// Both classes receive identical method and property tables, each built by its own call.
std::vector<HostClass> graphicsClasses() {
  return {{"Graphics", drawingMethods(), graphicsProperties()},
          {"WebGraphics", drawingMethods(), graphicsProperties()}};
}

std::vector<Entry> graphicsEntries() {
  return {
      {"REALLoadObjectMethod", TL_PROC(loadObjectMethod)},
      {kLegacyDrawRect,
       TL_PROC((fourCoordinates<kLegacyDrawRect, Shape::FrameRectangle, XojoInteger>))},
      {kLegacyFillRect,
       TL_PROC((fourCoordinates<kLegacyFillRect, Shape::FillRectangle, XojoInteger>))},
      {kLegacyDrawLine, TL_PROC((fourCoordinates<kLegacyDrawLine, Shape::Line, XojoInteger>))},
      {kLegacyDrawPolygon, TL_PROC((pointArray<kLegacyDrawPolygon, false>))},
      {kLegacyFillPolygon, TL_PROC((pointArray<kLegacyFillPolygon, true>))},
  };
}

// This is the host's own log: every recorded call appends to it and clearDrawLog empties it.
const std::vector<DrawCall>& Host::drawLog() const {
  return state_->drawLog;
}

void Host::clearDrawLog() {
  std::lock_guard lock(state_->mutex);
  state_->drawLog.clear();
}

} // namespace host
