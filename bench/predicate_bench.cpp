// Point in polygon, area, centroid and polygon against polygon: the methods of PolygonF called
// through their registered function pointers, against Boost.Geometry and GEOS (its reentrant C
// API) on the same polygons, from 10 to a million corners.
//
// GEOS answers one question per call as the methods do (GEOSContains_r, GEOSIntersects_r). Its
// prepared forms, which build an index of the polygon first, are shown beside as context: the
// preparation is counted once per polygon in each repetition, as a caller that asks about a
// polygon once would pay it.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <memory>

#include "bench.h"

namespace bench {
namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint>;

GEOSContextHandle_t geos() {
  static GEOSContextHandle_t context = GEOS_init_r();
  return context;
}

BPolygon boostPolygon(const Corners& corners) {
  BPolygon p;
  for (const XY& c : corners) bg::append(p.outer(), BPoint(c.x, c.y));
  bg::correct(p); // closes the ring and turns it the way Boost expects
  return p;
}

// A GEOS polygon of the corners, its ring closed.
GEOSGeometry* geosPolygon(const Corners& corners) {
  std::vector<double> xy;
  for (const XY& c : corners) xy.insert(xy.end(), {c.x, c.y});
  xy.insert(xy.end(), {corners[0].x, corners[0].y});
  GEOSCoordSequence* sequence = GEOSCoordSeq_copyFromBuffer_r(
      geos(), xy.data(), static_cast<unsigned>(corners.size() + 1), 0, 0);
  GEOSGeometry* ring = GEOSGeom_createLinearRing_r(geos(), sequence);
  return GEOSGeom_createPolygon_r(geos(), ring, nullptr, 0);
}

using ContainsFn = bool (*)(REALobjectStruct*, double, double);
using AreaFn = double (*)(REALobjectStruct*);
using CentroidFn = REALobjectStruct* (*)(REALobjectStruct*);
using IntersectsFn = bool (*)(REALobjectStruct*, REALobjectStruct*);

struct Shape {
  Corners corners;
  REALobjectStruct* polygon;
  BPolygon boost;
  GEOSGeometry* geos;
  explicit Shape(Corners c)
      : corners(std::move(c)), polygon(makePolygon(corners)), boost(boostPolygon(corners)),
        geos(geosPolygon(corners)) {}
};

// A star of n corners and points strewn over its bounding box.
struct PipCase {
  Shape shape;
  std::vector<XY> points;
  std::vector<GEOSGeometry*> geosPoints;
  explicit PipCase(int n)
      : shape(star(n / 2, 0, 0, 100, 60)), points(probePoints(pipPoints(n), -100, -100, 100, 100)) {
    for (const XY& p : points) geosPoints.push_back(GEOSGeom_createPointFromXY_r(geos(), p.x, p.y));
  }
};

struct PairCase {
  Shape a, b;
};

// GEOSContains_r and GEOSIntersects_r on these stars take time quadratic in the corners (the
// relate computation's sweep over monotone chains finds every chain of a star overlapping every
// other: 0.1 s for Contains and 0.6 s for Intersects at 10^4 corners, 1 s and 5.5 s at 3 * 10^4):
// they run up to this many corners, on a few points at the largest.
constexpr int kPlainGeosCorners = 10000;
// Boost's intersects on two such stars grows faster than the corners too (apart: 68 ms at 10^4,
// 1.3 s at 10^5, 273 s at 10^6, measured once on the machine of the first table); it runs up to
// this many.
constexpr int kBoostIntersectsCorners = 100000;

// A benchmark whose iteration answers `questions` questions; `slow` ones repeat fewer times.
template <class Body>
void registerBenchmark(const std::string& name, int questions, Body body, bool slow = false) {
  setQuestions(name, questions);
  benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) {
    for (auto _ : state) body();
  })->Repetitions(slow ? std::min(repetitionsFor(name), 3) : repetitionsFor(name));
}

void registerPip(int n) {
  static std::vector<std::unique_ptr<PipCase>> cases;
  PipCase* c = cases.emplace_back(std::make_unique<PipCase>(n)).get();
  static ContainsFn contains =
      nativeMethod<ContainsFn>("PolygonF", "Contains(x as Double, y as Double) as Boolean");
  int product = 0, boost = 0, geosInside = 0;
  const GEOSPreparedGeometry* prepared = GEOSPrepare_r(geos(), c->shape.geos);
  for (size_t k = 0; k < c->points.size(); ++k) {
    const XY& p = c->points[k];
    product += contains(c->shape.polygon, p.x, p.y);
    boost += bg::within(BPoint(p.x, p.y), c->shape.boost);
    geosInside += GEOSPreparedContains_r(geos(), prepared, c->geosPoints[k]) == 1;
  }
  GEOSPreparedGeom_destroy_r(geos(), prepared);
  std::string name = "pip/" + std::to_string(n);
  if (product != boost || product != geosInside)
    note(name + ": " + std::to_string(product) + " points inside for Tessaline, " +
         std::to_string(boost) + " for Boost.Geometry, " + std::to_string(geosInside) +
         " for GEOS (prepared)");
  if (n > kPlainGeosCorners) note(name + ": GEOSContains_r not run (quadratic on a star)");
  int questions = static_cast<int>(c->points.size());
  registerBenchmark(name + "/Tessaline", questions, [c] {
    for (const XY& p : c->points) benchmark::DoNotOptimize(contains(c->shape.polygon, p.x, p.y));
  });
  registerBenchmark(name + "/Boost", questions, [c] {
    for (const XY& p : c->points)
      benchmark::DoNotOptimize(bg::within(BPoint(p.x, p.y), c->shape.boost));
  });
  if (n <= kPlainGeosCorners) {
    size_t asked = n < kPlainGeosCorners ? c->geosPoints.size() : 2;
    registerBenchmark(
        name + "/GEOS", static_cast<int>(asked),
        [c, asked] {
          for (size_t k = 0; k < asked; ++k)
            benchmark::DoNotOptimize(GEOSContains_r(geos(), c->shape.geos, c->geosPoints[k]));
        },
        n == kPlainGeosCorners);
  }
  registerBenchmark(name + "/GEOS prepared", questions, [c] {
    const GEOSPreparedGeometry* prepared = GEOSPrepare_r(geos(), c->shape.geos);
    for (GEOSGeometry* p : c->geosPoints)
      benchmark::DoNotOptimize(GEOSPreparedContains_r(geos(), prepared, p));
    GEOSPreparedGeom_destroy_r(geos(), prepared);
  });
}

