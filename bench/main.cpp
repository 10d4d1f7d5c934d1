// The benchmark suite's driver: loads the planar, lines and regions libraries into the stand-in
// host, runs every contender with interleaved repetitions, and prints the tables of medians,
// ratios and fitted exponents with the goals, the machine's CPU model and its load, and one line
// of ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>

#include "bench.h"
#include "host/deliverables.h"

namespace bench {
namespace {

// Created in main after the flags are parsed, and reset only after gKept is cleared.
std::unique_ptr<host::Host> gHost;
// Holding these keeps every object alive, so data blocks and object pointers taken at set-up stay
// valid while the benchmarks run.
std::vector<host::Value> gKept; // every polygon and region made for the benchmarks
// Notes and footnotes are collected during registration and printed only after all tables.
std::vector<std::string> gNotes;
std::vector<std::string> gRegionFootnotes;

// "AMD EPYC (family 23, model 1)": the model name, and the family and model numbers that tell
// apart processors a virtual machine names alike.
std::string cpuModel() {
  // Reads only up to the first blank line, which is the first processor's block.
  std::ifstream in("/proc/cpuinfo");
  std::string name = "unknown CPU", family, model;
  for (std::string line; std::getline(in, line) && !line.empty();) {
    // A line without ": " contributes an empty value.
    size_t colon = line.find(": ");
    std::string value = colon == std::string::npos ? "" : line.substr(colon + 2);
    if (line.rfind("model name", 0) == 0) name = value;
    if (line.rfind("cpu family", 0) == 0) family = value;
    // The tab separates "model" from "model name", which would otherwise also match.
    if (line.rfind("model\t", 0) == 0) model = value;
  }
  // Without a family line, only the model name is printed.
  return family.empty() ? name : name + " (family " + family + ", model " + model + ")";
}

// The first field is the one-minute load average. The result is empty when the file cannot be
// read.
std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one;
  in >> one;
  return one;
}

std::string duration(double ns) {
  char text[32];
  // A time of 0 means the benchmark did not run and prints as "-". Otherwise the unit follows the
  // size: 999 gives "999.0 ns", 1500 gives "1.50 µs" and 2.5e6 gives "2.500 ms".
  if (ns <= 0) return "-";
  if (ns < 1e3)
    std::snprintf(text, sizeof text, "%.1f ns", ns);
  else if (ns < 1e6)
    std::snprintf(text, sizeof text, "%.2f µs", ns / 1e3);
  else
    std::snprintf(text, sizeof text, "%.3f ms", ns / 1e6);
  return text;
}

std::string fixed(double v, int digits = 2) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

// Keeps the median of every benchmark's repetitions; prints a dot per benchmark meanwhile.
class MedianReporter : public benchmark::BenchmarkReporter {
public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      // repetitionsFor sets an explicit count on the scale benchmarks, which adds the suffix to
      // their names. For example, "scale/1000/256/repeats:3" becomes "scale/1000/256". A name
      // without the suffix stays whole, because find returns npos.
      std::string name = run.run_name.str(); // less the "/repeats:N" of a set repetition count
      name = name.substr(0, name.find("/repeats:"));
      // Converts to seconds and then to nanoseconds, without dividing per item.
      medians_[name] =
          run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
      // The progress dots go to stderr, so stdout carries only the tables.
      std::cerr << "." << std::flush;
    }
  }
  // Median in nanoseconds; 0 when the benchmark did not run (filtered out).
  double ns(const std::string& name) const {
    auto it = medians_.find(name);
    return it == medians_.end() ? 0 : it->second;
  }

private:
  std::map<std::string, double> medians_;
};

