// The region's triangles, held to an exact cover (triangle_cover.h) on regions that meet
// themselves at corners (holes touching their outline and one another, outer outlines touching),
// on corners in line, on shapes with many turns, far from the origin, at the ends of the range
// and turned off the grid, and on the results of random set operations, whose holes touch
// wherever the grid of their corners lets them; and outlines of no valid region met safely.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine_operands.h"
#include "exact_sign.h"
#include "region_validity.h"
#include "regions/engine.h"
#include "regions/engine/exact.h"
#include "triangle_cover.h"

namespace {

using namespace regions;

using checks::Made;
using checks::Outline;
using checks::Shape;

struct Ring {
  Outline corners;
  bool hole;
};

// From the first corner, so that the sign holds far from the origin.
double twiceArea(const Outline& o) {
  double sum = 0;
  for (size_t i = 0; i < o.size(); ++i) {
    const geo::Point p{o[i].x - o[0].x, o[i].y - o[0].y},
        q{o[(i + 1) % o.size()].x - o[0].x, o[(i + 1) % o.size()].y - o[0].y};
    sum += q.x * p.y - p.x * q.y; // positive counter-clockwise on a y-down screen
  }
  return sum;
}

// The rings as a region, each turned the way its kind runs, in arrays of its own.
void writeRegion(const std::vector<Ring>& rings, RegionFData& r) {
  int64_t corners = 0;
  for (const Ring& ring : rings) corners += static_cast<int64_t>(ring.corners.size());
  r.outlineCount = static_cast<int64_t>(rings.size());
  r.cornerCount = corners;
  r.outlines = static_cast<RegionOutline*>(std::malloc(sizeof(RegionOutline) * rings.size()));
  r.corners = static_cast<geo::Point*>(std::malloc(sizeof(geo::Point) * corners));
  int64_t first = 0;
  for (size_t k = 0; k < rings.size(); ++k) {
    Outline c = rings[k].corners;
    if ((twiceArea(c) < 0) != rings[k].hole) std::reverse(c.begin(), c.end());
    std::copy(c.begin(), c.end(), r.corners + first);
    r.outlines[k] = {first, static_cast<int64_t>(c.size()), rings[k].hole ? 1 : 0};
    first += static_cast<int64_t>(c.size());
  }
}

Outline box(double left, double top, double right, double bottom) {
  return {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
}
Outline diamond(double x, double y, double r) {
  return {{x - r, y}, {x, y + r}, {x + r, y}, {x, y - r}};
}
Outline moved(Outline o, double dx, double dy) {
  for (geo::Point& p : o) p = {p.x + dx, p.y + dy};
  return o;
}

// A square of side 2n·s with every side cut into corners s apart.
Outline dottedSquare(int n, double s) {
  Outline o;
  for (int i = 0; i < 2 * n; ++i) o.push_back({0, i * s});
  for (int i = 0; i < 2 * n; ++i) o.push_back({i * s, 2 * n * s});
  for (int i = 0; i < 2 * n; ++i) o.push_back({2 * n * s, (2 * n - i) * s});
  for (int i = 0; i < 2 * n; ++i) o.push_back({(2 * n - i) * s, 0});
  return o;
}

// Teeth `length` long and 1 wide, 1 apart, standing on a bar 2 deep; on their side when
// `sideways`, so that their ends share a row.
Outline comb(int teeth, double length, bool sideways) {
  Outline o{{0, 0}};
  for (int t = 0; t < teeth; ++t) {
    const double x = 2.0 * t;
    o.push_back({x, -length});
    o.push_back({x + 1, -length});
    o.push_back({x + 1, -2});
    o.push_back({x + 2, -2});
  }
  o.back() = {2.0 * teeth - 1, 0};
  if (sideways)
    for (geo::Point& p : o) p = {-p.y, p.x};
  return o;
}

// A square spiral path 1 wide, `turns` times round, as one outline: its centre line turns left
// at every corner, each second leg 2 longer than the last, offset half a unit to each side.
Outline spiral(int turns) {
  const geo::Point step[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  std::vector<geo::Point> line{{0, 0}};
  for (int leg = 0; leg < 4 * turns; ++leg) {
    const double length = 2.0 * (leg / 2 + 1);
    const geo::Point d = step[leg % 4];
    line.push_back({line.back().x + d.x * length, line.back().y + d.y * length});
  }
  auto normal = [&](size_t leg) { return geo::Point{-step[leg % 4].y / 2, step[leg % 4].x / 2}; };
  Outline left, right;
  for (size_t i = 0; i < line.size(); ++i) {
    const geo::Point in = normal(i > 0 ? i - 1 : 0), out = normal(i + 1 < line.size() ? i : i - 1);
    const geo::Point n =
        i == 0 || i + 1 == line.size() ? in : geo::Point{in.x + out.x, in.y + out.y};
    left.push_back({line[i].x + n.x, line[i].y + n.y});
    right.push_back({line[i].x - n.x, line[i].y - n.y});
  }
  left.insert(left.end(), right.rbegin(), right.rend());
  return left;
}

struct Fixture {
  const char* name;
  std::vector<Ring> rings;
  bool valid = true; // as written, by the rules of valid regions
};

std::vector<Fixture> fixtures() {
  const Outline frame = box(0, 0, 12, 12);
  // The frame with a corner at the middle of every side and at every third of its height.
  const Outline framed{{0, 0},  {0, 4},   {0, 6},  {0, 8},  {0, 12},
                       {6, 12}, {12, 12}, {12, 6}, {12, 0}, {6, 0}};
  std::vector<Fixture> f = {
      {"a hole touching its outline at one corner",
       {{framed, false}, {{{0, 6}, {4, 4}, {4, 8}}, true}}},
      {"holes touching the outline at several corners, two of them at one",
       {{framed, false},
        {{{0, 6}, {3, 4}, {2, 3}}, true},
        {{{0, 6}, {2, 9}, {3, 8}}, true},
        {{{6, 12}, {5, 9}, {7, 9}}, true},
        {{{12, 6}, {9, 5}, {9, 7}}, true},
        {{{6, 0}, {5, 2}, {7, 2}}, true}}},
      {"a hole touching its outline at its lowest and at its highest corner, from inside corners",
       {{{{0, 0}, {0, 12}, {6, 10}, {12, 12}, {12, 0}, {6, 2}}, false},
        {{{6, 2}, {4, 6}, {6, 8}, {8, 6}}, true}}},
      {"holes touching each other at a corner",
       {{frame, false}, {diamond(4, 6, 2), true}, {diamond(8, 6, 2), true}}},
      {"three holes meeting at one corner, two of them with level and upright sides",
       {{frame, false},
        {box(2, 2, 6, 6), true},
        {box(6, 6, 10, 10), true},
        {{{6, 6}, {9, 3}, {10, 5}}, true}}},
      {"a chain of holes touching tip to tip, the last touching the outline",
       {{framed, false},
        {diamond(1.5, 6, 1), true},
        {diamond(3.5, 6, 1), true},
        {diamond(5.5, 6, 1), true},
        {diamond(7.5, 6, 1), true},
        {{{8.5, 6}, {10, 5}, {12, 6}, {10, 7}}, true}}},
      {"a chain of holes standing one on another",
       {{frame, false},
        {diamond(6, 2, 1), true},
        {diamond(6, 4, 1), true},
        {diamond(6, 6, 1), true},
        {diamond(6, 8, 1), true}}},
      {"outer outlines touching at corners, a chequerboard",
       {{box(0, 0, 2, 2), false},
        {box(2, 2, 4, 4), false},
        {box(4, 0, 6, 2), false},
        {box(0, 4, 2, 6), false},
        {box(4, 4, 6, 6), false},
        {diamond(8, 3, 1), false},
        {diamond(10, 3, 1), false},
        {{{9, 3}, {9.5, 5}, {8.5, 5}}, false}}},
      {"an outer outline in a hole, touching it at a corner",
       {{frame, false}, {box(3, 3, 9, 9), true}, {diamond(5, 6, 2), false}}},
      {"corners in line along every side, of the outline and of a hole",
       {{dottedSquare(5, 1), false}, {moved(dottedSquare(2, 1), 3, 3), true}}},
      {"the remains of spikes: corners in line where a spike was cut off",
       {{{{0, 0}, {0, 5}, {0, 10}, {5, 10}, {10, 10}, {10, 5}, {10, 0}, {5, 0}}, false},
        {{{5, 5}, {6, 5}, {7, 5}, {7, 6}, {7, 7}, {6, 7}, {5, 7}, {5, 6}}, true}}},
      {"spikes out of the outline and into it, and out of a hole, which the engine cuts off",
       {{{{0, 0}, {0, 5}, {-4, 5}, {0, 5}, {0, 10}, {5, 10}, {5, 6}, {5, 10}, {10, 10}, {10, 0}},
         false},
        {{{6, 2}, {8, 2}, {8, 4}, {9, 5}, {8, 4}, {6, 4}}, true}},
       false},
      {"a comb", {{comb(40, 30, false), false}}},
      {"a comb on its side", {{comb(40, 30, true), false}}},
      {"a comb with a hole in every tooth, touching the bar",
       {{comb(6, 30, false), false},
        {{{0.5, -2}, {0.25, -20}, {0.75, -20}}, true},
        {{{4.5, -2}, {4.25, -20}, {4.75, -20}}, true},
        {{{8.5, -2}, {8.25, -20}, {8.75, -20}}, true}}},
      {"a spiral", {{spiral(12), false}}},
      {"touching holes and outlines a billion from the origin",
       {{moved(framed, 1e9, 1e9), false},
        {moved({{0, 6}, {4, 4}, {4, 8}}, 1e9, 1e9), true},
        {moved(diamond(8, 6, 2), 1e9, 1e9), true},
        {moved(diamond(10, 9, 1), 1e9, 1e9), true},
        {moved(box(12, 12, 14, 14), 1e9, 1e9), false}}},
      {"a tiny outline and hole beside a huge one",
       {{box(-0x1p30, -0x1p30, 0x1p30, 0x1p30), false},
        {{{0, 0}, {0x1p-20, 0}, {0x1p-20, 0x1p-20}}, true},
        {box(0x1p30, 0x1p30, 0x1p30 + 0x1p-20, 0x1p30 + 0x1p-20), false}}},
  };
  // Square holes touching at corners in a chequerboard, each white square ringed by four of
  // them: as one outline with holes the region would fall apart, so the engine makes every white
  // square an outline of its own, touching the holes around it at its corners.
  std::vector<Ring> board{{box(0, 0, 24, 24), false}};
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j)
      if ((i + j) % 2 == 0)
        board.push_back({box(2 * i + 2, 2 * j + 2, 2 * i + 4, 2 * j + 4), true});
  f.push_back({"holes at the corners of a chequerboard", board, false});
  return f;
}

// The region turned by `angle` about the origin, off the grid its corners were on.
void turn(RegionFData& r, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  for (int64_t i = 0; i < r.cornerCount; ++i) {
    const geo::Point p = r.corners[i];
    r.corners[i] = {p.x * c - p.y * s, p.x * s + p.y * c};
  }
}

void expectCovered(RegionFData& r, const std::string& what) {
  ASSERT_EQ(triangulate(r), Outcome::Done) << what;
  for (const std::string& fault : checks::triangleCoverFaults(r))
    ADD_FAILURE() << what << ": " << fault;
}

// Each fixture as written, where it keeps the rules of valid regions, also scaled; as the engine
// makes it (the same set, its outlines split where a ring of holes cuts the region); and that
// turned.
TEST(RegionTriangles, CoverDegenerateRegionsExactly) {
  for (const Fixture& f : fixtures()) {
    SCOPED_TRACE(f.name);
    Made written;
    writeRegion(f.rings, written.data);
    if (f.valid) {
      for (const std::string& fault : checks::validityFaults(written.data))
        ADD_FAILURE() << "the fixture itself: " << fault;
      expectCovered(written.data, std::string(f.name) + ", as written");
      // Scaled by a power of two, which changes no sign, to the ends of the range: cut there,
      // checked brought back (the check's own signs hold only between about 2^-480 and 2^480).
      for (const double factor : {0x1p-1000, 0x1p460}) {
        Made scaled;
        writeRegion(f.rings, scaled.data);
        for (int64_t i = 0; i < scaled.data.cornerCount; ++i)
          scaled.data.corners[i] = {scaled.data.corners[i].x * factor,
                                    scaled.data.corners[i].y * factor};
        ASSERT_EQ(triangulate(scaled.data), Outcome::Done) << factor;
        for (int64_t i = 0; i < scaled.data.cornerCount; ++i)
          scaled.data.corners[i] = {scaled.data.corners[i].x / factor,
                                    scaled.data.corners[i].y / factor};
        for (const std::string& fault : checks::triangleCoverFaults(scaled.data))
          ADD_FAILURE() << "scaled by " << factor << ": " << fault;
      }
    }
    Made made;
    ASSERT_EQ(normalise(outlinesOf(written.data), FillRule::EvenOdd, made.data), Outcome::Done);
    expectCovered(made.data, std::string(f.name) + ", as the engine makes it");
    // Turned, its corners keep no grid; the triangles are exact all the same.
    Made turned;
    ASSERT_EQ(normalise(outlinesOf(written.data), FillRule::EvenOdd, turned.data), Outcome::Done);
    turn(turned.data, 0.3);
    for (const std::string& fault : checks::validityFaults(turned.data))
      ADD_FAILURE() << "turned: " << fault;
    expectCovered(turned.data, std::string(f.name) + ", turned");
  }
}

// Unions, intersections, differences both ways and exclusive ors of random outlines that cross
// themselves: 8 000 results, each also turned off its grid. Their corners lie on a coarse grid
// in half of them, where holes and outlines touch and edges run in line far more often than
// among random corners.
TEST(RegionTriangles, CoverTheResultsOfRandomSetOperations) {
  uint32_t state = 20260101;
  auto next = [&](int spread) {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 8) % (2 * spread + 1)) - spread;
  };
  int results = 0, uncovered = 0, invalidOnceTurned = 0;
  for (int trial = 0; trial < 1600; ++trial) {
    const bool coarse = trial % 2 == 0;
    auto operand = [&] {
      std::vector<Outline> outlines(1 + trial % 3);
      for (Outline& o : outlines)
        for (int i = 0; i < 3 + (trial / 2) % 8; ++i)
          o.push_back(coarse ? geo::Point{100 * next(5), 100 * next(5)}
                             : geo::Point{next(1000), next(1000)});
      return Shape(outlines);
    };
    const Shape first = operand(), second = operand();
    Made a, b;
    ASSERT_EQ(normalise(first.view(), FillRule::EvenOdd, a.data), Outcome::Done);
    ASSERT_EQ(normalise(second.view(), FillRule::NonZero, b.data), Outcome::Done);
    const struct {
      Operation op;
      bool swapped;
    } operations[] = {{Operation::Union, false},
                      {Operation::Intersection, false},
                      {Operation::Difference, false},
                      {Operation::Difference, true},
                      {Operation::ExclusiveOr, false}};
    for (const auto& o : operations) {
      Made result;
      const Outlines x = outlinesOf(o.swapped ? b.data : a.data),
                     y = outlinesOf(o.swapped ? a.data : b.data);
      ASSERT_EQ(combine(o.op, x, y, FillRule::EvenOdd, result.data), Outcome::Done);
      // Each result as made, and turned off its grid, where it stays valid (its edges can
      // cross by a rounding).
      for (const bool turned : {false, true}) {
        if (turned) {
          std::free(result.data.triangles); // made for the corners before they turned
          result.data.triangles = nullptr;
          result.data.triangleCount = 0;
          turn(result.data, 0.1 + 0.37 * trial);
          if (!checks::validityFaults(result.data).empty()) {
            ++invalidOnceTurned;
            continue;
          }
        }
        ++results;
        ASSERT_EQ(triangulate(result.data), Outcome::Done);
        const std::vector<std::string> faults = checks::triangleCoverFaults(result.data);
        if (faults.empty()) continue;
        ++uncovered;
        ADD_FAILURE() << "trial " << trial << ", operation " << static_cast<int>(o.op)
                      << (o.swapped ? " swapped" : "") << (turned ? ", turned" : "") << ": "
                      << faults.front();
      }
    }
  }
  std::cout << results << " results, " << uncovered << " not covered exactly; " << invalidOnceTurned
            << " invalid once turned, left\n";
}

} // namespace

