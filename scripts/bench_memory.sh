#!/usr/bin/env bash
# The memory goals, as rows of the table of scripts/bench_goals.sh, and the
# figures behind them: the peak resident memory (/usr/bin/time -f %M, taken by
# the kernel) of `garagiona-cli summary` and of the window
# (GARAGIONA_QUIT_AFTER_SHOW=1, shown on the offscreen platform, then closed)
# on registers of 100,000 and 1,000,000 generated entries and on one of
# 1,000,000 vehicles without entries or texts, against the same program on an
# empty register. What a load costs is the peak less that of the empty
# register, compared with the size of the file.
#   bash scripts/bench_memory.sh [BUILD_DIR]    BUILD_DIR holds garagiona,
#                                               garagiona-cli and
#                                               bench/bench_data_file (build-perf)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-perf}"
cli="$build/garagiona-cli"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

source scripts/bench_home.sh

# register NAME: the folder of a window of its own for the register NAME,
# holding a copy of the program, whose data file is the one beside it.
register() {
  mkdir -p "$folder/$1"
  cp "$build/garagiona" "$folder/$1/"
  echo "$folder/$1/Garagiona.txt"
}

# An empty register: the vehicle count 0 and nothing else.
printf '\0\0' >"$(register empty)"
"$build/bench/bench_data_file" --write-register="$(register r100k)" --entries=100000 >/dev/null
"$build/bench/bench_data_file" --write-register="$(register r1m)" --entries=1000000 >/dev/null
# 1,000,000 vehicles as small as the file layout allows from a program that
# writes its texts in UTF-16: five empty texts (FF FE FF 00) and five empty
# entry lists each, no entry at all; the first record carries the class
# description, the others refer to it (tag 0x8001).
/usr/bin/python3 - "$(register minimal)" <<'EOF'
import struct, sys
n = 1_000_000
texts = b"\xff\xfe\xff\x00" * 5
counts = b"\x00\x00" * 5
with open(sys.argv[1], "wb") as out:
    out.write(b"\xff\xff" + struct.pack("<I", n))
    out.write(b"\xff\xff" + struct.pack("<HH", 1, 6) + b"CRecDx" + texts + counts)
    out.write((b"\x01\x80" + texts + counts) * (n - 1))
EOF

# Peak resident KiB of a command; its output is discarded.
# The status is not looked at (see the empty register below).
peak() {
  /usr/bin/time -o "$folder/peak" -f %M "$@" >/dev/null 2>"$folder/stderr" || true
  tail -n 1 "$folder/peak"
}
plate() { "$cli" dump "$1" | awk -F'\t' 'NR == 1 { print $2 }'; }
cli_peak() { peak "$cli" summary "$1" "$(plate "$1")"; }
window_peak() {
  QT_QPA_PLATFORM=offscreen GARAGIONA_QUIT_AFTER_SHOW=1 peak "$(dirname "$1")/garagiona"
}

# The empty register has no vehicle: its summary loads it and ends with 1.
cli_empty=$(cli_peak "$folder/empty/Garagiona.txt")
window_empty=$(window_peak "$folder/empty/Garagiona.txt")
declare -A window_kib
{
  printf '%-7s %-25s %8s %9s %9s %9s %9s\n' program register file_MB peak_MB load_MB load/file B/record
  for name in r100k r1m minimal; do
    file="$folder/$name/Garagiona.txt"
    bytes=$(stat -c %s "$file")
    case "$name" in
    r100k) what="100,000 entries" ;;
    r1m) what="1,000,000 entries" ;;
    minimal) what="1,000,000 empty vehicles" ;;
    esac
    for program in cli window; do
      if [[ "$program" == window ]]; then
        kib=$(window_peak "$file")
        window_kib[$name]=$kib
        base=$window_empty
      else
        kib=$(cli_peak "$file")
        base=$cli_empty
      fi
      awk -v p="$program" -v w="$what" -v f="$bytes" -v k="$kib" -v b="$base" 'BEGIN {
        load = (k - b) * 1024
        printf "%-7s %-25s %8.1f %9.1f %9.1f %8.2fx %9.0f\n", p, w, f / 1e6, k * 1024 / 1e6, load / 1e6, load / f, load / (w ~ /^100,000/ ? 1e5 : 1e6) }'
    done
  done
} >&2

# row GOAL MEASURED BASE RATIO_GOAL NAMES UNIT: as in scripts/bench_goals.sh.
row() {
  awk -v g="$1" -v m="$2" -v b="$3" -v lim="$4" -v mn="$5" -v bn="$6" -v u="$7" 'BEGIN {
    r = m / b
    printf "%-34s %-44s %8.1f %s %8.1f %s %7.2fx   <= %-5s %s\n", g, mn " / " bn, m, u, b, u, r, lim "x", (r <= lim ? "met" : "NOT met") }'
}
load_mb() { awk -v k="$1" -v b="$window_empty" 'BEGIN { print (k - b) * 1024 / 1e6 }'; }
file_mb() { stat -c %s "$folder/$1/Garagiona.txt" | awk '{ print $1 / 1e6 }'; }
row "5 memory, 100,000 entries" "$(load_mb "${window_kib[r100k]}")" "$(file_mb r100k)" 4 \
  "window load" "data file" MB
# MB over 1,000,000 vehicles is bytes a vehicle.
row "5 memory, vehicle without entries" "$(load_mb "${window_kib[minimal]}")" 1000 1 \
  "window load per vehicle" "1 KB" B
