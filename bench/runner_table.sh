#!/usr/bin/env bash
# The runner against Python: each workload of bench/scripts/ run by the runner tessaline and its
# twin run by Debian's Python 3, side by side (runner, Python, runner, Python, ...), best of three
# each. Each program times its own work (Microseconds, time.perf_counter) and prints it last;
# the lines before it must be the same from both, or the two are not the same program. Then the
# peak resident size of a run that makes and drops 10^6 script objects against one that makes
# 10^3, and the start-up of an empty program. Prints a Markdown section and its line of ratios;
# bench/run.sh builds the runner and puts the section into docs/performance.md.
#
#   bench/runner_table.sh [TESSALINE]      the runner to measure (default build/demo/tessaline)
set -euo pipefail
cd "$(dirname "$0")/.."

runner=${1:-build/demo/tessaline}
# Debian's own Python, whatever else the PATH offers.
python=/usr/bin/python3
scripts=bench/scripts
rounds=3
workloads=(loop text sort dict calls recursion plugin)
declare -A about=(
  [loop]="numeric loop: a million \`s = s + i * 0.5\`"
  [text]="text: 200 000 words built, joined, split and measured"
  [sort]="sorting 100 000 Doubles"
  [dict]="counting 200 000 words of 5 000 kinds in a Dictionary"
  [calls]="300 000 method calls on an object of a script class"
  [recursion]="recursion: Fib(25), 242 785 calls"
  [plugin]="PolygonF.Contains of a 10-corner star on 100 000 PointF (Python: a class of its own)"
)

for tool in "$runner" "$python" /usr/bin/time; do
  [[ -x $tool ]] || { echo "runner_table.sh: $tool is missing" >&2; exit 1; }
done

# Runs one program; prints its output but the time, then the time, on the last line.
run_workload() { # tool script
  local out
  out=$("$@")
  if [[ $(tail -n 1 <<<"$out") != "microseconds "* ]]; then
    echo "runner_table.sh: $* printed no time:" >&2
    echo "$out" >&2
    exit 1
  fi
  printf '%s\n' "$out"
}

# Microseconds as the tables show them.
shown_time() {
  awk -v us="$1" 'BEGIN {
    if (us >= 1e6) printf "%.3f s", us / 1e6; else printf "%.1f ms", us / 1e3 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
goal() { awk -v r="$1" -v g="$2" 'BEGIN { print (r <= g ? "met" : "missed") }'; }

read -r load_before _ </proc/loadavg
started=$(date +%s)
version=$("$python" --version 2>&1)

echo "## The runner against Python"
echo
echo "Each workload as a script run by \`tessaline\` and as the same program run by Debian's"
echo "$version (\`$python\`), inside a function as Python code is written; the time each program"
echo "measures of its own work, best of $rounds runs each, taken in turn; the output of both the same."
echo "What the time goes to: [development.md](development.md#the-runner-against-python)."
echo
echo "| workload | tessaline | Python | tessaline/Python | goal |"
echo "|---|---:|---:|---:|---|"
summary="runner ratios:"
for w in "${workloads[@]}"; do
  best_runner="" best_python=""
  for ((round = 0; round < rounds; ++round)); do
    out_runner=$(run_workload "$runner" run "$scripts/$w.xojo_script")
    out_python=$(run_workload "$python" "$scripts/$w.py")
    if [[ $(head -n -1 <<<"$out_runner") != $(head -n -1 <<<"$out_python") ]]; then
      echo "runner_table.sh: $w: the runner and Python printed different results:" >&2
      diff <(head -n -1 <<<"$out_runner") <(head -n -1 <<<"$out_python") >&2 || true
      exit 1
    fi
    t_runner=$(tail -n 1 <<<"$out_runner" | awk '{ print $2 }')
    t_python=$(tail -n 1 <<<"$out_python" | awk '{ print $2 }')
    [[ -z $best_runner ]] || ((t_runner < best_runner)) || t_runner=$best_runner
    [[ -z $best_python ]] || ((t_python < best_python)) || t_python=$best_python
    best_runner=$t_runner best_python=$t_python
  done
  r=$(ratio "$best_runner" "$best_python")
  echo "| ${about[$w]} | $(shown_time "$best_runner") | $(shown_time "$best_python") | $r | ≤ 1.0: $(goal "$r" 1.0) |"
  summary+=" script_$w=$r"
done
echo

# Peak resident sizes, in KiB, of the objects script with Count objects; best of the rounds.
peak_resident() { # count
  local best="" kib
  for ((round = 0; round < rounds; ++round)); do
    kib=$(sed "s/^Const Count = .*/Const Count = $1/" "$scripts/objects.xojo_script" |
      /usr/bin/time -f %M "$runner" 2>&1 >/dev/null | tail -n 1)
    [[ -z $best ]] || ((kib < best)) || kib=$best
    best=$kib
  done
  echo "$best"
}
few=$(peak_resident 1000)
many=$(peak_resident 1000000)
r=$(ratio "$many" "$few")
echo "| memory: peak resident size (\`/usr/bin/time -f %M\`) of a run making and dropping objects of a script class | 10^3 objects | 10^6 objects | 10^6 / 10^3 | goal |"
echo "|---|---:|---:|---:|---|"
echo "| [objects.xojo_script](../bench/scripts/objects.xojo_script) | $few KiB | $many KiB | $r | ≤ 2: $(goal "$r" 2) |"
summary+=" script_memory=$r"
echo

# Start-up: the whole process of an empty program, wall time, best of the rounds.
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT
: >"$empty/empty.xojo_script"
: >"$empty/empty.py"
elapsed_us() {
  local begin end
  begin=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - begin) / 1000))
}
best_of() {
  local best="" t
  for ((round = 0; round < rounds; ++round)); do
    t=$(elapsed_us "$@")
    [[ -z $best ]] || ((t < best)) || t=$best
    best=$t
  done
  echo "$best"
}
start_runner=$(best_of "$runner" run "$empty/empty.xojo_script")
start_python=$(best_of "$python" "$empty/empty.py")
echo "Start-up, not in the times above (an empty program, the whole process): tessaline" \
  "$(shown_time "$start_runner") (it loads the plug-in libraries), Python $(shown_time "$start_python")."
echo
read -r load_after _ </proc/loadavg
echo "Load average $load_before before, $load_after after, on $(nproc) CPUs; the table took" \
  "$(($(date +%s) - started)) s."
echo
echo "$summary"
