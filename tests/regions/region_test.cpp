// RegionF through the stand-in host, as Xojo code uses it: the set operations, the outlines a
// region keeps, fill rules, offsetting, stroking, bad input, and filling with holes read back
// pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/declaration.h"
#include "regions/region_data.h"
#include "support/deliverables.h"
#include "support/plugin_test.h"

using host::Value;
using testing_support::tested;

namespace {

struct XY {
  double x, y;
};

// The shoelace area with y downward: positive for outlines running counter-clockwise on screen.
double screenArea(const std::vector<XY>& c) {
  double twice = 0;
  for (size_t i = 0; i < c.size(); ++i) {
    const XY &a = c[i], &b = c[(i + 1) % c.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return -twice / 2;
}

// Whether two closed segments properly cross (touching ends or collinear overlaps excluded).
bool cross(XY a, XY b, XY c, XY d) {
  auto side = [](XY o, XY p, XY q) {
    const double v = (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    return (v > 0) - (v < 0);
  };
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// Whether the midpoint of some edge of the hole lies strictly inside the outline (even-odd).
bool holeInside(const std::vector<XY>& hole, const std::vector<XY>& outline) {
  auto inside = [&](XY p) {
    bool in = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
      const XY a = outline[i], b = outline[j];
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))
        in = !in;
    }
    return in;
  };
  for (size_t i = 0; i < hole.size(); ++i) {
    const XY a = hole[i], b = hole[(i + 1) % hole.size()];
    if (inside({(a.x + b.x) / 2, (a.y + b.y) / 2})) return true;
  }
  return false;
}

class Regions : public testing_support::PluginTest {
protected:
  void SetUp() override { start({tested("planar"), tested("lines"), tested("regions")}); }
  host::Host& h() { return host(); }

  Value rect(double l, double t, double r, double b) { return h().create("RectF", {l, t, r, b}); }
  Value polygon(const std::vector<XY>& corners) {
    Value p = h().create("PolygonF");
    for (const XY& c : corners) h().call(p, "Add", {c.x, c.y});
    return p;
  }
  Value region(const Value& shape) { return h().create("RegionF", {shape}); }
  Value box(double l, double t, double r, double b) { return region(rect(l, t, r, b)); }
  double area(const Value& region) { return h().call(region, "Area").asDouble(); }
  double bound(const Value& region, const char* side) {
    return h().get(h().call(region, "Bounds"), side).asDouble();
  }
  const host::MethodInfo& method(const std::string& declaration) {
    for (const host::MethodInfo& m : h().findClass("RegionF")->methods)
      if (m.declaration.text == declaration) return m;
    throw std::logic_error("no RegionF." + declaration);
  }
  // A RegionF member called with these arguments, `declared` the classes of nil ones.
  Value callMember(const Value& region, const host::MethodInfo& m, const std::vector<Value>& args,
                   const std::vector<std::string>& declared) {
    if (m.declaration.name == "Constructor") return h().create("RegionF", args, declared);
    return h().invoke(region, m, args);
  }
  // An argument every member takes: an object of the class, or a number that is none's limit.
  Value usableArgument(const std::string& type) {
    if (type == "Double") return 1.0;
    if (type == "Integer") return 1; // a fill rule, join and cap
    if (type == "Boolean") return false;
    if (type == "PolygonF") return polygon({{0, 0}, {4, 0}, {0, 4}});
    if (type == "RectF") return rect(0, 0, 4, 4);
    if (type == "RegionF") return box(0, 0, 4, 4);
    if (type == "LineF") return h().create("LineF", {0.0, 0.0, 4.0, 0.0});
    if (type == "PointF") return h().create("PointF", {1.0, 1.0});
    if (type == "Graphics") return h().newGraphics();
    if (type == "WebGraphics") return h().newWebGraphics();
    throw std::logic_error("no argument of type " + type);
  }

  // The outlines as the region's block holds them, each with its hole flag.
  struct Outline {
    std::vector<XY> corners;
    bool hole;
  };
  std::vector<Outline> outlines(const Value& region) {
    const auto& d = h().data<regions::RegionFData>(region);
    std::vector<Outline> all;
    for (int64_t k = 0; k < d.outlineCount; ++k) {
      Outline o{{}, d.outlines[k].isHole != 0};
      for (int64_t i = 0; i < d.outlines[k].count; ++i) {
        const auto& p = d.corners[d.outlines[k].first + i];
        o.corners.push_back({p.x, p.y});
      }
      all.push_back(o);
    }
    return all;
  }

  // Whether two regions hold the same outlines, bit for bit.
  bool sameOutlines(const Value& a, const Value& b) {
    const std::vector<Outline> x = outlines(a), y = outlines(b);
    if (x.size() != y.size()) return false;
    for (size_t k = 0; k < x.size(); ++k) {
      if (x[k].hole != y[k].hole || x[k].corners.size() != y[k].corners.size()) return false;
      for (size_t i = 0; i < x[k].corners.size(); ++i)
        if (x[k].corners[i].x != y[k].corners[i].x || x[k].corners[i].y != y[k].corners[i].y)
          return false;
    }
    return true;
  }

  // That the last call raised `exception` with exactly `message`.
  void expectRaised(const char* exception, const std::string& message) {
    EXPECT_EQ(h().lastException(), exception);
    EXPECT_EQ(h().lastExceptionMessage(), message);
  }

  // What every region must be: outer outlines counter-clockwise, each hole clockwise right after
  // an outer outline or another hole and inside the last outer outline before it, no outline
  // crossing itself or another.
  void expectValid(const Value& region) {
    const std::vector<Outline> all = outlines(region);
    const Outline* outer = nullptr;
    for (size_t k = 0; k < all.size(); ++k) {
      const double a = screenArea(all[k].corners);
      EXPECT_EQ(a < 0, all[k].hole) << "outline " << k + 1 << " runs the wrong way";
      if (!all[k].hole)
        outer = &all[k];
      else if (!outer)
        ADD_FAILURE() << "a hole comes first";
      else
        EXPECT_TRUE(holeInside(all[k].corners, outer->corners))
            << "hole " << k + 1 << " lies outside";
    }
    std::vector<std::pair<XY, XY>> edges;
    for (const Outline& o : all)
      for (size_t i = 0; i < o.corners.size(); ++i)
        edges.push_back({o.corners[i], o.corners[(i + 1) % o.corners.size()]});
    for (size_t i = 0; i < edges.size(); ++i)
      for (size_t j = i + 1; j < edges.size(); ++j)
        ASSERT_FALSE(cross(edges[i].first, edges[i].second, edges[j].first, edges[j].second))
            << "edges " << i << " and " << j << " cross";
  }
};

TEST_F(Regions, SetOperationsByMethodOperatorAndOperand) {
  const Value a = box(0, 0, 10, 10), b = box(5, 5, 15, 15);
  struct Case {
    const char *method, *op;
    double area;
  } cases[] = {{"Union", "Operator_Or", 175},
               {"Intersection", "Operator_And", 25},
               {"Difference", "Operator_Subtract", 75},
               {"ExclusiveOr", "Operator_XOr", 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    const Value byRegion = h().call(a, c.method, {b});
    EXPECT_DOUBLE_EQ(area(byRegion), c.area);
    EXPECT_DOUBLE_EQ(area(h().call(a, c.op, {b})), c.area);
    EXPECT_DOUBLE_EQ(area(h().call(a, c.method, {rect(5, 5, 15, 15)})), c.area);
    EXPECT_DOUBLE_EQ(area(h().call(a, c.method, {polygon({{5, 5}, {15, 5}, {15, 15}, {5, 15}})})),
                     c.area);
    expectValid(byRegion);
  }
  EXPECT_DOUBLE_EQ(area(a), 100) << "operands stay as they were";
  EXPECT_DOUBLE_EQ(area(b), 100);
}

// A host that asks a long operation to end has it end: the engine unwinds out of its work by
// the exception it throws for it, and the call gives no region, raises nothing and changes no
// operand. Asked nothing, the same operation finishes.
TEST_F(Regions, AnOperationTheHostStopsEndsAndChangesNothing) {
  // A scribble crossing itself thousands of times: several times the steps the engine takes
  // between two questions.
  std::vector<XY> scribble;
  uint32_t state = 12345;
  auto next = [&] { return (state = state * 1103515245u + 12345u) >> 8 & 0xffff; };
  for (int i = 0; i < 200; ++i) scribble.push_back({next() / 655.36, next() / 655.36});
  const Value square = box(0, 0, 50, 50), outline = polygon(scribble);

  int asked = 0;
  h().setStopQuestion([&] {
    ++asked;
    return true;
  });
  const Value stopped = h().call(square, "Union", {outline});
  EXPECT_GT(asked, 0) << "the engine never asked";
  EXPECT_TRUE(stopped.isNil());
  EXPECT_EQ(h().lastException(), "");
  EXPECT_DOUBLE_EQ(area(square), 2500);

  h().setStopQuestion([] { return false; });
  const Value finished = h().call(square, "Union", {outline});
  ASSERT_FALSE(finished.isNil());
  EXPECT_GT(area(finished), 2500);
  expectValid(finished);
  h().setStopQuestion(nullptr);
}

TEST_F(Regions, HolesFollowTheirOutlineAndRunTheOtherWay) {
  // A frame, and a square island inside its hole.
  Value frame = h().call(box(0, 0, 30, 30), "Difference", {rect(5, 5, 25, 25)});
  frame = h().call(frame, "Union", {rect(10, 10, 20, 20)});
  expectValid(frame);
  ASSERT_EQ(h().get(frame, "OutlineCount").asInteger(), 3);
  EXPECT_FALSE(h().call(frame, "IsHole", {1}).asBoolean());
  EXPECT_TRUE(h().call(frame, "IsHole", {2}).asBoolean());
  EXPECT_FALSE(h().call(frame, "IsHole", {3}).asBoolean());
  EXPECT_DOUBLE_EQ(h().call(h().call(frame, "Outline", {1}), "Area").asDouble(), 900);
  EXPECT_DOUBLE_EQ(h().call(h().call(frame, "Outline", {2}), "Area").asDouble(), -400);
  EXPECT_DOUBLE_EQ(area(frame), 600);
  const struct {
    double x, y;
    bool inside;
  } points[] = {{2, 2, true}, {7, 7, false}, {15, 15, true}, {40, 1, false}};
  for (const auto& p : points)
    EXPECT_EQ(h().call(frame, "Contains", {p.x, p.y}).asBoolean(), p.inside) << p.x << "," << p.y;
  const Value bounds = h().call(frame, "Bounds");
  EXPECT_EQ(h().get(bounds, "Right").asDouble(), 30);
  EXPECT_EQ(h().get(bounds, "Bottom").asDouble(), 30);
}

TEST_F(Regions, FillRulesOfASelfCrossingOutline) {
  // A pentagram drawn in one stroke: its centre is covered twice.
  std::vector<XY> star;
  for (int k = 0; k < 5; ++k)
    star.push_back({50 + 40 * std::cos(k * 4 * std::numbers::pi / 5),
                    50 + 40 * std::sin(k * 4 * std::numbers::pi / 5)});
  const Value p = polygon(star);
  const double turning = screenArea(star) > 0 ? 1 : -1; // which sign the centre's winding has
  struct Case {
    int rule;
    bool centre;
  } cases[] = {{0, false}, {1, true}, {2, turning < 0}, {3, turning > 0}};
  for (const Case& c : cases) {
    const Value r = h().create("RegionF", {p, c.rule});
    EXPECT_EQ(h().call(r, "Contains", {50.0, 50.0}).asBoolean(), c.centre) << "rule " << c.rule;
    expectValid(r);
  }
  EXPECT_DOUBLE_EQ(area(region(p)), area(h().create("RegionF", {p, 0})))
      << "a polygon is read by the even-odd rule";
}

// Several outlines at once, read together by a fill rule: a square with a square inside it, the
// inner one running the same way as the outer or the other way, and two overlapping squares.
TEST_F(Regions, OutlinesTogetherByAFillRule) {
  const Value outer = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const Value inner = polygon({{2, 2}, {8, 2}, {8, 8}, {2, 8}});
  const Value reversed = polygon({{2, 2}, {2, 8}, {8, 8}, {8, 2}});
  const Value beside = polygon({{5, 5}, {15, 5}, {15, 15}, {5, 15}});
  const struct Case {
    const char* what;
    std::vector<Value> outlines;
    int rule;
    double area;
    int64_t outlineCount;
  } cases[] = {
      {"a hole by the even-odd rule", {outer, inner}, 0, 64, 2},
      {"both counted by the non-zero rule", {outer, inner}, 1, 100, 1},
      {"a hole running the other way, non-zero", {outer, reversed}, 1, 64, 2},
      {"overlapping squares, even-odd", {outer, beside}, 0, 150, 2},
      {"overlapping squares, non-zero", {outer, beside}, 1, 175, 1},
      {"no outlines", {}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value r = h().create("RegionF", {h().newArray("PolygonF", c.outlines), c.rule});
    EXPECT_EQ(h().lastException(), "");
    EXPECT_DOUBLE_EQ(area(r), c.area);
    EXPECT_EQ(h().get(r, "OutlineCount").asInteger(), c.outlineCount);
    expectValid(r);
  }
  // Both squares wind the same way: one of the signed rules keeps their union, the other nothing.
  const Value squares = h().newArray("PolygonF", {outer, beside});
  const double positive = area(h().create("RegionF", {squares, 2}));
  const double negative = area(h().create("RegionF", {squares, 3}));
  EXPECT_EQ(std::min(positive, negative), 0);
  EXPECT_EQ(std::max(positive, negative), 175);
  // The same as one polygon's region, for one outline.
  EXPECT_TRUE(
      sameOutlines(h().create("RegionF", {h().newArray("PolygonF", {beside}), 0}), region(beside)));
}

TEST_F(Regions, BadOutlinesAreNamed) {
  const Value square = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const Value broken = polygon({{0, 0}, {10, 0}, {std::nan(""), 10}});
  const struct Case {
    std::vector<Value> outlines;
    int rule;
    const char* exception;
    const char* message;
  } cases[] = {
      {{square, Value::nil()}, 0, "NilObjectException", "RegionF.Constructor: outlines(1) is Nil"},
      {{square, square, broken},
       1,
       "InvalidArgumentException",
       "RegionF.Constructor: corner 3 of outlines(2) is not a finite number within ±2^500"},
      {{square},
       4,
       "InvalidArgumentException",
       "RegionF.Constructor: fill rule 4 is none of 0 (even-odd), 1 (non-zero), 2 (positive), 3 "
       "(negative)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_TRUE(h().create("RegionF", {h().newArray("PolygonF", c.outlines), c.rule}).isNil());
    expectRaised(c.exception, c.message);
  }
}

TEST_F(Regions, InsetShrinksGrowsAndDropsWhatVanishes) {
  Value r = box(0, 0, 10, 10);
  h().call(r, "Inset", {-1.0});
  // 10 × 10 grown by 1 with round corners: 100 + 40 + π, less what the chords of arcs within
  // 0.25 % of the radius cut off (at most the arcs' length, 2π, times that).
  EXPECT_LE(area(r), 140 + std::numbers::pi);
  EXPECT_GE(area(r), 140 + std::numbers::pi - 2 * std::numbers::pi * 0.0025);
  expectValid(r);
  h().call(r, "Inset", {4.0}); // back in by 4: a 4 × 4 square, the corners sharp again
  EXPECT_NEAR(area(r), 16, 1e-4);
  h().call(r, "Inset", {3.0});
  EXPECT_TRUE(h().call(r, "IsEmpty").asBoolean());
  EXPECT_EQ(h().get(r, "OutlineCount").asInteger(), 0);

  Value miter = box(0, 0, 10, 10);
  h().call(miter, "Inset", {-1.0, 1, 2.0});
  EXPECT_NEAR(area(miter), 144, 1e-4) << "right-angled miters stay within the limit";
  Value square = box(0, 0, 10, 10);
  h().call(square, "Inset", {-1.0, 2, 2.0});
  EXPECT_GT(area(square), 140);
  EXPECT_LT(area(square), 144);
}

TEST_F(Regions, StrokedPathsAndLines) {
  const Value line = h().create("LineF", {0.0, 0.0, 100.0, 0.0});
  const struct {
    int cap;
    double area;
  } caps[] = {{0, 1000}, {1, 1000 + 25 * std::numbers::pi}, {2, 1100}};
  for (const auto& c : caps) {
    const Value band = h().create("RegionF", {line, 10.0, c.cap});
    EXPECT_NEAR(area(band), c.area, c.area * 0.001) << "cap " << c.cap;
  }
  const Value ring =
      h().create("RegionF", {polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}}), 2.0, true, 1, 0});
  EXPECT_NEAR(area(ring), 22 * 22 - 18 * 18, 1e-3) << "a closed path is a frame";
  EXPECT_EQ(h().get(ring, "OutlineCount").asInteger(), 2);
}

TEST_F(Regions, AreaOfUnionAndIntersectionAddUp) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> radius(30, 100), turn(0, 2 * std::numbers::pi);
  for (int round = 0; round < 20; ++round) {
    std::vector<Value> shapes;
    for (int s = 0; s < 2; ++s) {
      std::vector<XY> corners;
      const int n = 3 + round % 9;
      for (int k = 0; k < n; ++k) {
        const double a = turn(random), r = radius(random);
        corners.push_back({100 + s * 30 + r * std::cos(a), 100 + r * std::sin(a)});
      }
      shapes.push_back(region(polygon(corners)));
    }
    const Value u = h().call(shapes[0], "Operator_Or", {shapes[1]});
    const Value i = h().call(shapes[0], "Operator_And", {shapes[1]});
    EXPECT_NEAR(area(u) + area(i), area(shapes[0]) + area(shapes[1]), 1e-3) << "round " << round;
    expectValid(u);
    expectValid(i);
    expectValid(h().call(shapes[0], "Operator_XOr", {shapes[1]}));
  }
}

// Exclusive ors whose pieces touch one another at corners, once along overlapping edges: each
// piece must come out on its own side (such pieces once came out as holes outside every outline).
TEST_F(Regions, ExclusiveOrOfPiecesTouchingAtCorners) {
  struct Case {
    std::vector<XY> a, b;
  } cases[] = {
      {{{275, -589},
        {-540, 950},
        {-138, -1000},
        {-766, 503},
        {503, 503},
        {136, -565},
        {-822, -993},
        {692, 870}},
       {{-290, -322}, {-220, -660}, {64, 293}, {96, -336}, {-589, 564}, {-38, -950}}},
      {{{-1000, -1000}, {-84, -84}, {-744, -1000}},
       {{-84, -84}, {-84, -131}, {-157, -157}, {-84, -84}, {-330, -964}, {-1000, -1000}}},
  };
  for (const Case& c : cases) {
    const Value a = region(polygon(c.a)), b = region(polygon(c.b));
    const Value both = h().call(a, "Operator_Or", {b}), common = h().call(a, "Operator_And", {b});
    const Value either = h().call(a, "Operator_XOr", {b});
    EXPECT_NEAR(area(either), area(both) - area(common), 1e-3);
    expectValid(either);
  }
}

TEST_F(Regions, DegenerateAndEmptyOperands) {
  const Value empty = h().create("RegionF");
  const Value spike = region(polygon({{0, 0}, {10, 0}, {5, 0}}));
  const Value repeated = region(polygon({{0, 0}, {0, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}}));
  EXPECT_TRUE(h().call(spike, "IsEmpty").asBoolean());
  EXPECT_DOUBLE_EQ(area(repeated), 100);
  EXPECT_DOUBLE_EQ(area(h().call(empty, "Operator_Or", {empty})), 0);
  EXPECT_DOUBLE_EQ(area(h().call(empty, "Operator_Or", {repeated})), 100);
  EXPECT_DOUBLE_EQ(area(h().call(repeated, "Operator_Subtract", {empty})), 100);
  // Shared edges and a shared corner merge or stay apart as they should.
  const Value side = h().call(box(0, 0, 10, 10), "Operator_Or", {box(10, 0, 20, 10)});
  EXPECT_EQ(h().get(side, "OutlineCount").asInteger(), 1);
  EXPECT_DOUBLE_EQ(area(side), 200);
  const Value corner = h().call(box(0, 0, 10, 10), "Operator_Or", {box(10, 10, 20, 20)});
  EXPECT_DOUBLE_EQ(area(corner), 200);
  expectValid(corner);
  EXPECT_FALSE(h().call(box(0, 0, 10, 10), "Intersects", {box(10, 0, 20, 10)}).asBoolean());
  EXPECT_TRUE(h().call(box(0, 0, 10, 10), "Intersects", {box(9, 0, 20, 10)}).asBoolean());
  const Value bounds = h().call(empty, "Bounds");
  EXPECT_EQ(h().get(bounds, "Right").asDouble(), 0);
}

TEST_F(Regions, BadInputRaisesAndChangesNothing) {
  const double nan = std::nan(""), inf = INFINITY;
  Value r = box(0, 0, 10, 10);
  const Value bad = polygon({{0, 0}, {1, 0}, {1, inf}});
  EXPECT_TRUE(h().call(r, "Operator_Or", {region(bad)}).isNil());

  EXPECT_TRUE(h().call(r, "Union", {bad}).isNil());
  EXPECT_EQ(h().lastException(), "InvalidArgumentException");
  EXPECT_EQ(
      h().lastExceptionMessage(),
      "RegionF.Union: corner 3 of outline 1 of the polygon is not a finite number within ±2^500");
  h().call(r, "Inset", {nan});
  EXPECT_EQ(h().lastException(), "InvalidArgumentException");
  // Beyond the range whose scaling to the engine's grid is safe.
  EXPECT_TRUE(h().create("RegionF", {polygon({{0, 0}, {1e200, 0}, {0, 1}})}).isNil());
  EXPECT_EQ(h().lastException(), "InvalidArgumentException");
  h().call(r, "Inset", {-1e200});
  EXPECT_EQ(h().lastException(), "InvalidArgumentException");
  h().call(r, "Inset", {1.0, 7, 2.0});
  EXPECT_EQ(h().lastException(), "InvalidArgumentException");
  EXPECT_NE(h().lastExceptionMessage().find("join 7"), std::string::npos);
  EXPECT_TRUE(h().create("RegionF", {polygon({{0, 0}, {1, 0}, {1, 1}}), 4}).isNil());
  EXPECT_EQ(h().lastException(), "InvalidArgumentException");
  EXPECT_DOUBLE_EQ(area(r), 100) << "nothing changed";

  h().call(r, "Outline", {0});
  EXPECT_EQ(h().lastException(), "OutOfBoundsException");
  h().call(r, "IsHole", {2});
  EXPECT_EQ(h().lastException(), "OutOfBoundsException");
  for (const char* method : {"Operator_Or", "Intersects", "Operator_And"}) {
    h().call(r, method, {Value::nil()});
    EXPECT_EQ(h().lastException(), "NilObjectException") << method;
  }
}

// Every Double a member takes, NaN, infinite or beyond ±2^500, raises naming the member and the
// argument, and leaves the region as it was, so that what follows still works (once, a region
// moved by NaN had no area, and its hull wrote past its buffer).
TEST_F(Regions, EveryNumberIsCheckedBeforeAnythingChanges) {
  const double bad[] = {std::nan(""), INFINITY, -INFINITY, 0x1p501};
  const Value r = box(0, 0, 10, 10), before = box(0, 0, 10, 10);
  int checked = 0;
  for (const host::MethodInfo& m : h().findClass("RegionF")->methods) {
    // A point with a coordinate that is not a number lies in no region: Contains answers False.
    if (m.declaration.name == "Contains") continue;
    const std::vector<host::Parameter>& params = m.declaration.params;
    for (size_t i = 0; i < params.size(); ++i) {
      if (params[i].type != "Double") continue;
      const std::string message =
          "RegionF." + m.declaration.name + ": " + params[i].name +
          (params[i].name == "miterLimit" ? " is not a finite number from 1 to 2^500"
                                          : " is not a finite number within ±2^500");
      for (const double v : bad) {
        SCOPED_TRACE(m.declaration.text + " with " + params[i].name + " " + std::to_string(v));
        std::vector<Value> args;
        for (const host::Parameter& p : params) args.push_back(usableArgument(p.type));
        args[i] = v;
        EXPECT_NE(callMember(r, m, args, {}).kind(), Value::Kind::Object);
        expectRaised("InvalidArgumentException", message);
        EXPECT_TRUE(sameOutlines(r, before));
        ++checked;
      }
    }
  }
  // Two widths, two deltas, a miter limit, a tolerance, four offsets and factors, a factor, an
  // angle: the loop cannot have passed them by.
  EXPECT_GE(checked, 4 * 12);
  EXPECT_FALSE(h().call(r, "Contains", {std::nan(""), 5.0}).asBoolean());
  EXPECT_EQ(h().lastException(), "");
  EXPECT_DOUBLE_EQ(h().call(h().call(r, "ConvexHull"), "Area").asDouble(), 100);
  EXPECT_DOUBLE_EQ(area(h().call(r, "Clone")), 100);
}

// Numbers that come inside an object: corners of operands and paths, and the centre of a turn.
TEST_F(Regions, CornersAndCentresAreChecked) {
  const double nan = std::nan("");
  const Value r = box(0, 0, 10, 10), before = box(0, 0, 10, 10);
  const Value line = h().create("LineF", {0.0, 0.0, nan, 0.0});
  const Value path = polygon({{0, 0}, {1, 0}, {1, INFINITY}});
  const struct {
    const char* what;
    std::function<Value()> call;
    const char* message;
  } cases[] = {
      {"a turn's centre",
       [&] {
         return h().call(r, "Rotate", {30.0, h().create("PointF", {nan, 0.0})});
       },
       "RegionF.Rotate: centre.x is not a finite number within ±2^500"},
      {"a turn's centre",
       [&] {
         return h().call(r, "Rotate", {30.0, h().create("PointF", {0.0, 1e200})});
       },
       "RegionF.Rotate: centre.y is not a finite number within ±2^500"},
      {"a rectangle", [&] { return h().call(r, "Intersection", {rect(0, 0, 1e200, 1)}); },
       "RegionF.Intersection: corner 2 of outline 1 of the rectangle is not a finite number "
       "within ±2^500"},
      {"a line",
       [&] {
         return h().create("RegionF", {line, 2.0, 1});
       },
       "RegionF.Constructor: corner 2 of outline 1 of the line is not a finite number within "
       "±2^500"},
      {"a path",
       [&] {
         return h().create("RegionF", {path, 2.0, false, 0, 0});
       },
       "RegionF.Constructor: corner 3 of outline 1 of the path is not a finite number within "
       "±2^500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(c.call().kind(), Value::Kind::Object);
    expectRaised("InvalidArgumentException", c.message);
  }
  EXPECT_TRUE(sameOutlines(r, before));
}

// A transform whose result would leave ±2^500 raises, and no corner moves.
TEST_F(Regions, TransformsThatWouldLeaveTheRangeRaise) {
  const Value r = box(-3e150, -3e150, 3e150, 3e150), before = box(-3e150, -3e150, 3e150, 3e150);
  const Value origin = h().create("PointF", {0.0, 0.0});
  const struct {
    const char* method;
    std::vector<Value> args;
  } cases[] = {
      {"Offset", {1e150, 0.0}}, {"Offset", {0.0, -1e150}},  {"Scale", {2.0}},
      {"Scale", {1.0, -1.5}},   {"Rotate", {45.0, origin}}, {"Inset", {-1e150}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    h().call(r, c.method, c.args);
    EXPECT_EQ(h().lastException(), "InvalidArgumentException");
    EXPECT_EQ(h().lastExceptionMessage().rfind(std::string("RegionF.") + c.method +
                                                   ": the result would leave ±2^500 at corner ",
                                               0),
              0u)
        << h().lastExceptionMessage();
    EXPECT_TRUE(sameOutlines(r, before));
  }
  h().call(r, "Offset", {0.2e150, 0.2e150});
  EXPECT_EQ(h().lastException(), "") << "the corners may come near the limits";
  const Value band = h().create("RegionF", {h().create("LineF", {0.0, 0.0, 3e150, 0.0}), 1e150, 2});
  EXPECT_TRUE(band.isNil());
  EXPECT_EQ(h().lastExceptionMessage().rfind("RegionF.Constructor: the result would leave", 0), 0u);
}

// The factors' signs decide whether a scaling mirrors or empties the region, not their product,
// which tiny factors round to zero (such a scaling once emptied the region).
TEST_F(Regions, TinyFactorsOfOppositeSignsMirror) {
  Value r = box(0, 0, 10, 10);
  h().call(r, "Scale", {-1e-170, 1e-160});
  EXPECT_FALSE(h().call(r, "IsEmpty").asBoolean());
  // Back, within the range of a factor.
  for (int twice = 0; twice < 2; ++twice) h().call(r, "Scale", {1e85, 1e80});
  EXPECT_NEAR(area(r), 100, 1e-9);
  expectValid(r);
}

// A nil argument of any member raises NilObjectException naming the member and the argument,
// and changes nothing.
TEST_F(Regions, EveryNilArgumentIsNamed) {
  // The operators share their methods' names.
  const std::map<std::string, std::string> named = {{"Operator_Or", "Union"},
                                                    {"Operator_And", "Intersection"},
                                                    {"Operator_Subtract", "Difference"},
                                                    {"Operator_XOr", "ExclusiveOr"}};
  const Value r = box(0, 0, 10, 10), before = box(0, 0, 10, 10);
  int checked = 0;
  for (const host::MethodInfo& m : h().findClass("RegionF")->methods) {
    const std::vector<host::Parameter>& params = m.declaration.params;
    for (size_t i = 0; i < params.size(); ++i) {
      // An array is never Nil in Xojo; a Nil element is named by BadOutlinesAreNamed.
      if (host::typeKind(params[i].type) != host::TypeKind::Class || params[i].array) continue;
      SCOPED_TRACE(m.declaration.text + " with " + params[i].name + " Nil");
      std::vector<Value> args;
      std::vector<std::string> declared;
      for (const host::Parameter& p : params) {
        args.push_back(p.array ? h().newArray(p.type, {usableArgument(p.type)})
                               : usableArgument(p.type));
        declared.push_back(p.array ? "" : p.type);
      }
      args[i] = Value::nil();
      EXPECT_NE(callMember(r, m, args, declared).kind(), Value::Kind::Object);
      const auto operatorName = named.find(m.declaration.name);
      const std::string name =
          operatorName == named.end() ? m.declaration.name : operatorName->second;
      expectRaised("NilObjectException", "RegionF." + name + ": " + params[i].name + " is Nil");
      EXPECT_TRUE(sameOutlines(r, before));
      ++checked;
    }
  }
  EXPECT_GE(checked, 20);
  EXPECT_TRUE(h().drawLog().empty());
}

// A miter is kept where it reaches no further than the limit times the distance from its corner,
// and squared off across its bisector at that reach where it would. A kite grown by 1 with miter
// joins: its right tip (the miter √17 long) and left tip (√5), each on the kite's axis, are kept
// as their limit allows, else cut at the limit; its top corner, whose miter is about 1.07 long,
// is kept from a limit of 1.5 on.
TEST_F(Regions, MiterLimitsAreHonoured) {
  const XY right{40, 0}, top{0, -10}, left{-20, 0}, bottom{0, 10};
  // Where a miter join of an outline running counter-clockwise on screen puts a corner grown by
  // 1: along the sum of its edges' outward normals, 1 / cos(half the turn) from the corner.
  auto miter = [](XY from, XY at, XY to) {
    auto normal = [](XY a, XY b) {
      const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
      return XY{-dy / length, dx / length};
    };
    const XY n = normal(from, at), m = normal(at, to);
    const double scale = 1 / (1 + n.x * m.x + n.y * m.y);
    return XY{at.x + (n.x + m.x) * scale, at.y + (n.y + m.y) * scale};
  };
  const double rightTip = miter(bottom, right, top).x, leftTip = miter(top, left, bottom).x;
  const double topTip = miter(right, top, left).y;
  ASSERT_NEAR(rightTip, 40 + std::sqrt(17.0), 1e-12);
  ASSERT_NEAR(leftTip, -20 - std::sqrt(5.0), 1e-12);
  const Value kite = region(polygon({right, top, left, bottom}));
  const struct {
    double limit, right, left;
  } cases[] = {
      {1, 41, -21},
      {1.5, 41.5, -21.5},
      {2, 42, -22},
      {2.2, 42.2, -22.2},
      {2.3, 42.3, leftTip},
      {4.1, 44.1, leftTip},
      {4.2, rightTip, leftTip},
      {100, rightTip, leftTip},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    const Value grown = h().call(kite, "Clone");
    h().call(grown, "Inset", {-1.0, 1, c.limit});
    EXPECT_NEAR(bound(grown, "Right"), c.right, 1e-12);
    EXPECT_NEAR(bound(grown, "Left"), c.left, 1e-12);
    if (c.limit >= 1.5) {
      EXPECT_NEAR(bound(grown, "Top"), topTip, 1e-12);
    } else {
      EXPECT_GT(bound(grown, "Top"), topTip);
    }
    expectValid(grown);
  }
  for (const double limit : {0.999, 0.0, -2.0}) {
    h().call(kite, "Inset", {-1.0, 1, limit});
    expectRaised("InvalidArgumentException",
                 "RegionF.Inset: miterLimit is not a finite number from 1 to 2^500");
  }
}

// However large a distance is against the region, the grown region reaches exactly that far
// beyond it (it once came back empty from 10^10 on): the band is computed from the corners
// themselves, and only its result goes to the grid of the grown region.
TEST_F(Regions, HugeDistancesAreHonoured) {
  const struct {
    double delta;
    int join;
  } cases[] = {{-1e9, 0}, {-1e10, 0}, {-1e11, 0}, {-1e140, 0}, {-1e9, 1}, {-1e10, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.delta) + " join " + std::to_string(c.join));
    const Value r = box(0, 0, 10, 10);
    h().call(r, "Inset", {c.delta, c.join, 2.0});
    EXPECT_EQ(h().lastException(), "");
    EXPECT_EQ(bound(r, "Right"), 10 - c.delta);
    EXPECT_EQ(bound(r, "Left"), c.delta);
  }
  // Shrinking by as much leaves nothing.
  const Value frame = h().call(box(0, 0, 10, 10), "Difference", {rect(4, 4, 6, 6)});
  h().call(frame, "Inset", {1e11});
  EXPECT_EQ(h().lastException(), "");
  EXPECT_TRUE(h().call(frame, "IsEmpty").asBoolean());
  // A band much wider than its path is long.
  const Value band = h().create("RegionF", {h().create("LineF", {0.0, 0.0, 10.0, 0.0}), 1e12, 0});
  EXPECT_EQ(h().lastException(), "");
  EXPECT_EQ(area(band), 1e13);
}

// A path of one corner, or a line of no length, has no direction: stroked, it takes the shape of
// its caps whatever its joins, closed or not (it once took the join's shape, whatever the cap).
TEST_F(Regions, PointsStrokedTakeTheShapeOfTheirCaps) {
  const double disc = std::numbers::pi * 2 * 2; // width 4
  const struct {
    int cap;
    double area, halfSide; // halfSide: how far the bounds reach from the point
  } caps[] = {{0, 0, 0}, {1, disc, 2}, {2, 16, 2}};
  const Value point = polygon({{5, 5}});
  const Value repeated = polygon({{5, 5}, {5, 5}, {5, 5}});
  const Value line = h().create("LineF", {5.0, 5.0, 5.0, 5.0});
  for (const auto& c : caps) {
    std::vector<std::pair<std::string, Value>> strokes;
    for (const int join : {0, 1, 2})
      for (const bool closed : {false, true}) {
        const std::string how = " join " + std::to_string(join) + (closed ? " closed" : " open");
        strokes.push_back(
            {"one corner" + how, h().create("RegionF", {point, 4.0, closed, join, c.cap})});
        strokes.push_back({"one corner thrice" + how,
                           h().create("RegionF", {repeated, 4.0, closed, join, c.cap})});
      }
    strokes.push_back({"a line", h().create("RegionF", {line, 4.0, c.cap})});
    for (const auto& [what, stroke] : strokes) {
      SCOPED_TRACE(what + ", cap " + std::to_string(c.cap));
      // Round caps: arcs within 0.25 % of the radius, whose chords cut off at most that.
      EXPECT_NEAR(area(stroke), c.area, c.area * 0.005);
      if (c.cap == 0) {
        EXPECT_TRUE(h().call(stroke, "IsEmpty").asBoolean());
        continue;
      }
      // A disc's polygon may miss the true circle by the arcs' tolerance, 0.25 % of its radius.
      EXPECT_NEAR(bound(stroke, "Left"), 5 - c.halfSide, 0.005);
      EXPECT_NEAR(bound(stroke, "Bottom"), 5 + c.halfSide, 0.005);
      expectValid(stroke);
    }
  }
}

TEST_F(Regions, TransformsKeepOutlinesValid) {
  Value r = h().call(box(0, 0, 4, 2), "Operator_Or", {box(0, 0, 1, 6)});
  h().call(r, "Scale", {-2.0, 1.0});
  expectValid(r);
  EXPECT_DOUBLE_EQ(area(r), 2 * 12);
  h().call(r, "Offset", {10.0, 0.0});
  EXPECT_EQ(h().get(h().call(r, "Bounds"), "Left").asDouble(), 2);
  h().call(r, "Rotate", {90.0, h().create("PointF", {0.0, 0.0})});
  expectValid(r);
  const Value hull = h().call(r, "ConvexHull");
  // The L's hull: its 8 × 6 box less the corner triangle of legs 4 and 6 that the L leaves out.
  EXPECT_NEAR(h().call(hull, "Area").asDouble(), 48 - 12, 1e-4);
  const Value copy = h().call(r, "Clone");
  h().call(r, "Scale", {0.0});
  EXPECT_TRUE(h().call(r, "IsEmpty").asBoolean());
  EXPECT_NEAR(area(copy), 24, 1e-4);
}

TEST_F(Regions, TrianglesCoverTheRegionExactly) {
  // A frame with an island in its hole: two outer outlines, one of them with a hole.
  Value r = h().call(box(0, 0, 30, 30), "Difference", {rect(5, 5, 25, 25)});
  r = h().call(r, "Union", {rect(10, 10, 20, 20)});
  const auto count = h().call(r, "TriangleCount").asInteger();
  ASSERT_GE(count, 10);
  double sum = 0;
  for (XojoInteger k = 1; k <= count; ++k) {
    const Value t = h().call(r, "Triangle", {k});
    ASSERT_EQ(h().get(t, "CornerCount").asInteger(), 3);
    const double a = h().call(t, "Area").asDouble();
    EXPECT_GT(a, 0) << "triangle " << k << " runs counter-clockwise on screen";
    sum += a;
  }
  EXPECT_NEAR(sum, area(r), 1e-9);
  // Moving keeps them; mirroring makes them again, the right way round.
  h().call(r, "Offset", {3.0, 4.0});
  EXPECT_EQ(h().call(r, "TriangleCount").asInteger(), count);
  h().call(r, "Scale", {-1.0, 1.0});
  EXPECT_GT(h().call(h().call(r, "Triangle", {1}), "Area").asDouble(), 0);
  h().call(r, "Triangle", {count + 1});
  EXPECT_EQ(h().lastException(), "OutOfBoundsException");
  EXPECT_EQ(h().call(h().create("RegionF"), "TriangleCount").asInteger(), 0);
}

#if TESSALINE_TEST_PICTURES // where the stand-in host draws pictures with cairo
TEST_F(Regions, FillLeavesHolesOpenWithoutSeams) {
  const Value picture = h().create("Picture", {40, 40});
  const Value g = h().get(picture, "Graphics");
  h().set(g, "DrawingColor", Value::color(0x00FF0000));
  Value frame = h().call(box(4, 4, 36, 36), "Difference", {rect(12, 12, 28, 28)});
  h().call(frame, "Fill", {g});
  const Value surface = h().get(picture, "RGBSurface");
  auto filled = [&](int x, int y) {
    return h().call(surface, "Pixel", {x, y}).asColor() == 0x00FF0000u;
  };
  int wrong = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inFrame = x >= 4 && x < 36 && y >= 4 && y < 36;
      const bool inHole = x >= 12 && x < 28 && y >= 12 && y < 28;
      if (filled(x, y) != (inFrame && !inHole)) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
}
#endif

} // namespace
