// Drawing of lines and polygons on the host's recording Graphics and WebGraphics objects: the
// declaration chosen by host version, the coordinates and point arrays passed, and the members
// kept per kind of graphics object.
#include <limits>
#include <optional>

#include "host/drawing_declarations.h"
#include "lines_test.h"

namespace lines_tests {
namespace {

using host::DrawCall;

using namespace host::drawing;

// Wraps integer or double literals as host Values; since expectValues compares kinds, the integer
// list {0, 1, 10, 20} and a double list of the same numbers do not match.
std::vector<Value> integers(std::initializer_list<XojoInteger> values) {
  return std::vector<Value>(values.begin(), values.end());
}
std::vector<Value> doubles(std::initializer_list<double> values) {
  return std::vector<Value>(values.begin(), values.end());
}

// Values compared by kind and content; an element never set is Nothing.
void expectValues(const std::vector<Value>& actual, const std::vector<Value>& expected) {
  // Stops at a size mismatch before the loop below would index past the shorter vector.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].kind(), expected[i].kind()) << "element " << i;
    EXPECT_EQ(actual[i].describe(), expected[i].describe()) << "element " << i;
  }
}

// Checks one scalar drawing call: the class name of the graphics object drawn on, the declaration
// string used and each argument by kind and text.
void expectCall(const DrawCall& call, const char* target, const char* declaration,
                const std::vector<Value>& args) {
  EXPECT_EQ(call.target, target);
  EXPECT_EQ(call.declaration, declaration);
  expectValues(call.args, args);
}

// Checks one point-array call. In these tests the array type is 11 with integer arrays and 2 with
// double ones, and element 0 of every expected array is the unset Value.
void expectArrayCall(const DrawCall& call, const char* target, const char* declaration,
                     int arrayType, const std::vector<Value>& array) {
  EXPECT_EQ(call.target, target);
  EXPECT_EQ(call.declaration, declaration);
  EXPECT_EQ(call.arrayType, arrayType);
  expectValues(call.array, array);
}

class Drawing : public LinesTest {
protected:
  // Skips the fixture's default start so that each test chooses the host version itself through
  // startAt.
  void SetUp() override {}
  // A nullopt version starts a host that reports no version at all.
  void startAt(std::optional<double> version) { startLines(host::Options{version}); }
};

// From the table: 2018.02 and above take the double declaration, 2010.04 to 2018.01 the integer
// one, as does 100.0. Only 2007.02 and a host with no version fall back to the legacy entry, which
// gets integer arguments.
TEST_F(Drawing, LineByHostVersion) {
  struct Case {
    std::optional<double> version;
    const char* declaration;
    std::vector<Value> args;
  } cases[] = {
      {2018.02, kDrawLineDouble, doubles({0.5, 1.5, 10.7, 20.2})},
      {2019.0, kDrawLineDouble, doubles({0.5, 1.5, 10.7, 20.2})},
      {2018.01, kDrawLineInteger, integers({0, 1, 10, 20})},
      {2010.04, kDrawLineInteger, integers({0, 1, 10, 20})},
      {100.0, kDrawLineInteger, integers({0, 1, 10, 20})},
      {2007.02, "RuntimeGraphicsDrawLine", integers({0, 1, 10, 20})},
      {std::nullopt, "RuntimeGraphicsDrawLine", integers({0, 1, 10, 20})},
  };
  // Each case restarts the host, so the draw log holds only that case's single call.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version ? std::to_string(*c.version) : "no version");
    startAt(c.version);
    Value g = h().newGraphics();
    h().call(line(0.5, 1.5, 10.7, 20.2), "Draw", {g});
    ASSERT_EQ(h().drawLog().size(), 1u);
    expectCall(h().drawLog()[0], "Graphics", c.declaration, c.args);
  }
}

