// The correctly rounded elementary functions of geometry/ against the C library's (glibc's, not
// correctly rounded) on the same arguments: the range the classes use and a large one, per
// function. Prints one table of the time per call and the ratio geo/libc (lower is faster).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "geometry/elementary.h"

namespace {

// This is the number of calls timed per iteration.
constexpr int kArguments = 4096;

// Every function is held as a two-argument pointer so that atan2 fits. The one-argument lambdas
// ignore their second argument, and because they capture nothing they convert to plain function
// pointers.
struct Workload {
  const char* function;
  const char* range;
  double lo, hi;
  double (*geo)(double, double);
  double (*libc)(double, double);
};

// An atan2 range marked "^2" means that both y and x are drawn from that interval.
const Workload kWorkloads[] = {
    {"sin", "[-2pi, 2pi]", -6.3, 6.3, [](double x, double) { return geo::sin(x); },
     [](double x, double) { return std::sin(x); }},
    {"sin", "[-1e6, 1e6]", -1e6, 1e6, [](double x, double) { return geo::sin(x); },
     [](double x, double) { return std::sin(x); }},
    {"cos", "[-2pi, 2pi]", -6.3, 6.3, [](double x, double) { return geo::cos(x); },
     [](double x, double) { return std::cos(x); }},
    {"cos", "[-1e6, 1e6]", -1e6, 1e6, [](double x, double) { return geo::cos(x); },
     [](double x, double) { return std::cos(x); }},
    {"sincos", "[-2pi, 2pi]", -6.3, 6.3,
     [](double x, double) {
       // Both outputs are added into the result so that neither is discarded. The libc side needs
       // two separate calls to produce the same sum.
       double s, c;
       geo::sincos(x, s, c);
       return s + c;
     },
     [](double x, double) { return std::sin(x) + std::cos(x); }},
    {"atan", "[-2pi, 2pi]", -6.3, 6.3, [](double x, double) { return geo::atan(x); },
     [](double x, double) { return std::atan(x); }},
    {"atan", "[-1e6, 1e6]", -1e6, 1e6, [](double x, double) { return geo::atan(x); },
     [](double x, double) { return std::atan(x); }},
    {"atan2", "[-1, 1]^2", -1, 1, [](double y, double x) { return geo::atan2(y, x); },
     [](double y, double x) { return std::atan2(y, x); }},
    {"atan2", "[-1e6, 1e6]^2", -1e6, 1e6, [](double y, double x) { return geo::atan2(y, x); },
     [](double y, double x) { return std::atan2(y, x); }},
    {"acos", "[-1, 1]", -1, 1, [](double x, double) { return geo::acos(x); },
     [](double x, double) { return std::acos(x); }},
};

std::vector<double> argumentsOf(const Workload& w) {
  // The fixed seed gives geo and libc the same argument sequence for a workload, because each run
  // rebuilds it from seed 42.
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> uniform(w.lo, w.hi);
  // There is one extra element because each call reads v[i] and v[i + 1]. With 4096 calls, the
  // last call reads v[4096].
  std::vector<double> v(kArguments + 1);
  for (double& x : v) x = uniform(random);
  return v;
}

// Independent calls, as a loop over many points makes them.
void run(benchmark::State& state, const Workload& w, bool geo) {
  // The arguments are drawn before the timed loop, so drawing them costs no measured time.
  const std::vector<double> v = argumentsOf(w);
  double (*f)(double, double) = geo ? w.geo : w.libc;
  for (auto _ : state) {
    double sum = 0;
    // Summing the results makes each call's value used, and DoNotOptimize then keeps the sum
    // itself from being removed.
    for (int i = 0; i < kArguments; ++i) sum += f(v[i], v[i + 1]);
    benchmark::DoNotOptimize(sum);
  }
  // Items count calls, so the reported rate is calls per second.
  state.SetItemsProcessed(state.iterations() * kArguments);
}

// Keeps the median CPU time per call for each registered name, in nanoseconds.
class MedianReporter : public benchmark::BenchmarkReporter {
public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Only the median aggregate of the 9 repetitions is kept. Mean, stddev and single runs are
      // skipped.
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      // The time is converted from its unit to seconds, then to nanoseconds, then per call. For
      // example, 40960 ns per iteration gives 40960 / 1e9 × 1e9 / 4096 = 10 ns. The key is the
      // name as registered, so it matches what nameOf builds.
      nanoseconds[run.run_name.function_name] = run.GetAdjustedCPUTime() /
                                                benchmark::GetTimeUnitMultiplier(run.time_unit) *
                                                1e9 / kArguments;
    }
  }
  std::map<std::string, double> nanoseconds;
};

// Builds names such as "sin [-2pi, 2pi] geo". The printing loop rebuilds the same string to look
// up the median.
std::string nameOf(const Workload& w, const char* contender) {
  return std::string(w.function) + " " + w.range + " " + contender;
}

} // namespace

int main(int argc, char** argv) {
  for (const Workload& w : kWorkloads) {
    for (bool geo : {true, false}) {
      // w refers to an element of the static kWorkloads array, so capturing it by reference stays
      // valid while the benchmarks run.
      benchmark::RegisterBenchmark(nameOf(w, geo ? "geo" : "libc").c_str(),
                                   [&w, geo](benchmark::State& s) { run(s, w, geo); })
          ->Repetitions(9)
          ->ReportAggregatesOnly(true);
    }
  }
  // Benchmarks are registered before Initialize so that --benchmark_filter applies to them.
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf(
      "| elementary function | arguments | geo | libc | geo/libc |\n|---|---|---:|---:|---:|\n");
  for (const Workload& w : kWorkloads) {
    // operator[] yields 0 for a name that never ran, for example one that was filtered out.
    const double g = reporter.nanoseconds[nameOf(w, "geo")];
    const double l = reporter.nanoseconds[nameOf(w, "libc")];
    // A row is printed only when both contenders ran.
    if (g <= 0 || l <= 0) continue;
    // A geo/libc value below 1.00 means geo took less time per call.
    std::printf("| %s | %s | %.1f ns | %.1f ns | %.2f |\n", w.function, w.range, g, l, g / l);
  }
}
