#!/usr/bin/env bash
# The 10x table: the wall time of each command of garagiona-cli, and of the
# window shown once (offscreen, GARAGIONA_QUIT_AFTER_SHOW=1), on generated
# registers of 10,000, 100,000 and 1,000,000 entries, with the ratio to the size
# before. A ratio near 10 is linear; one well above it is super-linear.
#   bash scripts/bench_scaling.sh [BUILD_DIR]    BUILD_DIR holds garagiona,
#                                                garagiona-cli and bench/ (build-perf)
# Each time is the shortest of GARAGIONA_GOAL_RUNS runs (3 when not set).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-perf}"
runs="${GARAGIONA_GOAL_RUNS:-3}"
cli="$build/garagiona-cli"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
source scripts/bench_home.sh

# Seconds of the shortest of $runs runs of a command string, output discarded.
best() {
  local m=999 i start end
  for ((i = 0; i < runs; ++i)); do
    start=$(date +%s%N); bash -c "$1" >/dev/null 2>&1; end=$(date +%s%N)
    m=$(awk -v x="$m" -v t="$(((end - start) / 1000))" 'BEGIN { t /= 1e6; print (t < x ? t : x) }')
  done
  echo "$m"
}

sizes=(10000 100000 1000000)
commands=(dump summary deadlines export import rewrite window)
declare -A seconds
for n in "${sizes[@]}"; do
  mkdir "$folder/$n"
  cp "$build/garagiona" "$folder/$n/"
  file="$folder/$n/Garagiona.txt"
  "$build/bench/bench_data_file" --write-register="$file" --entries="$n" >/dev/null
  plate=$("$cli" dump "$file" | awk -F'\t' 'NR == 1 { print $2 }')
  "$cli" export "$file" "$folder/$n.csv" >/dev/null
  seconds[dump,$n]=$(best "'$cli' dump '$file'")
  seconds[summary,$n]=$(best "'$cli' summary '$file' '$plate'")
  seconds[deadlines,$n]=$(best "'$cli' deadlines '$file'")
  seconds[export,$n]=$(best "'$cli' export '$file' '$folder/e.csv'")
  seconds[import,$n]=$(best "rm -f '$folder/i.txt'; '$cli' import '$folder/$n.csv' '$folder/i.txt'")
  seconds[rewrite,$n]=$(best "'$cli' rewrite '$file' '$folder/w.txt'")
  seconds[window,$n]=$(best "QT_QPA_PLATFORM=offscreen GARAGIONA_QUIT_AFTER_SHOW=1 '$folder/$n/garagiona'")
done

printf '%-10s' command
for n in "${sizes[@]}"; do printf ' %12s' "$n"; done
printf ' %10s %10s\n' "x10" "x10 again"
for c in "${commands[@]}"; do
  printf '%-10s' "$c"
  for n in "${sizes[@]}"; do printf ' %10.4f s' "${seconds[$c,$n]}"; done
  awk -v a="${seconds[$c,10000]}" -v b="${seconds[$c,100000]}" -v c="${seconds[$c,1000000]}" \
    'BEGIN { printf " %9.1fx %9.1fx\n", b / a, c / b }'
done
