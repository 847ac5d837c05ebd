#!/usr/bin/env bash
# The start-up goals, as rows of the table of scripts/bench_goals.sh: the
# time from the start of the process to its first window mapped on the screen
# for garagiona with a household's register (5 vehicles, 3,000 entries) and
# with a heavy one (100,000 entries), each against the least Qt program that
# shows a dialog with one line of text (bench/startup_text_baseline.cpp).
#   bash scripts/bench_startup.sh [BUILD_DIR]    a Release build (build-perf when
#                                                not given) that holds garagiona,
#                                                garagiona-cli and bench/
# Each time is the shortest of GARAGIONA_GOAL_RUNS runs (5 when not set), the
# three programs run in turn, so other work on a shared machine disturbs all
# alike. Everything runs on an Xvfb screen of its own (1920x1080, no window
# manager) and a D-Bus session bus of its own, as in a desktop session (Qt's
# accessibility bridge asks the bus at start-up; with no bus at all it would
# try to launch one, a cost a desktop never pays), with HOME and the XDG
# folders in a temporary folder: the user's own files and session are never
# read or touched. bench/startup_map_time starts each program, notes when the
# X server maps its first window, then kills it and waits for its end, so the
# instance lock is free for the next run. For garagiona that first window must
# be the main window, which covers the screen: a message box in front of it
# stops the script.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-perf}"
runs="${GARAGIONA_GOAL_RUNS:-5}"
if [[ -z "${GARAGIONA_STARTUP_BUS:-}" ]]; then
  # The bus daemon's complaint that it may not raise its file limit is noise.
  GARAGIONA_STARTUP_BUS=1 exec dbus-run-session -- bash "$0" "$build" \
    2> >(grep -v 'Failed to set fd limit' >&2)
fi

folder=$(mktemp -d)
xvfb=""
cleanup() {
  if [[ -n "$xvfb" ]]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$folder"
}
trap cleanup EXIT

for program in garagiona garagiona-cli bench/bench_data_file bench/startup_text_baseline \
  bench/startup_map_time; do
  [[ -x "$build/$program" ]] || { echo "$build/$program is missing: build it first" >&2; exit 1; }
done

source scripts/bench_home.sh
# The X11 platform on that screen, whatever session the script was started from.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

# The program's own folder, when it can be written, holds its files: one copy
# of the executable for each register.
mkdir "$folder/household" "$folder/r100k"
cp "$build/garagiona" "$folder/household/"
cp "$build/garagiona" "$folder/r100k/"
"$build/bench/bench_data_file" --write-register="$folder/household/Garagiona.txt" --entries=3000 \
  --vehicles=5 >/dev/null
"$build/bench/bench_data_file" --write-register="$folder/r100k/Garagiona.txt" --entries=100000 >/dev/null

# Xvfb writes its display number to the descriptor once it accepts clients.
exec 3>"$folder/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >"$folder/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for ((i = 0; i < 100; ++i)); do
  [[ -s "$folder/display" ]] && break
  sleep 0.1
done
[[ -s "$folder/display" ]] || { cat "$folder/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$folder/display")"

mapped() { "$build/bench/startup_map_time" "$@" 2>"$folder/map.log" || { cat "$folder/map.log" >&2; exit 1; }; }
text_baseline() { mapped "$build/bench/startup_text_baseline"; }
garagiona() { mapped --min-width=1000 "$folder/$1/garagiona"; }
min() { awk -v x="$1" -v y="$2" 'BEGIN { print (y < x ? y : x) }'; }

# A first run of each, not counted, fills the caches and writes the settings
# file a first start of garagiona writes.
text_baseline >/dev/null; garagiona household >/dev/null; garagiona r100k >/dev/null
l=999 h=999 r=999
for ((i = 0; i < runs; ++i)); do
  t=$(text_baseline)
  l=$(min "$l" "$t")
  t=$(garagiona household)
  h=$(min "$h" "$t")
  t=$(garagiona r100k)
  r=$(min "$r" "$t")
done

# row GOAL MEASURED BASE RATIO_GOAL: as in scripts/bench_goals.sh.
row() {
  awk -v g="$1" -v m="$2" -v b="$3" -v lim="$4" -v mn="$5" -v bn="$6" 'BEGIN {
    r = m / b
    printf "%-34s %-44s %8.3f s %8.3f s %7.2fx   <= %-5s %s\n", g, mn " / " bn, m, b, r, lim "x", (r <= lim ? "met" : "NOT met") }'
}
row "1 window shown, household" "$h" "$l" 1.6 "garagiona, 3,000 entries" "startup_text_baseline"
row "1 window shown, 100,000 entries" "$r" "$l" 2.5 "garagiona, 100,000" "startup_text_baseline"
