// Union, intersection, difference, exclusive or and inset of regions: the methods of RegionF
// called through their registered function pointers, against Clipper 6.4.2 called directly (the
// library RegionF computes with, as the main build compiles it), Boost.Geometry and GEOS (its
// reentrant C API), from 10 to 10^5 corners in both operands together.
//
// Every contender takes the same outlines: those the RegionF operands hold, made once outside the
// timing (a random star normalised by the even-odd rule, a grid as the union of its squares), so
// that Boost.Geometry and GEOS, which need polygons that do not cross themselves, get them. (An
// outline may touch itself at a corner, as Clipper leaves it; both call that invalid but compute
// with it, and a note says where.) Each iteration makes a result and gives it back. Clipper's time
// includes taking the doubles to its integer grid (scaled by 2^20, as a user of it would) and its
// result back to doubles, as RegionF does.
//
// Inset grows the first operand by 10 with round joins, its arcs within 0.25 % of the distance
// as RegionF draws them: Clipper's arc tolerance, 44 steps a circle, which is Boost's points per
// circle and GEOS's 11 segments a quadrant. RegionF's Inset changes the region itself, so each
// iteration insets a clone made while the timing is paused.
#include <benchmark/benchmark.h>
#include <clipper.hpp>
#include <geos_c.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "bench.h"
#include "regions/region_data.h"

