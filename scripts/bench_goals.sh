#!/usr/bin/env bash
# The speed goals as ratios taken side by side in one run, one table row each:
# the measured pair, the ratio, the goal, met or not. Each time is the shortest
# wall time of GARAGIONA_GOAL_RUNS runs (5 when not set), the runs of a pair
# taken in turn, so other work on a shared machine disturbs both alike.
#   bash scripts/bench_goals.sh [BUILD_DIR]    BUILD_DIR holds garagiona, garagiona-cli
#                                              and bench/ (build-perf)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-perf}"
runs="${GARAGIONA_GOAL_RUNS:-5}"
cli="$build/garagiona-cli"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# Seconds of the shortest of $runs runs of each of two commands, taken in turn;
# prints "first second". Each command is a string run by bash, output discarded.
best_pair() {
  local a=999 b=999 i start end
  for ((i = 0; i < runs; ++i)); do
    start=$(date +%s%N); bash -c "$1" >/dev/null 2>&1; end=$(date +%s%N)
    a=$(awk -v x="$a" -v t="$(((end - start) / 1000))" 'BEGIN { t /= 1e6; print (t < x ? t : x) }')
    start=$(date +%s%N); bash -c "$2" >/dev/null 2>&1; end=$(date +%s%N)
    b=$(awk -v x="$b" -v t="$(((end - start) / 1000))" 'BEGIN { t /= 1e6; print (t < x ? t : x) }')
  done
  echo "$a $b"
}

# row GOAL MEASURED BASE RATIO_GOAL: prints the row; the ratio is MEASURED / BASE.
row() {
  awk -v g="$1" -v m="$2" -v b="$3" -v lim="$4" -v mn="$5" -v bn="$6" 'BEGIN {
    r = m / b
    printf "%-34s %-44s %8.3f s %8.3f s %7.2fx   <= %-5s %s\n", g, mn " / " bn, m, b, r, lim "x", (r <= lim ? "met" : "NOT met") }'
}

gen="$build/bench/bench_data_file"
"$gen" --write-register="$folder/r100k.txt" --entries=100000 >/dev/null
plate=$("$cli" dump "$folder/r100k.txt" | awk -F'\t' 'NR == 1 { print $2 }')
"$cli" export "$folder/r100k.txt" "$folder/x100k.csv" >/dev/null
lines=$(wc -l <"$folder/x100k.csv")

printf '%-34s %-44s %10s %10s %8s   %-8s %s\n' goal "measured / base" measured base ratio goal result
# The window rows come first, from their own Xvfb screen.
bash scripts/bench_startup.sh "$build"

read -r m b < <(best_pair "'$cli' dump '$folder/r100k.txt'" "cat '$folder/r100k.txt'")
row "2 dump, 100,000 entries" "$m" "$b" 3 "dump" "cat"

read -r m b < <(best_pair "rm -f '$folder/i.txt'; '$cli' import '$folder/x100k.csv' '$folder/i.txt'" \
  "/usr/bin/python3 -c 'import csv,sys; n=sum(1 for _ in csv.reader(open(sys.argv[1], encoding=\"cp1252\", newline=\"\"), delimiter=\";\"))' '$folder/x100k.csv'")
row "3 import, $lines lines (vs Python)" "$m" "$b" 0.5 "import" "/usr/bin/python3 csv.reader"
read -r m b < <(best_pair "rm -f '$folder/i.txt'; '$cli' import '$folder/x100k.csv' '$folder/i.txt'" \
  "cat '$folder/x100k.csv' >/dev/null; dd if='$folder/i.txt' of='$folder/copy.txt' bs=1M conv=fsync")
row "3 import, $lines lines (vs copy)" "$m" "$b" 3 "import" "cat + dd conv=fsync of its file"

read -r m b < <(best_pair "'$cli' deadlines '$folder/r100k.txt'" "'$cli' summary '$folder/r100k.txt' '$plate'")
row "4 deadlines, 100,000 entries" "$m" "$b" 1.5 "deadlines" "summary"

# The memory rows; the figures behind them go to standard error.
bash scripts/bench_memory.sh "$build" 2>/dev/null