void registerMeasures(int n) {
  static std::vector<std::unique_ptr<Shape>> shapes;
  Shape* c = shapes.emplace_back(std::make_unique<Shape>(star(n / 2, 0, 0, 100, 60))).get();
  static AreaFn area = nativeMethod<AreaFn>("PolygonF", "Area() as Double");
  static CentroidFn centroid = nativeMethod<CentroidFn>("PolygonF", "FindCentroid() as PointF");
  std::string name = "area/" + std::to_string(n);
  registerBenchmark(name + "/Tessaline", 1, [c] { benchmark::DoNotOptimize(area(c->polygon)); });
  registerBenchmark(name + "/Boost", 1, [c] { benchmark::DoNotOptimize(bg::area(c->boost)); });
  name = "centroid/" + std::to_string(n);
  registerBenchmark(name + "/Tessaline", 1,
                    [c] { host::releaseObject(centroid(c->polygon)); }); // a new PointF
  registerBenchmark(name + "/Boost", 1, [c] {
    BPoint p;
    bg::centroid(c->boost, p);
    benchmark::DoNotOptimize(p);
  });
}

// Two stars of n corners each (outer radius 1000, inner 800), their centres `distance` apart
// along the diagonal: at 1450 their boxes overlap but they do not meet; at 1060 they overlap.
void registerIntersects(int n, double distance, const char* label) {
  static std::vector<std::unique_ptr<PairCase>> cases;
  PairCase* c = cases
                    .emplace_back(std::make_unique<PairCase>(
                        PairCase{Shape(star(n / 2, 0, 0, 1000, 800)),
                                 Shape(star(n / 2, distance, distance, 1000, 800))}))
                    .get();
  static IntersectsFn intersects =
      nativeMethod<IntersectsFn>("PolygonF", "Intersects(poly as PolygonF) as Boolean");
  std::string name = "intersects/" + std::to_string(n) + " " + label;
  bool product = intersects(c->a.polygon, c->b.polygon);
  const bool boostRuns = n <= kBoostIntersectsCorners;
  bool boost = boostRuns ? bg::intersects(c->a.boost, c->b.boost) : product;
  const GEOSPreparedGeometry* preparedA = GEOSPrepare_r(geos(), c->a.geos);
  bool geosMeets = GEOSPreparedIntersects_r(geos(), preparedA, c->b.geos) == 1;
  GEOSPreparedGeom_destroy_r(geos(), preparedA);
  auto answer = [](bool b) { return b ? "true" : "false"; };
  if (product != boost || product != geosMeets)
    note(name + ": Tessaline answers " + answer(product) + ", Boost.Geometry " + answer(boost) +
         ", GEOS " + answer(geosMeets));
  if (n > kPlainGeosCorners && std::string(label) == "apart")
    note("intersects/" + std::to_string(n) + ": GEOSIntersects_r not run (quadratic on a star)");
  registerBenchmark(name + "/Tessaline", 1,
                    [c] { benchmark::DoNotOptimize(intersects(c->a.polygon, c->b.polygon)); });
  if (boostRuns)
    registerBenchmark(
        name + "/Boost", 1,
        [c] { benchmark::DoNotOptimize(bg::intersects(c->a.boost, c->b.boost)); },
        n == kBoostIntersectsCorners);
  else if (std::string(label) == "apart")
    note("intersects/" + std::to_string(n) + ": Boost's intersects not run (273 s a call apart, " +
         "38 s meeting, measured once)");
  if (n <= kPlainGeosCorners)
    registerBenchmark(
        name + "/GEOS", 1,
        [c] { benchmark::DoNotOptimize(GEOSIntersects_r(geos(), c->a.geos, c->b.geos)); },
        n == kPlainGeosCorners);
  registerBenchmark(name + "/GEOS prepared", 1, [c] {
    const GEOSPreparedGeometry* prepared = GEOSPrepare_r(geos(), c->a.geos);
    benchmark::DoNotOptimize(GEOSPreparedIntersects_r(geos(), prepared, c->b.geos));
    GEOSPreparedGeom_destroy_r(geos(), prepared);
  });
}

} // namespace

int pipPoints(int corners) {
  return corners <= 100 ? 1024 : corners <= 1000 ? 256 : corners <= 10000 ? 64 : 8;
}

void registerPredicateBenchmarks() {
  for (int n : predicateSizes()) registerPip(n);
  for (int n : {10, 1000, 100000}) registerMeasures(n);
  for (int n : predicateSizes()) {
    registerIntersects(n, 1450, "apart");
    registerIntersects(n, 1060, "meeting");
  }
}

} // namespace bench
