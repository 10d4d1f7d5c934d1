#!/usr/bin/env bash
# The benchmark suite: installs its anchors when they are missing (Google Benchmark, cairo,
# Boost, GEOS), builds the bench preset, waits for the machine to be quiet, runs every
# contender side by side with interleaved repetitions and prints the tables of medians, ratios
# and fitted exponents (the fill, the predicates, the region operations), then one line of
# ratios, and the correctly rounded elementary functions against the C library's. A run without
# a filter also writes what it prints to docs/performance.md. It takes about nine minutes on a
# two-CPU machine.
#
#   bench/run.sh [benchmark flags...]      e.g. --benchmark_repetitions=31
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

install_anchors
cmake --preset bench >/dev/null
cmake --build --preset bench >&2
wait_for_quiet
if [[ " $* " == *" --benchmark_filter="* ]]; then
  exec build-bench/bench/tessaline_bench "$@"
fi
mkdir -p docs
tables=$(mktemp)
trap 'rm -f "$tables"' EXIT
build-bench/bench/tessaline_bench "$@" | tee "$tables"
echo | tee -a "$tables"
build-bench/bench/elementary_bench | tee -a "$tables"
{
  echo "# Performance"
  echo
  echo "Written by \`bench/run.sh\` ([development.md](development.md#benchmarks) says what it measures)."
  echo
  cat "$tables"
} >docs/performance.md