namespace bench {
namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint>;
using BRegion = bg::model::multi_polygon<BPolygon>;

GEOSContextHandle_t geos() {
  static GEOSContextHandle_t context = GEOS_init_r();
  return context;
}

constexpr double kInset = 10;
constexpr double kArcTolerance = 0.0025 * kInset;
constexpr int kStepsPerCircle = 44; // π / acos(1 - 0.0025), as Clipper works it out
constexpr double kClipperScale = 0x1p20;

struct Outline {
  Corners corners;
  bool hole;
};

// The outlines of a region as its data block holds them: each outer outline followed by its holes.
std::vector<Outline> outlinesOf(REALobjectStruct* region) {
  const auto& d = theHost().data<regions::RegionFData>(host::Value::retain(region));
  std::vector<Outline> all;
  for (int64_t k = 0; k < d.outlineCount; ++k) {
    Outline o{{}, d.outlines[k].isHole != 0};
    for (int64_t i = 0; i < d.outlines[k].count; ++i) {
      const geo::Point& p = d.corners[d.outlines[k].first + i];
      o.corners.push_back({p.x, p.y});
    }
    all.push_back(std::move(o));
  }
  return all;
}

BRegion boostRegion(const std::vector<Outline>& outlines) {
  BRegion r;
  for (const Outline& o : outlines) {
    if (!o.hole) r.emplace_back();
    auto& ring = o.hole ? r.back().inners().emplace_back() : r.back().outer();
    for (const XY& c : o.corners) bg::append(ring, BPoint(c.x, c.y));
  }
  bg::correct(r); // closes the rings and turns them the way Boost expects
  return r;
}

GEOSGeometry* geosRing(const Corners& corners) {
  std::vector<double> xy;
  for (const XY& c : corners) xy.insert(xy.end(), {c.x, c.y});
  xy.insert(xy.end(), {corners[0].x, corners[0].y});
  return GEOSGeom_createLinearRing_r(
      geos(), GEOSCoordSeq_copyFromBuffer_r(geos(), xy.data(),
                                            static_cast<unsigned>(corners.size() + 1), 0, 0));
}

// A GEOS multipolygon of the outlines: a polygon of each outer outline with its holes.
GEOSGeometry* geosRegion(const std::vector<Outline>& outlines) {
  std::vector<GEOSGeometry*> polygons;
  for (size_t k = 0; k < outlines.size();) {
    GEOSGeometry* shell = geosRing(outlines[k++].corners);
    std::vector<GEOSGeometry*> holes;
    for (; k < outlines.size() && outlines[k].hole; ++k)
      holes.push_back(geosRing(outlines[k].corners));
    polygons.push_back(
        GEOSGeom_createPolygon_r(geos(), shell, holes.data(), static_cast<unsigned>(holes.size())));
  }
  return GEOSGeom_createCollection_r(geos(), GEOS_MULTIPOLYGON, polygons.data(),
                                     static_cast<unsigned>(polygons.size()));
}

ClipperLib::Paths clipperPaths(const std::vector<Outline>& outlines) {
  ClipperLib::Paths paths(outlines.size());
  for (size_t k = 0; k < outlines.size(); ++k) {
    paths[k].reserve(outlines[k].corners.size());
    for (const XY& c : outlines[k].corners)
      paths[k].emplace_back(std::llround(c.x * kClipperScale), std::llround(c.y * kClipperScale));
  }
  return paths;
}

std::vector<Corners> doublesOf(const ClipperLib::Paths& paths) {
  std::vector<Corners> out(paths.size());
  for (size_t k = 0; k < paths.size(); ++k) {
    out[k].reserve(paths[k].size());
    for (const ClipperLib::IntPoint& p : paths[k])
      out[k].push_back({p.X / kClipperScale, p.Y / kClipperScale});
  }
  return out;
}

// The two operands of one workload and size, as each contender holds them.
struct RegionCase {
  REALobjectStruct* a;
  REALobjectStruct* b;
  std::vector<Outline> outlinesA, outlinesB;
  BRegion boostA, boostB;
  GEOSGeometry* geosA;
  GEOSGeometry* geosB;
  RegionCase(const std::vector<Corners>& shapesA, const std::vector<Corners>& shapesB)
      : a(makeRegion(shapesA)), b(makeRegion(shapesB)), outlinesA(outlinesOf(a)),
        outlinesB(outlinesOf(b)), boostA(boostRegion(outlinesA)), boostB(boostRegion(outlinesB)),
        geosA(geosRegion(outlinesA)), geosB(geosRegion(outlinesB)) {}
};

using CombineFn = REALobjectStruct* (*)(REALobjectStruct*, REALobjectStruct*);
using InsetFn = void (*)(REALobjectStruct*, double);
using CloneFn = REALobjectStruct* (*)(REALobjectStruct*);
using AreaFn = double (*)(REALobjectStruct*);
using GeosCombineFn = GEOSGeometry* (*)(GEOSContextHandle_t, const GEOSGeometry*,
                                        const GEOSGeometry*);

CombineFn regionMethod(const char* name) {
  return nativeMethod<CombineFn>("RegionF", std::string(name) + "(other as RegionF) as RegionF");
}

std::vector<Corners> clipperCombine(ClipperLib::ClipType type, const RegionCase& c) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(clipperPaths(c.outlinesA), ClipperLib::ptSubject, true);
  clipper.AddPaths(clipperPaths(c.outlinesB), ClipperLib::ptClip, true);
  ClipperLib::Paths solution;
  clipper.Execute(type, solution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
  return doublesOf(solution);
}

std::vector<Corners> clipperInset(const RegionCase& c) {
  ClipperLib::ClipperOffset offsetter(2.0, kArcTolerance * kClipperScale);
  offsetter.AddPaths(clipperPaths(c.outlinesA), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::Paths solution;
  offsetter.Execute(solution, kInset * kClipperScale);
  return doublesOf(solution);
}

BRegion boostCombine(int operation, const RegionCase& c) {
  BRegion out;
  switch (operation) {
  case 0:
    bg::union_(c.boostA, c.boostB, out);
    break;
  case 1:
    bg::intersection(c.boostA, c.boostB, out);
    break;
  case 2:
    bg::difference(c.boostA, c.boostB, out);
    break;
  default:
    bg::sym_difference(c.boostA, c.boostB, out);
  }
  return out;
}

BRegion boostInset(const RegionCase& c) {
  namespace buffer = bg::strategy::buffer;
  BRegion out;
  bg::buffer(c.boostA, out, buffer::distance_symmetric<double>(kInset), buffer::side_straight(),
             buffer::join_round(kStepsPerCircle), buffer::end_round(kStepsPerCircle),
             buffer::point_circle(kStepsPerCircle));
  return out;
}

// The most corners at which a contender runs; beyond, an iteration takes well over 10 s (measured
// once). The two stars' long edges cross each other about as often as the square of their
// corners: at 10^5 corners Clipper's union alone took over 100 s, and at 10^4 every other
// contender took as long as Clipper or longer. Boost's exclusive or of the stars took 15.6 s at
// 10^4 corners; its set operations on the grids 0.5 to 2.2 s at 10^4 corners, growing about as the
// square.
int largestRun(const std::string& workload, const std::string& contender,
               const std::string& operation) {
  const bool boost = contender == "Boost";
  if (workload == "stars") return boost && operation == "xor" ? 1000 : 10000;
  return boost && operation != "inset" ? 10000 : 100000;
}

int repetitions(const std::string& name, int corners) {
  return std::min(repetitionsFor(name), corners >= 10000 ? 3 : 5);
}

template <class Body> void registerRegion(const std::string& name, int corners, Body body) {
  benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) {
    for (auto _ : state) body();
  })->Repetitions(repetitions(name, corners));
}