// Coordinates saturate at the host Integer's range, 32 bits wide on a 32-bit target.
TEST_F(Drawing, IntegersTruncateTowardZeroAndSaturate) {
  // Traced through the first two lines: -10.9 gives -10 and 10.9 gives 10, by truncation; NaN
  // gives 0; 1e300 gives kMax; -1e300 gives kMin and -0.5 gives 0. ±9.2233720368547758e18
  // saturates even with a 64-bit Integer.
  constexpr XojoInteger kMax = std::numeric_limits<XojoInteger>::max();
  constexpr XojoInteger kMin = std::numeric_limits<XojoInteger>::min();
  startAt(2010.04);
  Value g = h().newGraphics();
  h().call(line(-10.9, 10.9, std::nan(""), 1e300), "Draw", {g});
  h().call(line(-1e300, -0.5, 9.2233720368547758e18, -9.2233720368547758e18), "Draw", {g});
  // 2147483648 is 2^31, one past the largest 32-bit Integer, and -2147483649 is one below the
  // smallest.
  h().call(line(2147483648.0, -2147483649.0, 0, 0), "Draw", {g});
  ASSERT_EQ(h().drawLog().size(), 3u);
  expectCall(h().drawLog()[0], "Graphics", kDrawLineInteger, integers({-10, 10, 0, kMax}));
  expectCall(h().drawLog()[1], "Graphics", kDrawLineInteger, integers({kMin, 0, kMax, kMin}));
  // Just beyond 32 bits: kept by a 64-bit Integer, the extremes of a 32-bit one.
  const bool wide = sizeof(XojoInteger) == 8;
  // The expected values depend on the Integer's width, so this line's expectation holds on both
  // 32-bit and 64-bit builds.
  expectCall(
      h().drawLog()[2], "Graphics", kDrawLineInteger,
      integers({static_cast<XojoInteger>(wide ? int64_t{2147483648} : int64_t{kMax}),
                static_cast<XojoInteger>(wide ? int64_t{-2147483649} : int64_t{kMin}), 0, 0}));
}

TEST_F(Drawing, PolygonPointArrays) {
  // Element 0 is left unset and the points follow as x, y pairs; (1.9, 2.9) truncates to 1, 2.
  std::vector<Value> integerArray = {Value()};
  for (XojoInteger v : {1, 2, 5, 6}) integerArray.push_back(v);
  {
    startAt(2010.04);
    Value g = h().newGraphics();
    Value p = polygon({{1.9, 2.9}, {5, 6}});
    // The object count is taken before drawing, so equality afterwards shows that each temporary
    // point array made for a call was released.
    size_t live = h().liveObjects();
    h().call(p, "Draw", {g});
    h().call(p, "Fill", {g});
    // An empty PolygonF is still passed on, with an array holding only the unset first element.
    h().call(h().create("PolygonF"), "Draw", {g});
    EXPECT_EQ(h().liveObjects(), live) << "every point array is given back";
    ASSERT_EQ(h().drawLog().size(), 3u);
    expectArrayCall(h().drawLog()[0], "Graphics", kDrawPolygonInteger, 11, integerArray);
    expectArrayCall(h().drawLog()[1], "Graphics", kFillPolygonInteger, 11, integerArray);
    expectArrayCall(h().drawLog()[2], "Graphics", kDrawPolygonInteger, 11, {Value()});
  }
  // A second start replaces the host, so the draw log begins empty again and holds two entries.
  startAt(2018.02);
  Value g = h().newGraphics();
  Value p = polygon({{1.9, 2.9}, {5, 6}});
  h().call(p, "Draw", {g});
  h().call(p, "Fill", {g});
  ASSERT_EQ(h().drawLog().size(), 2u);
  // The double declaration keeps the fractions that the integer array drops.
  expectArrayCall(h().drawLog()[0], "Graphics", kDrawPolygonDouble, 2,
                  {Value(), 1.9, 2.9, 5.0, 6.0});
  SCOPED_TRACE("filling takes integers on every host");
  expectArrayCall(h().drawLog()[1], "Graphics", kFillPolygonInteger, 11, integerArray);
}