// Returns 0 whenever either time is missing, and shown and verdict turn that 0 into "-".
double ratio(double a, double b) {
  return a > 0 && b > 0 ? a / b : 0;
}
std::string shown(double r) {
  return r > 0 ? fixed(r) : "-";
}
std::string verdict(double r, double goal) {
  // Meeting the goal exactly counts as met. For example, 1.05 against a goal of 1.05 gives "met".
  return r <= 0 ? "-" : r <= goal ? "met" : "missed";
}
std::string goalText(double r, double goal, const std::string& of) {
  // Produces, for example, "floor ≤ 1.05: met". The predicate rows pass an empty of, giving " ≤
  // 0.25: met".
  return of + " ≤ " + fixed(goal) + ": " + verdict(r, goal);
}
// The faster of two times that ran (0 when neither did).
double faster(double a, double b) {
  // For example, faster(5, 7) gives 5, faster(0, 7) gives 7, and faster(0, 0) gives 0.
  return a > 0 && b > 0 ? std::min(a, b) : std::max(a, b);
}

// k of time ∝ work^k, by least squares on the logarithms; 0 with fewer than two points.
double exponent(const std::vector<std::pair<double, double>>& workAndTime) {
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (auto [work, time] : workAndTime) {
    // Points where either work or time is not positive are skipped, since their logarithm is
    // undefined.
    if (work <= 0 || time <= 0) continue;
    double x = std::log(work), y = std::log(time);
    n += 1, sx += x, sy += y, sxx += x * x, sxy += x * y;
  }
  double d = n * sxx - sx * sx;
  // d is 0 when all works are equal, so the slope needs at least two distinct works. For example,
  // works 10 and 100 with times 1 and 10 give k = 1.
  return n >= 2 && d > 0 ? (n * sxy - sx * sy) / d : 0;
}

// Filled by setWork while the benchmarks are registered, before any run. The keys are exact
// benchmark names.
std::map<std::string, std::pair<double, double>> gWork; // scaling benchmark: pixels, crossings
std::map<std::string, int> gQuestions; // predicate benchmark: questions per iteration
std::string gFilter;
// Holds --benchmark_repetitions, which main always supplies, either from the user or from the
// default of 15.
int gRepetitions = 1;