// RegionF's Inset changes the region in place: it insets clones made while the timing is paused,
// a batch at a time so that pausing costs little beside small regions.
void registerTessalineInset(const std::string& name, int corners, REALobjectStruct* region) {
  static InsetFn inset = nativeMethod<InsetFn>("RegionF", "Inset(delta as Double)");
  static CloneFn clone = nativeMethod<CloneFn>("RegionF", "Clone() as RegionF");
  const size_t batch = std::clamp(65536 / corners, 1, 64);
  benchmark::RegisterBenchmark(name.c_str(), [region, batch](benchmark::State& state) {
    std::vector<REALobjectStruct*> clones;
    size_t next = 0;
    for (auto _ : state) {
      if (next == clones.size()) {
        state.PauseTiming();
        for (REALobjectStruct* r : clones) host::releaseObject(r);
        clones.clear();
        for (size_t k = 0; k < batch; ++k) clones.push_back(clone(region));
        next = 0;
        state.ResumeTiming();
      }
      inset(clones[next++], -kInset);
    }
    for (REALobjectStruct* r : clones) host::releaseObject(r);
  })->Repetitions(repetitions(name, corners));
}

// The area of the union of one star pair by every contender, against RegionF's.
void noteUnionAreas(const RegionCase& c, int corners) {
  static AreaFn area = nativeMethod<AreaFn>("RegionF", "Area() as Double");
  REALobjectStruct* united = regionMethod("Union")(c.a, c.b);
  const double tessaline = area(united);
  host::releaseObject(united);
  ClipperLib::Clipper clipper;
  clipper.AddPaths(clipperPaths(c.outlinesA), ClipperLib::ptSubject, true);
  clipper.AddPaths(clipperPaths(c.outlinesB), ClipperLib::ptClip, true);
  ClipperLib::Paths solution;
  clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
  double clipperArea = 0;
  for (const ClipperLib::Path& p : solution) clipperArea += ClipperLib::Area(p);
  clipperArea = std::abs(clipperArea) / (kClipperScale * kClipperScale);
  const double boost = bg::area(boostCombine(0, c));
  GEOSGeometry* geosUnion = GEOSUnion_r(geos(), c.geosA, c.geosB);
  double geosArea = 0;
  GEOSArea_r(geos(), geosUnion, &geosArea);
  GEOSGeom_destroy_r(geos(), geosUnion);
  char line[256];
  std::snprintf(line, sizeof line,
                "union of the star pair of %d corners: area %.9g by Tessaline; relative "
                "difference from it: Clipper %.1e, Boost.Geometry %.1e, GEOS %.1e",
                corners, tessaline, (clipperArea - tessaline) / tessaline,
                (boost - tessaline) / tessaline, (geosArea - tessaline) / tessaline);
  regionFootnote(line);
}

