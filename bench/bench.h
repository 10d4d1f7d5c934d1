// What the benchmark files share: the stand-in host with the libraries of PointF, PolygonF and
// RegionF, polygons and regions built through it, and methods called as a native host calls them -
// through the function pointer of the registered method record.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "workloads.h"

namespace bench {

host::Host& theHost();

// A PolygonF with these corners, appended through "Add(x as Double,y as Double)". The object
// lives until the benchmarks end.
REALobjectStruct* makePolygon(const Corners& corners);

// A RegionF covering what the outlines enclose by the even-odd rule: a region of each outline,
// joined by unions two at a time. The object lives until the benchmarks end.
REALobjectStruct* makeRegion(const std::vector<Corners>& outlines);

// The function of a registered method, found by its exact declaration.
template <class Fn> Fn nativeMethod(const std::string& cls, const std::string& declaration) {
  for (const host::MethodInfo& m : theHost().findClass(cls)->methods)
    if (m.declaration.text == declaration) return reinterpret_cast<Fn>(m.function);
  throw std::logic_error("no " + cls + "." + declaration);
}

void registerFillBenchmarks();
void registerPredicateBenchmarks();
void registerRegionBenchmarks();

// Corners of the polygons of the predicate tables, and points asked per polygon of n corners.
inline std::vector<int> predicateSizes() {
  return {10, 100, 1000, 10000, 100000, 1000000};
}
int pipPoints(int corners);
// Corners of both operands together in the region tables; the operations and contenders there.
inline std::vector<int> regionSizes() {
  return {10, 100, 1000, 10000, 100000};
}
inline std::vector<std::string> regionOperations() {
  return {"union", "intersection", "difference", "xor", "inset"};
}
inline std::vector<std::string> regionContenders() {
  return {"Tessaline", "Clipper", "Boost", "GEOS"};
}
// The region workloads: name and what it is.
std::vector<std::pair<std::string, std::string>> regionWorkloads();
// Corners of the scribbles (one self-crossing outline made into a region) and the fill rules
// they are read by, with the names of their rows.
inline std::vector<int> scribbleSizes() {
  return {100, 300, 1000, 2000};
}
inline std::vector<std::pair<int, std::string>> scribbleRules() {
  return {{0, "even-odd"}, {1, "non-zero"}};
}
// Corners and image sides of the fill's scaling table.
std::vector<int> scalingCorners();
std::vector<int> scalingSides();

// Whether the command line's --benchmark_filter selects a benchmark of this name.
bool selected(const std::string& name);
// Repetitions for a benchmark: those asked for, fewer for the slowest (a million corners).
int repetitionsFor(const std::string& name);
// How many questions one iteration of a predicate benchmark answers.
void setQuestions(const std::string& name, int questions);
// The work of a scaling benchmark: the pixels its fill paints and the crossings it computes.
void setWork(const std::string& name, double pixels, double crossings);

// Facts a benchmark finds while it sets up, printed under the table (e.g. answers that differ
// between contenders).
void note(const std::string& line);
// A line printed right under the region tables (how the contenders' areas agree).
void regionFootnote(const std::string& line);

} // namespace bench