// Every name looked up here must equal the name registered by the fill, predicate and region
// files. A name that differs, or one that was filtered out, gives 0 and prints as "-".
std::string printTables(const MedianReporter& m, const std::string& loadBefore, double seconds) {
  std::ostringstream out;
  // The load is taken both before the run and at the time of printing, so a busy machine shows up
  // beside the results.
  out << "CPU: " << cpuModel() << " (" << std::thread::hardware_concurrency()
      << " threads); load average " << loadBefore << " before, " << loadAverage()
      << " after; medians of the CPU time of " << gRepetitions
      << " interleaved repetitions (3 for a million corners; regions at most 5, 3 from 10^4 "
         "corners); the run took "
      << static_cast<int>(seconds) << " s\n\n";

  // floor/cairo: the share of cairo's time that storing the same spans again takes, beside the
  // fill's own share; where it is near a goal, the stores alone leave little room.
  out << "| raster fill | Tessaline | cairo | wmemset | streaming | floor | Tessaline/cairo | "
         "Tessaline/floor | floor/cairo | goal |\n|---|---:|---:|---:|---:|---:|---:|---:|---:|---|"
         "\n";
  // Holds the Tessaline/cairo ratio under "W1" and the like, and the Tessaline/floor ratio under
  // "floorW1", for the closing line.
  std::map<std::string, double> summary;
  for (const FillWorkload& w : fillWorkloads()) {
    std::string base = "fill/" + w.name + "/";
    double t = m.ns(base + "Tessaline"), c = m.ns(base + "cairo");
    // The floor is the faster of the two ways of storing the fill's spans again.
    double floor = faster(m.ns(base + "memset"), m.ns(base + "stream"));
    double rc = ratio(t, c), rf = ratio(t, floor);
    // W1 to W3 are judged against the floor. W4 is judged against cairo at 0.35, and any other
    // workload against cairo at 0.5.
    std::string g = w.name == "W1" || w.name == "W2" || w.name == "W3" ? goalText(rf, 1.05, "floor")
                    : w.name == "W4"                                   ? goalText(rc, 0.35, "cairo")
                                                                       : goalText(rc, 0.5, "cairo");
    out << "| " << w.name << " " << w.what << " | " << duration(t) << " | " << duration(c) << " | "
        << duration(m.ns(base + "memset")) << " | " << duration(m.ns(base + "stream")) << " | "
        << duration(floor) << " | " << shown(rc) << " | " << shown(rf) << " | "
        << shown(ratio(floor, c)) << " | " << g << " |\n";
    summary[w.name] = rc;
    summary["floor" + w.name] = rf;
  }

  // A predicate row: each contender's time per question, the ratio to the faster peer.
  const char* peers[] = {"Tessaline", "Boost", "GEOS", "GEOS prepared"};
  // Divides each median by the questions per iteration. std::max guards against a contender that
  // never called setQuestions, since gQuestions[...] then inserts 0. The ratio uses only Boost and
  // plain GEOS, t[1] and t[2]. GEOS prepared is shown but not compared.
  auto predicateRow = [&](const std::string& name, const std::string& what, double goal) {
    double t[4];
    out << "| " << what;
    for (int k = 0; k < 4; ++k) {
      std::string contender = name + "/" + peers[k];
      t[k] = m.ns(contender) / std::max(gQuestions[contender], 1);
      out << " | " << duration(t[k]);
    }
    double r = ratio(t[0], faster(t[1], t[2]));
    out << " | " << shown(r) << " | " << goalText(r, goal, "") << " |\n";
    return std::vector<double>(t, t + 4);
  };
  std::string header =
      " | Tessaline | Boost.Geometry | GEOS | GEOS prepared (context) | "
      "Tessaline/faster of Boost and GEOS | goal |\n|---|---:|---:|---:|---:|---:|---|\n";
  // Index 0 is point in polygon and index 1 is intersects. The second index follows the order of
  // peers.
  std::vector<std::pair<double, double>> fits[2][4]; // Contains, Intersects; by contender
  double worstPip = 0, worstIntersects = 0;
  out << "\n| point in polygon, time per point" << header;
  for (int n : predicateSizes()) {
    std::vector<double> t = predicateRow(
        "pip/" + std::to_string(n),
        std::to_string(n) + "-corner star, " + std::to_string(pipPoints(n)) + " points", 0.25);
    // Keeps the largest ratio over all sizes for the closing line.
    worstPip = std::max(worstPip, ratio(t[0], faster(t[1], t[2])));
    for (int k = 0; k < 4; ++k) fits[0][k].push_back({n, t[k]});
  }
  out << "\n| polygon against polygon (intersects)" << header;
  for (int n : predicateSizes())
    for (const char* how : {"apart", "meeting"}) {
      std::vector<double> t =
          predicateRow("intersects/" + std::to_string(n) + " " + how,
                       "two " + std::to_string(n) + "-corner stars, " + how, 0.5);
      worstIntersects = std::max(worstIntersects, ratio(t[0], faster(t[1], t[2])));
      // Only the "apart" rows go into the fit. The "meeting" rows are shown but not fitted.
      if (std::string(how) == "apart")
        for (int k = 0; k < 4; ++k) fits[1][k].push_back({n, t[k]});
    }

  out << "\n| measure | Tessaline | Boost.Geometry | Tessaline/Boost |\n|---|---:|---:|---:|\n";
  for (const char* what : {"area", "centroid"})
    for (int n : {10, 1000, 100000}) {
      std::string name = std::string(what) + "/" + std::to_string(n);
      double t = m.ns(name + "/Tessaline"), b = m.ns(name + "/Boost");
      out << "| " << what
          << (std::string(what) == "centroid" ? " (a new PointF for Tessaline)" : "") << ", " << n
          << " corners | " << duration(t) << " | " << duration(b) << " | " << shown(ratio(t, b))
          << " |\n";
    }

  out << "\n| fill scaling: star of | image | pixels painted | crossings | Tessaline | per pixel "
         "+ crossing |\n|---:|---:|---:|---:|---:|---:|\n";
  std::vector<std::pair<double, double>> fillFit;
  for (int side : scalingSides())
    for (int corners : scalingCorners()) {
      std::string name = "scale/" + std::to_string(corners) + "/" + std::to_string(side);
      // A scale benchmark that was not selected never called setWork, and one that did not run has
      // time 0. Both are left out.
      auto work = gWork.find(name);
      double t = m.ns(name);
      if (work == gWork.end() || t <= 0) continue;
      // The work is pixels plus crossings. The last column divides the time by that sum.
      double units = work->second.first + work->second.second;
      fillFit.push_back({units, t});
      out << "| " << corners << " corners | " << side << "² | " << fixed(work->second.first, 0)
          << " | " << fixed(work->second.second, 0) << " | " << duration(t) << " | "
          << duration(t / units) << " |\n";
    }

  // kContains and kIntersects fit only the Tessaline column, index 0.
  double kFill = exponent(fillFit), kContains = exponent(fits[0][0]),
         kIntersects = exponent(fits[1][0]);
  out << "\n| fitted exponent k (time ∝ work^k) | Tessaline | Boost.Geometry | GEOS | GEOS "
         "prepared "
         "| goal |\n|---|---:|---:|---:|---:|---|\n";
  out << "| fill, work = pixels painted + crossings | " << shown(kFill) << " | | | | "
      << goalText(kFill, 1.05, "k") << " |\n";
  const char* fitted[] = {"point in polygon, work = corners", "polygon against polygon (apart), "
                                                              "work = corners"};
  // The goals follow the order of fitted: 1.05 for point in polygon and 1.2 for intersects.
  double goals[] = {1.05, 1.2};
  for (int f = 0; f < 2; ++f) {
    out << "| " << fitted[f];
    for (int k = 0; k < 4; ++k) out << " | " << shown(exponent(fits[f][k]));
    out << " | " << goalText(exponent(fits[f][0]), goals[f], "k") << " |\n";
  }

  // A region row: each contender's time, Tessaline's ratio to the fastest peer that ran.
  std::map<std::string, double> worstRegion; // by operation, over workloads and sizes
  for (const auto& [workload, what] : regionWorkloads()) {
    out << "\n| regions: " << workload << ", " << what
        << " | Tessaline | Clipper | Boost.Geometry | GEOS | Tessaline/fastest peer |\n"
           "|---|---:|---:|---:|---:|---:|\n";
    for (const std::string& op : regionOperations())
      for (int n : regionSizes()) {
        std::string name = "region/" + workload + "/" + op + "/" + std::to_string(n) + "/";
        // fastest starts at 0, and faster(0, x) gives x, so the first peer that ran sets it.
        double t = m.ns(name + "Tessaline"), fastest = 0;
        out << "| " << op << ", " << n << " corners | " << duration(t);
        for (const std::string& peer : regionContenders())
          if (peer != "Tessaline") {
            fastest = faster(fastest, m.ns(name + peer));
            out << " | " << duration(m.ns(name + peer));
          }
        double r = ratio(t, fastest);
        out << " | " << shown(r) << " |\n";
        // A missing ratio is 0, so it never raises the worst value for an operation.
        worstRegion[op] = std::max(worstRegion[op], r);
      }
  }
  // The scribbles: each rule's row against Clipper, and the fitted exponent of the time against
  // corners and crossings together, a sweep's n + k.
  out << "\n| regions: scribble, one outline of n corners crossing itself (a linear congruential "
         "sequence in a 1000 × 1000 square) made into a region | crossings | Tessaline | Clipper | "
         "Tessaline/Clipper |\n|---|---:|---:|---:|---:|\n";
  double worstScribble = 0;
  std::vector<std::pair<double, double>> regionFit;
  for (const auto& [rule, ruleName] : scribbleRules())
    for (int n : scribbleSizes()) {
      const std::string base = "region/scribble/" + ruleName + "/" + std::to_string(n) + "/";
      const double t = m.ns(base + "Tessaline"), c = m.ns(base + "Clipper");
      // The crossings come from the setWork entry under the Tessaline name. They count as 0 when
      // no entry was set.
      const auto work = gWork.find(base + "Tessaline");
      const double crossings = work == gWork.end() ? 0 : work->second.second;
      // Corners plus crossings are the work fitted here, and only runs that took time are
      // included.
      if (t > 0) regionFit.push_back({n + crossings, t});
      const double r = ratio(t, c);
      worstScribble = std::max(worstScribble, r);
      out << "| " << ruleName << ", " << n << " corners | " << fixed(crossings, 0) << " | "
          << duration(t) << " | " << duration(c) << " | " << shown(r) << " |\n";
    }
  const double kRegion = exponent(regionFit);
  out << "\nfitted exponent of the scribbles' time against corners + crossings: " << shown(kRegion)
      << " (" << goalText(kRegion, 1.15, "k") << ")\n";
  for (const std::string& n : gRegionFootnotes) out << "\n" << n << "\n";

  for (const std::string& n : gNotes) out << "\nNote: " << n << "\n";
  out << "\nratios:";
  // summary[w] yields 0 for a workload that did not run, so its ratio prints as "-".
  for (const char* w : {"W1", "W2", "W3", "W4", "W5"}) out << " " << w << "=" << shown(summary[w]);
  out << " floor1=" << shown(summary["floorW1"]) << " floor2=" << shown(summary["floorW2"])
      << " floor3=" << shown(summary["floorW3"]) << " pip=" << shown(worstPip)
      << " intersects=" << shown(worstIntersects) << " kfill=" << shown(kFill)
      << " kcontains=" << shown(kContains) << " kintersects=" << shown(kIntersects);
  for (const std::string& op : regionOperations())
    out << " " << op << "=" << shown(worstRegion[op]);
  out << " scribble=" << shown(worstScribble) << " kregion=" << shown(kRegion) << "\n";
  return out.str();
}

} // namespace