void registerCase(const std::string& workload, int corners) {
  const std::string base = "region/" + workload + "/", size = std::to_string(corners);
  // The name of a contender's benchmark when it runs, else "".
  auto runs = [&](const std::string& op, const std::string& who) {
    std::string name = base + op + "/" + size + "/" + who;
    return selected(name) && corners <= largestRun(workload, who, op) ? name : std::string();
  };
  std::vector<std::string> skipped;
  bool any = false;
  for (const std::string& op : regionOperations())
    for (const std::string& who : regionContenders()) {
      if (!runs(op, who).empty())
        any = true;
      else if (selected(base + op + "/" + size + "/" + who))
        skipped.push_back(who + " " + op);
    }
  if (!skipped.empty()) {
    std::string which;
    for (const std::string& s : skipped) which += (which.empty() ? "" : ", ") + s;
    note(base + size + ": not run, over 10 s an iteration: " + (any ? which : "every contender"));
  }
  if (!any) return; // the set-up of the largest takes a while

  static std::vector<std::unique_ptr<RegionCase>> cases;
  RegionCase* c;
  if (workload == "stars") {
    const int n = std::max(corners / 2, 3);
    c = cases
            .emplace_back(std::make_unique<RegionCase>(
                std::vector<Corners>{randomStar(n, -10, -5, static_cast<unsigned>(corners))},
                std::vector<Corners>{randomStar(n, 10, 5, static_cast<unsigned>(corners) + 1)}))
            .get();
    if (corners == 1000) noteUnionAreas(*c, corners);
  } else {
    const int squares = std::max(corners / 8, 1);
    c = cases
            .emplace_back(std::make_unique<RegionCase>(squareGrid(squares, 0, 0),
                                                       squareGrid(squares, 7.7, 8.3)))
            .get();
  }
  std::string rejecting;
  if (!bg::is_valid(c->boostA) || !bg::is_valid(c->boostB)) rejecting = "Boost.Geometry";
  if (GEOSisValid_r(geos(), c->geosA) != 1 || GEOSisValid_r(geos(), c->geosB) != 1)
    rejecting += (rejecting.empty() ? "" : " and ") + std::string("GEOS");
  if (!rejecting.empty())
    note(base + size + ": " + rejecting +
         " call the operands invalid (an outline touches itself at a corner, as Clipper may "
         "leave it); every contender takes them as they are");

  static const CombineFn tessaline[] = {regionMethod("Union"), regionMethod("Intersection"),
                                        regionMethod("Difference"), regionMethod("ExclusiveOr")};
  static const ClipperLib::ClipType clipperTypes[] = {
      ClipperLib::ctUnion, ClipperLib::ctIntersection, ClipperLib::ctDifference, ClipperLib::ctXor};
  static const GeosCombineFn geosOperations[] = {GEOSUnion_r, GEOSIntersection_r, GEOSDifference_r,
                                                 GEOSSymDifference_r};
  const std::vector<std::string> operations = regionOperations();
  for (size_t k = 0; k < operations.size(); ++k) {
    const std::string& op = operations[k];
    const bool inset = op == "inset";
    const int i = static_cast<int>(k);
    if (std::string name = runs(op, "Tessaline"); !name.empty()) {
      if (inset)
        registerTessalineInset(name, corners, c->a);
      else
        registerRegion(name, corners, [c, i] { host::releaseObject(tessaline[i](c->a, c->b)); });
    }
    if (std::string name = runs(op, "Clipper"); !name.empty())
      registerRegion(name, corners, [c, i, inset] {
        benchmark::DoNotOptimize(inset ? clipperInset(*c) : clipperCombine(clipperTypes[i], *c));
      });
    if (std::string name = runs(op, "Boost"); !name.empty())
      registerRegion(name, corners, [c, i, inset] {
        benchmark::DoNotOptimize(inset ? boostInset(*c) : boostCombine(i, *c));
      });
    if (std::string name = runs(op, "GEOS"); !name.empty())
      registerRegion(name, corners, [c, i, inset] {
        GEOSGeometry* out = inset ? GEOSBuffer_r(geos(), c->geosA, kInset, kStepsPerCircle / 4)
                                  : geosOperations[i](geos(), c->geosA, c->geosB);
        GEOSGeom_destroy_r(geos(), out);
      });
  }
}

