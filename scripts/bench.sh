#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-perf/) and runs them over registers
# of 1,000, 10,000, 100,000 and 1,000,000 entries, printing one table per
# program; then the peak memory of `garagiona-cli dump` on each size.
#   bash scripts/bench.sh              every benchmark, 3 repetitions (about 6 minutes)
#   bash scripts/bench.sh REGEX        only the benchmarks whose name matches REGEX,
#                                      e.g. 'Load|Save' or '/100000$'
#   GARAGIONA_BENCH_REPETITIONS=1 bash scripts/bench.sh    one run each, faster
#   bash scripts/bench.sh goals        only the table of the speed goals
#   bash scripts/bench.sh scaling      only the 10x table (scripts/bench_scaling.sh)
# Every run without REGEX ends with the table of the speed goals
# (scripts/bench_goals.sh): each measured pair, its ratio, the goal, met or not.
#
# Each figure is the median of the repetitions (the "_median" rows), which a
# single run disturbed by other work on a shared machine does not move; time,
# rates and counters of a row come from the same run. CPU is the process's user
# and system time, Time is wall time; bytes_per_second and time_per_entry are
# reckoned on CPU time. The README's "Performance" section explains the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${GARAGIONA_BENCH_BUILD_DIR:-build-perf}"
filter="${1:-.}"
repetitions="${GARAGIONA_BENCH_REPETITIONS:-3}"
programs=(bench_data_file bench_reports bench_exchange bench_foreign_import bench_main_window)

bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release ${GARAGIONA_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" --target "${programs[@]}" garagiona-cli

args=(--benchmark_filter="$filter" --benchmark_counters_tabular=true)
if ((repetitions > 1)); then
  args+=(--benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true)
fi
if [[ "$filter" == goals || "$filter" == scaling ]]; then
  cmake --build "$build" --target garagiona startup_text_baseline startup_map_time >/dev/null
  bash "scripts/bench_$filter.sh" "$build"
  exit
fi
for program in "${programs[@]}"; do
  echo
  echo "== $program"
  # With repetitions only their median is shown; the headers stay.
  "$build/bench/$program" "${args[@]}" 2>&1 |
    grep -Ev '^(\*\*\*WARNING|[^ ]+_(mean|stddev|cv)( |$))'
done

# The peak resident memory of a fresh process that loads each size and
# prints it, measured from outside by the kernel.
if [[ -x /usr/bin/time && "$filter" == "." ]]; then
  folder=$(mktemp -d)
  trap 'rm -rf "$folder"' EXIT
  echo
  echo "== /usr/bin/time -f %M $build/garagiona-cli dump FILE >/dev/null"
  printf '%10s %10s %13s %14s %14s\n' entries file_MB peak_RSS_MB peak_per_file peak_B_per_entry
  for entries in 1000 10000 100000 1000000; do
    file="$folder/Garagiona-$entries.txt"
    "$build/bench/bench_data_file" --write-register="$file" --entries="$entries" >/dev/null
    bytes=$(stat -c %s "$file")
    kib=$( { /usr/bin/time -f %M "$build/garagiona-cli" dump "$file" >/dev/null; } 2>&1)
    awk -v n="$entries" -v f="$bytes" -v k="$kib" 'BEGIN {
      printf "%10d %10.2f %13.1f %14.2f %14.0f\n", n, f / 1e6, k * 1024 / 1e6, k * 1024 / f, k * 1024 / n }'
    rm -f "$file"
  done
fi

if [[ "$filter" == "." ]]; then
  echo
  echo "== speed goals (scripts/bench_goals.sh)"
  bash scripts/bench_goals.sh "$build"
fi