// Draw and Fill use the legacy polygon entries, while DrawPath draws one legacy line per segment:
// three corners give two lines, four log entries in all.
TEST_F(Drawing, LegacyEntriesOnOldHosts) {
  startAt(2007.02);
  Value g = h().newGraphics();
  Value p = polygon({{1.9, 2.9}, {5, 6}, {-3.5, 4}});
  h().call(p, "Draw", {g});
  h().call(p, "Fill", {g});
  h().call(p, "DrawPath", {g});
  ASSERT_EQ(h().drawLog().size(), 4u);
  std::vector<Value> array = {Value()};
  for (XojoInteger v : {1, 2, 5, 6, -3, 4}) array.push_back(v);
  expectArrayCall(h().drawLog()[0], "Graphics", "graphicsDrawPolygon", 11, array);
  expectArrayCall(h().drawLog()[1], "Graphics", "graphicsFillPolygon", 11, array);
  expectCall(h().drawLog()[2], "Graphics", "RuntimeGraphicsDrawLine", integers({1, 2, 5, 6}));
  expectCall(h().drawLog()[3], "Graphics", "RuntimeGraphicsDrawLine", integers({5, 6, -3, 4}));
}

// Three corners make two segments; a single corner or an empty polygon draws nothing.
TEST_F(Drawing, PathIsOpen) {
  startAt(2019.0);
  Value g = h().newGraphics();
  h().call(polygon({{0, 0}, {10, 0.5}, {10, 10}}), "DrawPath", {g});
  ASSERT_EQ(h().drawLog().size(), 2u) << "no line back to the first corner";
  expectCall(h().drawLog()[0], "Graphics", kDrawLineDouble, doubles({0, 0, 10, 0.5}));
  expectCall(h().drawLog()[1], "Graphics", kDrawLineDouble, doubles({10, 0.5, 10, 10}));
  // Clearing the log leaves the emptiness check below to the last two calls alone.
  h().clearDrawLog();
  h().call(polygon({{1, 1}}), "DrawPath", {g});
  h().call(h().create("PolygonF"), "DrawPath", {g});
  EXPECT_TRUE(h().drawLog().empty());
}

// Even at 2007.02 the web object gets the integer declarations and not the legacy entries. Five
// entries result: one line, one polygon draw, one fill and the two DrawPath segments.
TEST_F(Drawing, WebGraphicsTakeIntegersOnEveryHost) {
  for (double version : {2019.0, 2010.04, 2007.02}) {
    SCOPED_TRACE(version);
    startAt(version);
    Value w = h().newWebGraphics();
    Value p = polygon({{1.9, 2.9}, {5.5, 6.5}, {-7.9, 8}});
    h().call(line(0.5, 1.5, 10.7, 20.2), "Draw", {w});
    h().call(p, "Draw", {w});
    h().call(p, "Fill", {w});
    h().call(p, "DrawPath", {w});
    ASSERT_EQ(h().drawLog().size(), 5u);
    std::vector<Value> array = {Value()};
    for (XojoInteger v : {1, 2, 5, 6, -7, 8}) array.push_back(v);
    expectCall(h().drawLog()[0], "WebGraphics", kDrawLineInteger, integers({0, 1, 10, 20}));
    expectArrayCall(h().drawLog()[1], "WebGraphics", kDrawPolygonInteger, 11, array);
    expectArrayCall(h().drawLog()[2], "WebGraphics", kFillPolygonInteger, 11, array);
    expectCall(h().drawLog()[3], "WebGraphics", kDrawLineInteger, integers({1, 2, 5, 6}));
    expectCall(h().drawLog()[4], "WebGraphics", kDrawLineInteger, integers({5, 6, -7, 8}));
  }
}

// Each member is loaded from an object of its own kind: a method the web graphics cannot
// supply is not borrowed from the desktop one loaded before, nor the reverse.
TEST_F(Drawing, WebAndDesktopMembersAreSeparate) {
  {
    startAt(2010.04);
    // With these two methods gone from WebGraphics, the calls on w log nothing. The two rounds on
    // g log two lines and two fills, and the g, w, g order checks both directions of reuse after
    // each load.
    h().removeObjectMethod("WebGraphics", kDrawLineInteger);
    h().removeObjectMethod("WebGraphics", kFillPolygonInteger);
    Value g = h().newGraphics(), w = h().newWebGraphics();
    Value l = line(1, 2, 3, 4);
    Value p = polygon({{1, 2}, {3, 4}});
    size_t live = h().liveObjects();
    for (const Value* target : {&g, &w, &g}) {
      h().call(l, "Draw", {*target});
      h().call(p, "Fill", {*target});
    }
    EXPECT_EQ(h().liveObjects(), live);
    ASSERT_EQ(h().drawLog().size(), 4u);
    for (const DrawCall& call : h().drawLog()) EXPECT_EQ(call.target, "Graphics");
  }
  startAt(2010.04);
  // The reverse case: Graphics lacks the polygon method, so only the two calls on w reach the log.
  h().removeObjectMethod("Graphics", kDrawPolygonInteger);
  Value g = h().newGraphics(), w = h().newWebGraphics();
  Value p = polygon({{1, 2}});
  h().call(p, "Draw", {w});
  h().call(p, "Draw", {g});
  h().call(p, "Draw", {w});
  ASSERT_EQ(h().drawLog().size(), 2u);
  for (const DrawCall& call : h().drawLog()) EXPECT_EQ(call.target, "WebGraphics");
}