// n corners in a 1000 × 1000 square, x then y, each the linear congruential sequence from 12345
// (× 1103515245 + 12345 mod 2^31) mod 1000: an outline crossing itself about n²/10 times.
Corners scribble(int n) {
  Corners c;
  uint64_t s = 12345;
  auto next = [&] {
    s = (s * 1103515245u + 12345u) % 2147483648u;
    return static_cast<double>(s % 1000);
  };
  for (int k = 0; k < n; ++k) {
    const double x = next();
    c.push_back({x, next()});
  }
  return c;
}

// How often the outline's edges cross one another, counted once.
double crossingsOf(const Corners& c) {
  auto side = [](XY o, XY p, XY q) {
    const double v = (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    return (v > 0) - (v < 0);
  };
  const size_t n = c.size();
  double count = 0;
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue; // the closing edge meets the first at a corner
      const XY a = c[i], b = c[(i + 1) % n], d = c[j], e = c[(j + 1) % n];
      if (side(a, b, d) * side(a, b, e) < 0 && side(d, e, a) * side(d, e, b) < 0) ++count;
    }
  return count;
}

// A scribble made into a region by a fill rule: RegionF's constructor against Clipper's union
// of the one outline (Boost.Geometry and GEOS take no outline that crosses itself).
void registerScribble(int corners, int rule, const std::string& ruleName) {
  const Corners outline = scribble(corners);
  REALobjectStruct* polygon = makePolygon(outline);
  const std::string base = "region/scribble/" + ruleName + "/" + std::to_string(corners) + "/";
  setWork(base + "Tessaline", corners, crossingsOf(outline));
  if (selected(base + "Tessaline"))
    registerRegion(base + "Tessaline", corners, [polygon, rule] {
      benchmark::DoNotOptimize(
          theHost().create("RegionF", {host::Value::retain(polygon), host::Value(rule)}));
    });
  const ClipperLib::PolyFillType fill = rule == 0 ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
  const ClipperLib::Paths paths = clipperPaths({Outline{outline, false}});
  if (selected(base + "Clipper"))
    registerRegion(base + "Clipper", corners, [paths, fill] {
      ClipperLib::Clipper clipper;
      clipper.AddPaths(paths, ClipperLib::ptSubject, true);
      ClipperLib::Paths solution;
      clipper.Execute(ClipperLib::ctUnion, solution, fill, fill);
      benchmark::DoNotOptimize(doublesOf(solution));
    });
}

} // namespace

std::vector<std::pair<std::string, std::string>> regionWorkloads() {
  return {{"stars", "two random stars of half the corners each, radii 300 to 1000, centres 22 "
                    "apart, crossing themselves, even-odd rule"},
          {"squares", "two grids of squares of side 12, 16 apart, one shifted (7.7, 8.3) over "
                      "the other; each an eighth as many squares as corners, at least one"}};
}

void registerRegionBenchmarks() {
  for (const auto& [workload, what] : regionWorkloads())
    for (int corners : regionSizes()) registerCase(workload, corners);
  for (const auto& [rule, name] : scribbleRules())
    for (int corners : scribbleSizes()) registerScribble(corners, rule, name);
}

} // namespace bench