// Valid only between the creation of gHost in main and its reset.
host::Host& theHost() {
  return *gHost;
}

REALobjectStruct* makePolygon(const Corners& corners) {
  using AddFn = void (*)(REALobjectStruct*, double, double);
  // The function is looked up once, on the first call. By then the PolygonF library must be
  // loaded.
  static AddFn add = nativeMethod<AddFn>("PolygonF", "Add(x as Double,y as Double)");
  host::Value p = gHost->create("PolygonF");
  for (const XY& c : corners) add(p.object(), c.x, c.y);
  // The kept copy is what keeps the returned raw pointer alive.
  gKept.push_back(p);
  return p.object();
}

REALobjectStruct* makeRegion(const std::vector<Corners>& outlines) {
  using UnionFn = REALobjectStruct* (*)(REALobjectStruct*, REALobjectStruct*);
  // Looked up once, on the first call, like the Add function in makePolygon.
  static UnionFn unite = nativeMethod<UnionFn>("RegionF", "Union(other as RegionF) as RegionF");
  std::vector<host::Value> parts;
  // Needs at least one outline, since parts[0] is read at the end.
  for (const Corners& c : outlines)
    parts.push_back(gHost->create("RegionF", {host::Value::retain(makePolygon(c))}));
  // Joins the regions in pairs, round by round. For five outlines, the first round gives (0∪1),
  // (2∪3) and 4, the second gives (0123) and 4, and the third gives one region. This takes three
  // rounds instead of four chained unions.
  while (parts.size() > 1) {
    std::vector<host::Value> joined;
    for (size_t k = 0; k + 1 < parts.size(); k += 2)
      joined.push_back(host::Value::adopt(unite(parts[k].object(), parts[k + 1].object())));
    // With an odd count, the last region is carried into the next round unchanged.
    if (parts.size() % 2) joined.push_back(parts.back());
    parts = std::move(joined);
  }
  // Only the final region is kept. The regions from intermediate rounds are released as parts is
  // replaced.
  gKept.push_back(parts[0]);
  return parts[0].object();
}