// A drawing method the host cannot hand out is never called, and is asked for again later.
TEST_F(Drawing, MissingDrawingMethodsAreNotCalled) {
  // With the double line method removed, neither Draw nor DrawPath falls back to the integer line;
  // no call is logged.
  startAt(2019.0);
  h().removeObjectMethod("Graphics", kDrawLineDouble);
  h().removeObjectMethod("Graphics", kDrawPolygonDouble);
  h().removeObjectMethod("Graphics", kFillPolygonInteger);
  Value g = h().newGraphics();
  Value p = polygon({{1, 2}, {3, 4}});
  size_t live = h().liveObjects();
  h().call(line(1, 2, 3, 4), "Draw", {g});
  h().call(p, "Draw", {g});
  h().call(p, "Fill", {g});
  h().call(p, "DrawPath", {g});
  EXPECT_TRUE(h().drawLog().empty());
  EXPECT_EQ(h().liveObjects(), live) << "the point arrays are given back all the same";
}

TEST_F(Drawing, OldHostWithoutLegacyEntriesLoadsTheMethods) {
  host::Options options{2007.02};
  // Started with no libraries, so that the legacy entries can be removed before planar and then
  // lines are loaded.
  testing_support::PluginTest::start({}, options);
  h().removeEntry("graphicsDrawPolygon");
  h().removeEntry("RuntimeGraphicsDrawLine");
  h().load(planar());
  h().load(lines());
  Value g = h().newGraphics();
  Value p = polygon({{1.5, 2.5}, {3, 4}});
  h().call(p, "Draw", {g});
  h().call(p, "DrawPath", {g});
  h().call(p, "Fill", {g});
  ASSERT_EQ(h().drawLog().size(), 3u);
  // Draw and DrawPath fall back to the current integer declarations, while Fill keeps
  // graphicsFillPolygon because that entry was left in place.
  EXPECT_EQ(h().drawLog()[0].declaration, kDrawPolygonInteger);
  EXPECT_EQ(h().drawLog()[1].declaration, kDrawLineInteger);
  EXPECT_EQ(h().drawLog()[2].declaration, "graphicsFillPolygon");
}

TEST_F(Drawing, NilGraphics) {
  startAt(2019.0);
  Value l = line(1, 2, 3, 4);
  Value p = polygon({{1, 2}, {3, 4}});
  const char* polygonMethods[] = {"Draw(g as Graphics)",     "Draw(g as WebGraphics)",
                                  "DrawPath(g as Graphics)", "DrawPath(g as WebGraphics)",
                                  "Fill(g as Graphics)",     "Fill(g as WebGraphics)"};
  for (const char* m : polygonMethods) {
    // A Nil argument cannot pick between overloads, so each method is invoked by its exact
    // declaration; every one raises NilObjectException and draws nothing.
    h().invoke(p, method("PolygonF", m), {Value::nil()});
    EXPECT_EQ(h().lastException(), "NilObjectException") << m;
  }
  for (const char* m : {"Draw(g as Graphics)", "Draw(g as WebGraphics)"}) {
    h().invoke(l, method("LineF", m), {Value::nil()});
    EXPECT_EQ(h().lastException(), "NilObjectException") << m;
  }
  EXPECT_TRUE(h().drawLog().empty());
}

} // namespace
} // namespace lines_tests