// The sign the triangles decide by off the grid, against the tests' own exact one, on corners
// almost in line (a third corner computed on the line through two, then moved by an ulp or so),
// where doubles alone would often decide wrongly, at magnitudes from 10^-100 to 10^100.
TEST(RegionTriangles, OrientationOffTheGridIsExact) {
  uint32_t state = 4242;
  auto unit = [&] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>(state >> 8) / 0x1p24;
  };
  int collinear = 0;
  for (const double scale : {1e-100, 1.0, 1e9, 1e100})
    for (int i = 0; i < 5000; ++i) {
      const geo::Point a{scale * (unit() - 0.5), scale * (unit() - 0.5)},
          b{scale * (unit() - 0.5), scale * (unit() - 0.5)};
      const double t = 4 * unit() - 2;
      geo::Point c{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
      if (i % 3 == 1) c.x = std::nextafter(c.x, 2 * scale);
      if (i % 3 == 2) c.y = std::nextafter(c.y, -2 * scale);
      const int expected = checks::orientationSign(a, b, c);
      collinear += expected == 0;
      ASSERT_EQ(engine::orientation(a, b, c), expected) << scale << " " << i;
      ASSERT_EQ(engine::orientation(b, c, a), expected) << scale << " " << i;
      ASSERT_EQ(engine::orientation(b, a, c), -expected) << scale << " " << i;
    }
  EXPECT_GT(collinear, 100); // the exact path taken both ways
}

