#!/usr/bin/env bash
# The speed goals as ratios taken side by side in one run, one table row each:
# the measured pair, the ratio, the goal, met or not. Each time is the shortest
# wall time of GARAGIONA_GOAL_RUNS runs (5 when not set), the runs of a pair
# taken in turn, so other work on a shared machine disturbs both alike.
#   bash scripts/bench_goals.sh [BUILD_DIR]    BUILD_DIR holds garagiona-cli and
#                                              bench/bench_data_file (build-perf)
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
"$gen" --write-register="$folder/d200k.txt" --entries=200000 --deadlines=100000 >/dev/null
"$gen" --write-register="$folder/r100k.txt" --entries=100000 >/dev/null
"$gen" --write-register="$folder/r200k.txt" --entries=200000 >/dev/null
plate=$("$cli" dump "$folder/d200k.txt" | awk -F'\t' 'NR == 1 { print $2 }')
"$cli" export "$folder/r200k.txt" "$folder/x200k.csv" >/dev/null
lines=$(wc -l <"$folder/x200k.csv")

printf '%-34s %-44s %10s %10s %8s   %-8s %s\n' goal "measured / base" measured base ratio goal result
read -r m b < <(best_pair "'$cli' deadlines '$folder/d200k.txt'" "'$cli' summary '$folder/d200k.txt' '$plate'")
row "1 deadlines, 100,000 of 200,000" "$m" "$b" 1.2 "deadlines" "summary"

read -r m b < <(best_pair "rm -f '$folder/i.txt'; '$cli' import '$folder/x200k.csv' '$folder/i.txt'" \
  "/usr/bin/python3 -c 'import csv,sys; n=sum(1 for _ in csv.reader(open(sys.argv[1], encoding=\"cp1252\", newline=\"\"), delimiter=\";\"))' '$folder/x200k.csv'")
row "2 import, $lines lines (vs Python)" "$m" "$b" 0.5 "import" "/usr/bin/python3 csv.reader"
read -r m b < <(best_pair "rm -f '$folder/i.txt'; '$cli' import '$folder/x200k.csv' '$folder/i.txt'" \
  "cat '$folder/x200k.csv' >/dev/null; dd if='$folder/i.txt' of='$folder/copy.txt' bs=1M conv=fsync")
row "2 import, $lines lines (vs copy)" "$m" "$b" 2 "import" "cat + dd conv=fsync of its file"

read -r m b < <(best_pair "'$cli' export '$folder/r100k.txt' '$folder/e.csv'" \
  "dd if='$folder/e.csv' of='$folder/copy.csv' bs=1M conv=fsync")
row "3 export, 100,000 entries" "$m" "$b" 3 "export" "dd conv=fsync of its file"

read -r m b < <(best_pair "'$cli' dump '$folder/r100k.txt'" "cat '$folder/r100k.txt'")
row "4 dump, 100,000 entries" "$m" "$b" 2 "dump" "cat"

# A reload of 1,000,000 entries (the register read again over the one in
# memory, BM_LoadDataFile) against a load into an empty register: the
# shortest wall time of 3 repetitions of each.
"$gen" --benchmark_time_unit=ms --benchmark_filter='BM_LoadDataFile(IntoEmpty)?/1000000$' --benchmark_repetitions=3 \
  --benchmark_format=csv 2>/dev/null >"$folder/reload.csv"
best_of() { awk -F, -v n="\"$1/1000000\"" '$1 == n { t = $3 / 1e3; if (!m || t < m) m = t } END { print m }' "$folder/reload.csv"; }
row "4 reload, 1,000,000 entries" "$(best_of BM_LoadDataFile)" "$(best_of BM_LoadDataFileIntoEmpty)" 1 \
  "reload" "load into an empty register"

bash scripts/bench_startup.sh "$build"
# The memory rows; the figures behind them go to standard error.
bash scripts/bench_memory.sh "$build" 2>/dev/null