void note(const std::string& line) {
  gNotes.push_back(line);
}

void regionFootnote(const std::string& line) {
  gRegionFootnotes.push_back(line);
}

bool selected(const std::string& name) {
  // An empty filter, "all" or "." select everything. Otherwise the filter is searched for anywhere
  // in the name, so "scale/1000" also selects "scale/10000/256".
  return gFilter.empty() || gFilter == "all" || gFilter == "." ||
         std::regex_search(name, std::regex(gFilter));
}

int repetitionsFor(const std::string& name) {
  // Any name containing 1000000 is capped at 3 repetitions. A run asked for 15 gives 3 there,
  // while one asked for 2 keeps 2.
  return name.find("1000000") != std::string::npos ? std::min(gRepetitions, 3) : gRepetitions;
}

void setQuestions(const std::string& name, int questions) {
  gQuestions[name] = questions;
}

void setWork(const std::string& name, double pixels, double crossings) {
  gWork[name] = {pixels, crossings};
}

} // namespace bench

int main(int argc, char** argv) {
  // Defaults that a command-line flag of the same name overrides.
  std::vector<std::string> defaults = {"--benchmark_repetitions=15",
                                       "--benchmark_enable_random_interleaving=true",
                                       "--benchmark_min_time=0.05"};
  std::vector<char*> args(argv, argv + argc);
  for (std::string& d : defaults) {
    // flag keeps the "=", so only the same option, whatever its value, suppresses the default.
    std::string flag = d.substr(0, d.find('=') + 1);
    if (std::none_of(args.begin() + 1, args.end(),
                     [&](const char* a) { return std::string(a).rfind(flag, 0) == 0; }))
      args.push_back(d.data());
  }
  // Scans the final arguments, defaults included, so gRepetitions always reflects the count that
  // is actually used.
  for (const char* a : args) {
    std::string arg = a;
    // 24 and 19 are the lengths of the two prefixes, so the text after "=" is read.
    if (arg.rfind("--benchmark_repetitions=", 0) == 0) bench::gRepetitions = std::atoi(a + 24);
    if (arg.rfind("--benchmark_filter=", 0) == 0) bench::gFilter = arg.substr(19);
  }
  // A separate count is used because Initialize may remove the flags it recognizes.
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());

  // The host and its libraries must exist before registration, because the register functions
  // build polygons and regions through it while they set up.
  bench::gHost = std::make_unique<host::Host>();
  // The libraries of the profile measured (bench/CMakeLists.txt chooses it) that register the
  // classes the benchmarks call.
  for (const char* cls : {"PointF", "PolygonF", "RegionF"})
    bench::gHost->load(host::deliverableRegistering(cls, TESSALINE_BENCH_PROFILE).name);
  bench::registerFillBenchmarks();
  bench::registerPredicateBenchmarks();
  bench::registerRegionBenchmarks();

  // Taken before any benchmark runs, for comparison with the load at the time of printing.
  std::string loadBefore = bench::loadAverage();
  auto start = std::chrono::steady_clock::now();
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Ends the line of progress dots before the tables are printed.
  std::cerr << "\n";
  std::cout << bench::printTables(reporter, loadBefore, seconds);
  // The kept objects are released while the host that made them still exists.
  bench::gKept.clear();
  bench::gHost.reset();
  return 0;
}
