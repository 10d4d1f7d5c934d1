#!/usr/bin/env bash
# The benchmark suite: installs its anchors when they are missing (Google Benchmark, cairo,
# Boost, GEOS), builds the bench preset, waits for the machine to be quiet, runs every
# contender side by side with interleaved repetitions and prints the tables of medians, ratios
# and fitted exponents (the fill, the predicates, the region operations), then one line of
# ratios, and the correctly rounded elementary functions against the C library's; then the runner
# against Python 3 (bench/runner_table.sh, with the runner of the default preset). A run without
# a filter also writes what it prints to docs/performance.md. It takes about ten minutes on a
# two-CPU machine.
#
#   bench/run.sh [benchmark flags...]      e.g. --benchmark_repetitions=31
#   bench/run.sh --runner                  the runner's table alone, put in place of the one in
#                                          docs/performance.md (under a minute)
#
# TESSALINE_BENCH_WAIT: seconds to wait at most for the load average to fall below half the
# number of CPUs (default 600; 0 runs at once).
set -euo pipefail
cd "$(dirname "$0")/.."

# The project's own set-up script, with the anchors the benchmarks add to it.
install_anchors() {
  .ci/install-deps libbenchmark-dev libboost-dev libgeos-dev >&2
}

wait_for_quiet() {
  local limit=${TESSALINE_BENCH_WAIT:-600} waited=0 cpus load
  cpus=$(nproc)
  while :; do
    read -r load _ </proc/loadavg
    if awk -v l="$load" -v c="$cpus" 'BEGIN { exit !(l < c / 2) }'; then return 0; fi
    if ((waited >= limit)); then
      echo "The machine is busy (load average $load on $cpus CPUs); measuring anyway." >&2
      return 0
    fi
    ((waited == 0)) && echo "Waiting for a quiet machine (load average $load)..." >&2
    sleep 15
    waited=$((waited + 15))
  done
}

# The runner as a user builds it (the default preset), which the bench preset leaves out.
build_runner() {
  cmake --preset default >/dev/null
  cmake --build --preset default --target tessaline >&2
}

if [[ ${1:-} == --runner ]]; then
  build_runner
  wait_for_quiet
  section=$(mktemp)
  trap 'rm -f "$section"' EXIT
  bench/runner_table.sh build/demo/tessaline | tee "$section"
  # The runner's section is the page's last: the page up to its heading, then the new one.
  sed -i '/^## The runner against Python$/,$d' docs/performance.md
  [[ -z $(tail -n 1 docs/performance.md) ]] || echo >>docs/performance.md
  cat "$section" >>docs/performance.md
  exit 0
fi

install_anchors
cmake --preset bench >/dev/null
cmake --build --preset bench >&2
if [[ " $* " == *" --benchmark_filter="* ]]; then
  wait_for_quiet
  exec build-bench/bench/tessaline_bench "$@"
fi
build_runner
wait_for_quiet
mkdir -p docs
tables=$(mktemp)
trap 'rm -f "$tables"' EXIT
build-bench/bench/tessaline_bench "$@" | tee "$tables"
echo | tee -a "$tables"
build-bench/bench/elementary_bench | tee -a "$tables"
echo | tee -a "$tables"
bench/runner_table.sh build/demo/tessaline | tee -a "$tables"
{
  echo "# Performance"
  echo
  echo "Written by \`bench/run.sh\` ([development.md](development.md#benchmarks) says what it measures, and why the rows that miss their goals miss them)."
  echo
  cat "$tables"
} >docs/performance.md