// Outlines that bound no valid region, as rounding can leave a region turned off its grid: the
// triangles are refused or made, never read or written out of bounds (the sanitizers' builds
// watch), and never name a corner the region lacks.
TEST(RegionTriangles, MeetOutlinesOfNoValidRegionSafely) {
  const struct {
    const char* name;
    std::vector<Ring> rings;
  } cases[] = {
      {"a bow tie", {{{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false}}},
      {"outer outlines overlapping", {{box(0, 0, 10, 10), false}, {box(5, 5, 15, 15), false}}},
      {"a hole crossing its outline", {{box(0, 0, 10, 10), false}, {box(5, 5, 15, 8), true}}},
      {"a hole outside its outline", {{box(0, 0, 10, 10), false}, {box(20, 0, 30, 10), true}}},
      {"a hole the size of its outline", {{box(0, 0, 10, 10), false}, {box(0, 0, 10, 10), true}}},
      {"an edge run twice", {{{{0, 0}, {0, 10}, {10, 10}, {0, 10}, {5, 5}}, false}}},
      {"every corner at one place", {{{{3, 3}, {3, 3}, {3, 3}}, false}}},
      {"corners in one line", {{{{0, 0}, {5, 5}, {10, 10}, {5, 5}}, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Made region;
    writeRegion(c.rings, region.data);
    const Outcome outcome = triangulate(region.data);
    ASSERT_TRUE(outcome == Outcome::Done || outcome == Outcome::Failed);
    if (outcome != Outcome::Done) continue;
    for (int64_t i = 0; i < 3 * region.data.triangleCount; ++i) {
      ASSERT_GE(region.data.triangles[i], 0);
      ASSERT_LT(region.data.triangles[i], region.data.cornerCount);
    }
  }
}
