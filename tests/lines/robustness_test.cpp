// Nil object arguments.
#include <cstring>
#include <functional>

#include "raster_fill_support.h"

namespace lines_tests {
namespace {

using Robustness = LinesTest;

// Raw bytes of an object's class data, to see that a call left it as it was.
std::vector<unsigned char> bytesOf(host::Host& h, const Value& object, size_t size) {
  const unsigned char* at = static_cast<const unsigned char*>(h.classData(object));
  return {at, at + size};
}

// Nil where a method must read an object: the host's NilObjectException, the neutral result,
// and the instance as it was.
TEST_F(Robustness, NilArgumentsRaiseAndChangeNothing) {
  struct Case {
    const char* cls;
    const char* declaration;
    std::vector<Value> args; // Nil stands for the object argument
    Value neutral;
  } cases[] = {
      {"LineF", "Constructor(pt1 as PointF,pt2 as PointF)", {Value::nil(), Value::nil()}, {}},
      {"LineF", "Contains(pt as PointF,zone as Double) as Boolean", {Value::nil(), 2.0}, false},
      {"LineF", "Intersects(ln as LineF) as Boolean", {Value::nil()}, false},
      {"LineF",
       "Intersects(ln as LineF,pt as PointF) as Boolean",
       {Value::nil(), Value::nil()},
       false},
      {"LineF", "PointDistanceFromInfiniteLine(pt as PointF) as Double", {Value::nil()}, 0.0},
      {"LineF", "PointDistanceFromLine(pt as PointF) as Double", {Value::nil()}, 0.0},
      {"PolygonF", "Constructor(r as RectF)", {Value::nil()}, {}},
      {"PolygonF", "Add(pt as PointF)", {Value::nil()}, {}},
      {"PolygonF", "Offset(pt as PointF)", {Value::nil()}, {}},
      {"PolygonF", "Contains(pt as PointF) as Boolean", {Value::nil()}, false},
      {"PolygonF", "Intersects(line as LineF) as Boolean", {Value::nil()}, false},
      {"PolygonF", "Intersects(poly as PolygonF) as Boolean", {Value::nil()}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + "." + c.declaration);
    bool isLine = std::string(c.cls) == "LineF";
    Value self = isLine ? line(1, 2, 3, 4) : polygon({{0, 0}, {10, 0}, {10, 10}});
    size_t size = isLine ? sizeof(double) * 4 : sizeof(lines::PolygonFData);
    std::vector<unsigned char> before = bytesOf(h(), self, size);
    Corners cornersBefore = isLine ? Corners{} : corners(self);
    Value result = h().invoke(self, method(c.cls, c.declaration), c.args);
    EXPECT_EQ(h().lastException(), "NilObjectException");
    EXPECT_EQ(result.describe(), c.neutral.describe());
    EXPECT_EQ(bytesOf(h(), self, size), before);
    if (!isLine) {
      EXPECT_EQ(corners(self), cornersBefore);
    }
  }
  // A line with a point but a nil line: no crossing point is written either.
  Value at = point(7, 7);
  h().call(line(0, 0, 10, 0), "Intersects", {Value::nil(), at});
  EXPECT_EQ(h().lastException(), "NilObjectException");
  EXPECT_EQ(xy(at), (XY{7, 7}));
}

// Nil where a method has a meaning for it: no exception.
TEST_F(Robustness, NilArgumentsThatMeanSomething) {
  Value l = line(1, 2, 3, 4);
  Value p = polygon({{0, 0}, {10, 0}});
  struct Case {
    const Value* self;
    const char* name;
    std::vector<Value> args;
  } cases[] = {
      {&l, "Rotate", {90.0, Value::nil()}},
      {&l, "Intersects", {line(0, 3, 4, 3), Value::nil()}},
      {&p, "Rotate", {90.0, Value::nil()}},
      {&p, "VecNorm", {Value::nil()}},
  };
  for (const Case& c : cases) {
    h().call(*c.self, c.name, c.args);
    EXPECT_EQ(h().lastException(), "") << c.name;
  }
  EXPECT_EQ(ends(l), (Corners{{1, 2}, {3, 4}}));
  EXPECT_EQ(corners(p), (Corners{{0, 0}, {10, 0}}));
}

} // namespace
} // namespace lines_tests
