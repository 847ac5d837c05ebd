#!/usr/bin/env bash
# End-to-end test: the installed program in a real X window, driven like a
# person drives it, with the mouse and the keyboard.
#
#   bash scripts/e2e.sh        builds the release build in build/ if needed
#   GARAGIONA_BUILD_DIR=dir bash scripts/e2e.sh     another, already built, build
#
# 1. Installs the build into a temporary prefix (cmake --install --prefix) and
#    checks the launcher entry (desktop-file-validate, the Exec path) and icons.
# 2. Puts a fixture exchange file (tests/data/e2e_register.csv) into the
#    program's folder as Garagiona.csv, with no data file: the program rebuilds
#    the register from it at start, as it does for a restore.
# 3. On a 1920x1080 Xvfb screen, starts the program with the Exec line of the
#    launcher entry, clicks the first vehicle, the "Carburante" button,
#    double-clicks the blank last entry row, types an entry into the form with
#    Tab and the keys (5.3.2025, Pieno, 50, 106900, 1.789), confirms it,
#    clicks "Salva" and the exit button.
# 4. Starts the program again through <prefix>/bin/garagiona, clicks the
#    vehicle, copies the summary box through the clipboard and checks it, and
#    checks the data file with garagiona-cli dump: the entry reads 05/03/2025,
#    Pieno, 50,00, 106900, 1,789. A third start meanwhile brings the open
#    window to the front and ends without a message.
#    Enter in the vehicle list opens the vehicle's form and the window stays;
#    Delete answered with Enter deletes nothing. The day's backup is there; a
#    fuel entry corrected through the form and then Ctrl+Z leave the data file
#    byte for byte as it was. The keyboard chooses: Down moves the choice to
#    the second vehicle and Delete asks about it; after a category click,
#    Enter opens a new entry of that category (typed, saved, then undone), and
#    so it does after a category chosen with the arrow keys. The start's
#    summary announces the overdue revisione of a motorbike (added to the
#    fixture with dates from today) whose last entry is its inspection; the
#    list with the keys shows its selection in another colour than the other.
# 5. On a second Xvfb screen of 1366x768, F2 opens the charts window, which
#    fits the screen, "Chiudi" included.
# 6. Cuts the data file inside its second vehicle and starts the program: after
#    the message about the damage, the first vehicle is there with the blank
#    row under it, and a vehicle typed there is saved once it has a Tipo (OK
#    with the Targa alone says that the Tipo is needed).
#
# The positions come from the layout for a 1920x1080 screen: vehicle list at
# (20,20), entry list at (20,452), category buttons at y 362 (height 80),
# x = i*1280/6 + 20, "Salva" at x 1693 and exit at x 1796 (88x80). The header
# and row heights depend on the font, so they are measured: the first rows of
# the vehicle list are clicked from the top down until the caption names them.
# Screenshots go to <build>/e2e/ (the last one, 6-second-start.png, is the
# picture of the README); on a failure the program's output is printed too.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${GARAGIONA_BUILD_DIR:-build}"

if [[ -z "${GARAGIONA_E2E_DISPLAY_READY:-}" ]]; then
  bash scripts/install-deps.sh
  if [[ "$build" == build ]]; then
    cmake --preset release ${GARAGIONA_CMAKE_ARGS:-} >/dev/null
    cmake --build --preset release --target garagiona garagiona-cli garagiona_icons
  fi
  export GARAGIONA_E2E_DISPLAY_READY=1 GARAGIONA_BUILD_DIR="$build"
  exec xvfb-run -a -s '-screen 0 1920x1080x24 -nolisten tcp' bash "$PWD/scripts/e2e.sh"
fi

started=$SECONDS
tmp=$(mktemp -d)
prefix="$tmp/prefix"
folder="$prefix/share/garagiona"
shots="$build/e2e"
log="$tmp/garagiona.log"
pid=""
second=""
mkdir -p "$tmp/run" "$shots"
chmod 700 "$tmp/run"
export XDG_RUNTIME_DIR="$tmp/run"
rm -f "$shots"/*.png

cleanup() {
  local p
  for p in "$pid" "$second"; do
    if [[ -n "$p" ]] && kill -0 "$p" 2>/dev/null; then
      kill "$p" 2>/dev/null || true
      wait "$p" 2>/dev/null || true
    fi
  done
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
  echo "e2e: FAILED: $*" >&2
  shot failure || true
  if [[ -s "$log" ]]; then
    echo "--- program output" >&2
    cat "$log" >&2
  fi
  exit 1
}

# wait_for SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    if ((SECONDS >= deadline)); then
      return 1
    fi
    sleep 0.1
  done
}

shot() {
  import -window root "$shots/$1.png"
}

# The screen no longer changes: two grabs 0.2 s apart are the same.
screen_settled() {
  local a b
  a=$(import -window root rgb:- | md5sum)
  sleep 0.2
  b=$(import -window root rgb:- | md5sum)
  [[ "$a" == "$b" ]]
}

click() {
  xdotool mousemove "$1" "$2" click 1
}

title() {
  xdotool getwindowname "$win" 2>/dev/null
}

title_is() {
  [[ "$(title)" == "$1" ]]
}

dump() {
  "$prefix/bin/garagiona-cli" dump "$folder/Garagiona.txt"
}

start_program() {
  "$@" >>"$log" 2>&1 &
  pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --name '^GARAGIONA$' | head -n 1) ||
    fail "the main window did not appear"
  # The window is laid out for the screen before it is shown.
  wait_for 10 screen_settled || fail "the window kept changing"
}

quit_program() {
  click "$exit_x" "$button_y"
  local deadline=$((SECONDS + 15))
  while kill -0 "$pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "the exit button did not end the program"
    sleep 0.1
  done
  wait "$pid" || fail "the program ended with status $?"
  pid=""
}

# Layout on 1920x1080 (see the head of this file).
list_x=300
entry_top=452
button_y=402 # middle of the category buttons and of the four buttons
fuel_x=$((4 * 1280 / 6 + 20 + 12))
save_x=$((1693 + 44))
exit_x=$((1796 + 44))
summary_x=1500
summary_y=200
vehicle0="GARAGIONA: AB123CD - Fiat Panda 1.2"
vehicle1="GARAGIONA: EF456GH - Volkswagen Golf 1.6 TDI"

echo "e2e: installing into a temporary prefix"
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || {
  cat "$tmp/install.log"
  fail "cmake --install"
}
desktop="$prefix/share/applications/garagiona.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ "$exec_line" == "$folder/garagiona" ]] || fail "Exec=$exec_line, not $folder/garagiona"
grep -qx 'Icon=garagiona' "$desktop" || fail "Icon is not garagiona"
grep -qx 'StartupWMClass=GARAGIONA' "$desktop" || fail "StartupWMClass is not GARAGIONA"
for size in 16 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/garagiona.png"
  [[ "$(identify -format '%wx%h' "$png")" == "${size}x${size}" ]] || fail "$png"
done
[[ -s "$prefix/share/icons/hicolor/scalable/apps/garagiona.svg" ]] || fail "no SVG icon"

cp tests/data/e2e_register.csv "$folder/Garagiona.csv"
# A motorbike whose last entry is its inspection, 31 months before today: its
# revisione fell due some seven months ago, and the start says it is overdue.
inspected=$(date -d "$(date +%Y-%m-15) -31 months" +%d/%m/%Y)
moto="LM321NO;Moto Guzzi V7;20/05/2010;Giulia Bianchi;35"
{
  printf '%s;BOLLO;;;;;;\r\n' "$moto"
  printf '%s;REVISIONE;%s;Revisione;79,02;41000;;\r\n' "$moto" "$inspected"
  for category in REVISIONE ASSICURAZIONE MANUTENZIONE CARBURANTE; do
    printf '%s;%s;;;;;;\r\n' "$moto" "$category"
  done
} >>"$folder/Garagiona.csv"

echo "e2e: first start, from the launcher entry's Exec line"
start_program "$exec_line"
[[ "$(xprop -id "$win" WM_CLASS)" == *'"GARAGIONA"' ]] || fail "WM_CLASS: $(xprop -id "$win" WM_CLASS)"
shot 1-start

# Find the first two rows of the vehicle list from the top down: y0 is the
# first line that chooses vehicle 0, y1 the first that chooses vehicle 1.
y0=""
y1=""
# A click is handled within a few milliseconds; one missed by the short wait
# is seen at the next line, two pixels on. The clicks alternate between two
# columns far apart, so that two of them never make a double click (which
# would open the vehicle's form).
soon_title_is() {
  local tries
  for ((tries = 0; tries < 3; tries++)); do
    title_is "$1" && return 0
    sleep 0.1
  done
  return 1
}
# The header is crossed two pixels at a time; the start of the second row,
# from which the row height follows, is found to the pixel.
for ((y = 22; y < 160; y += 2)); do
  click $((list_x + y % 4 * 100)) "$y"
  soon_title_is "$vehicle0" && y0=$y && break
done
[[ -n "$y0" ]] || fail "the first vehicle row was not found (caption: $(title))"
for ((y = y0 + 9; y < y0 + 80; y++)); do # no row is under 10 pixels high
  click $((list_x + y % 2 * 200)) "$y"
  soon_title_is "$vehicle1" && y1=$y && break
done
[[ -n "$y1" ]] || fail "the second vehicle row was not found (caption: $(title))"
row_height=$((y1 - y0))
row_middle=$((y1 - row_height / 2))
echo "e2e: rows are about $row_height pixels high, the second starts at y $y1"
click "$list_x" "$row_middle"
wait_for 5 title_is "$vehicle0" || fail "choosing the first vehicle: caption $(title)"

click "$fuel_x" "$button_y"
# The fixture's first vehicle has three fuel entries: the blank row is the fourth.
blank_row_y=$((entry_top + y1 - 20 + 2 * row_height + row_height / 2))
xdotool mousemove "$list_x" "$blank_row_y" click --repeat 2 --delay 80 1
form=$(timeout 10 xdotool search --sync --onlyvisible --name '^Inserimento dati$' | head -n 1) ||
  fail "the double click did not open the entry form"
xdotool windowfocus --sync "$form" 2>/dev/null || true
# The form opens ready to type into its first field; Tab goes to the next one.
for field in 5.3.2025 Pieno 50 106900 1.789; do
  xdotool type --delay 40 "$field"
  xdotool key Tab
done
wait_for 5 screen_settled || true
shot 2-form-filled
# The last Tab took the focus back to OK: Enter presses it.
xdotool key Return
wait_for 10 bash -c "! xdotool search --onlyvisible --name '^Inserimento dati$'" ||
  fail "the entry form did not close"
new_entry=$'E\tCARBURANTE\t05/03/2025\tPieno\t50,00\t106900\t1,789'
has_new_entry() { dump | grep -qxF "$new_entry"; }
wait_for 10 has_new_entry || fail "the data file has no new entry; dump: $(dump 2>&1 | grep CARB)"
wait_for 5 screen_settled || true
shot 3-entry-added

ini_before=$(stat -c %y "$folder/Garagiona.ini")
ini_written() { [[ "$(stat -c %y "$folder/Garagiona.ini")" != "$ini_before" ]]; }
click "$save_x" "$button_y"
wait_for 10 ini_written || fail "Salva did not write the settings file"
wait_for 5 screen_settled || true
shot 4-saved
quit_program

echo "e2e: second start, through $prefix/bin/garagiona"
start_program "$prefix/bin/garagiona"
shot 5-second-start-deadlines
# The start's summary names the motorbike's revisione the law sets, overdue.
click "$summary_x" "$summary_y"
xdotool key ctrl+a ctrl+c
deadlines=""
read_deadlines() {
  deadlines=$(xclip -o -selection clipboard 2>/dev/null) && [[ "$deadlines" == *SCADENZA* ]]
}
wait_for 5 read_deadlines || fail "the start's summary could not be copied"
grep -qE '^[0-9]{2}/[0-9]{2}/[0-9]{4} - SCADENZA REVISIONE: LM321NO - SCADUTA \(calcolata\)$' \
  <<<"$deadlines" || fail "the overdue revisione is not announced: $deadlines"
click "$list_x" "$row_middle"
wait_for 5 title_is "$vehicle0" || fail "choosing the vehicle again: caption $(title)"

# The summary box, read as a person would copy it: click, Ctrl+A, Ctrl+C.
click "$summary_x" "$summary_y"
xdotool key ctrl+a ctrl+c
summary=""
read_summary() {
  summary=$(xclip -o -selection clipboard 2>/dev/null) && [[ "$summary" == *SPESE* ]]
}
wait_for 5 read_summary || fail "the summary box could not be copied"
expected=$("$prefix/bin/garagiona-cli" summary "$folder/Garagiona.txt" AB123CD)
grep -qE $'^SPESE CARBURANTE:\t+ 200,40$' <<<"$summary" ||
  fail "the summary does not count the new fuel entry: $summary"
[[ "$summary" == "$expected" ]] ||
  fail "the summary box differs from garagiona-cli summary: $(diff <(echo "$summary") <(echo "$expected"))"

# A second copy on the same folder brings the open window to the front, says
# nothing, and ends.
"$prefix/bin/garagiona" >>"$log" 2>&1 &
second=$!
second_ended() { ! kill -0 "$second" 2>/dev/null; }
wait_for 20 second_ended || fail "the second copy did not end"
wait "$second" || fail "the second copy ended with status $?"
second=""
other_window() { xdotool search --onlyvisible --name '^GARAGIONA$' | grep -vx "$win"; }
! other_window || fail "a second start showed a window of its own"
kill -0 "$pid" || fail "the first copy ended with the second"
focused_is_main() { [[ "$(xdotool getwindowfocus)" == "$win" ]]; }
wait_for 5 focused_is_main || fail "the open window is not in front after a second start"

# Enter in the vehicle list opens the form on the chosen vehicle; the window stays.
click "$list_x" "$row_middle"
wait_for 5 title_is "$vehicle0" || fail "choosing the vehicle for Enter: caption $(title)"
xdotool key Return
form=$(timeout 10 xdotool search --sync --onlyvisible --name '^Inserimento dati$' | head -n 1) ||
  fail "Enter in the vehicle list opened no form"
wait_for 5 screen_settled || true
shot 6a-enter-opens-the-form
xdotool windowfocus --sync "$form" 2>/dev/null || true
xdotool key Escape
wait_for 10 bash -c "! xdotool search --onlyvisible --name '^Inserimento dati$'" ||
  fail "Escape did not close the vehicle form"
kill -0 "$pid" || fail "Enter in the vehicle list ended the program"

# Delete answered with Enter deletes nothing: the question defaults to No.
register_before=$(dump | md5sum)
click "$list_x" "$row_middle"
wait_for 5 title_is "$vehicle0" || fail "choosing the vehicle for Delete: caption $(title)"
xdotool key Delete
question=$(timeout 10 xdotool search --sync --onlyvisible --name '^Attenzione!!$' | head -n 1) ||
  fail "Delete asked no question"
wait_for 5 screen_settled || true
shot 6b-delete-question
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key Return
wait_for 10 bash -c "! xdotool search --onlyvisible --name '^Attenzione!!$'" ||
  fail "Enter did not answer the Delete question"
sleep 0.5
[[ "$(dump | md5sum)" == "$register_before" ]] || fail "Delete answered with Enter changed the register"
kill -0 "$pid" || fail "the program ended after the Delete question"

# The keyboard chooses what the keys act on: Down moves the choice to the
# second vehicle, and Delete asks about that one (Enter answers No).
click "$list_x" "$row_middle"
wait_for 5 title_is "$vehicle0" || fail "choosing the vehicle for Down: caption $(title)"
xdotool key Down
wait_for 5 title_is "$vehicle1" || fail "Down did not choose the second vehicle: caption $(title)"
xdotool key Delete
question=$(timeout 10 xdotool search --sync --onlyvisible --name '^Attenzione!!$' | head -n 1) ||
  fail "Delete after Down asked no question"
wait_for 5 screen_settled || true
shot 6c-delete-after-down
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key Return
wait_for 10 bash -c "! xdotool search --onlyvisible --name '^Attenzione!!$'" ||
  fail "Enter did not answer the Delete question after Down"
[[ "$(dump | md5sum)" == "$register_before" ]] || fail "Delete after Down answered No changed the register"

# After a category click the keys act on the entry list: Enter opens a new
# entry of the category (not the vehicle's form), here a Bollo deadline.
bollo_x=$((20 + 12))
click "$list_x" "$row_middle"
wait_for 5 title_is "$vehicle0" || fail "choosing the vehicle for the category: caption $(title)"
click "$bollo_x" "$button_y"
sleep 0.3
xdotool key Return
form=$(timeout 10 xdotool search --sync --onlyvisible --name '^Inserimento dati$' | head -n 1) ||
  fail "Enter after the category click opened no form"
xdotool windowfocus --sync "$form" 2>/dev/null || true
xdotool type --delay 40 1.1.2031
xdotool key Return
bollo_deadline=$'E\tBOLLO\t01/01/2031\t\t\t\t'
has_deadline() { dump | grep -qxF "$bollo_deadline"; }
wait_for 10 has_deadline || fail "Enter after the category click made no Bollo entry: $(dump 2>&1 | grep -E '^V|BOLLO')"
xdotool key ctrl+z
no_deadline() { ! has_deadline; }
wait_for 10 no_deadline || fail "Ctrl+Z did not take the Bollo entry back"
[[ "$(dump | md5sum)" == "$register_before" ]] || fail "the register after Ctrl+Z is not as before"

# A category chosen with the arrow keys: Tab from the entry list past the
# summary box to the chosen category's button, Right to Revisione, then Enter
# opens a new Revisione entry on the blank row, as a click on the button would.
click "$list_x" "$row_middle"
wait_for 5 title_is "$vehicle0" || fail "choosing the vehicle for the arrow keys: caption $(title)"
click "$bollo_x" "$button_y"
sleep 0.3
xdotool key Tab Tab
sleep 0.2
xdotool key Right
sleep 0.3
xdotool key Return
form=$(timeout 10 xdotool search --sync --onlyvisible --name '^Inserimento dati$' | head -n 1) ||
  fail "Enter after a category chosen with the arrow keys opened no form"
xdotool windowfocus --sync "$form" 2>/dev/null || true
xdotool type --delay 40 2.2.2031
xdotool key Return
revisione_deadline=$'E\tREVISIONE\t02/02/2031\t\t\t\t'
has_revisione() { dump | grep -qxF "$revisione_deadline"; }
wait_for 10 has_revisione || fail "Enter after the arrow keys made no Revisione entry: $(dump 2>&1 | grep -E '^V|REVISIONE')"
xdotool key ctrl+z
no_revisione() { ! has_revisione; }
wait_for 10 no_revisione || fail "Ctrl+Z did not take the Revisione entry back"
[[ "$(dump | md5sum)" == "$register_before" ]] || fail "the register after the second Ctrl+Z is not as before"

# The first start's "Salva" was the day's first save over an existing file:
# the file as it was is kept in the backup folder.
[[ -s "$folder/backup/Garagiona-$(date +%F).txt" ]] || fail "no backup of the day in $folder/backup"
# Undo: a fuel entry corrected through the form, then Ctrl+Z: the data file is
# again, byte for byte, what it was before the correction.
file_before=$(md5sum <"$folder/Garagiona.txt")
click "$list_x" "$row_middle"
wait_for 5 title_is "$vehicle0" || fail "choosing the vehicle for the undo: caption $(title)"
click "$fuel_x" "$button_y"
xdotool mousemove "$list_x" $((entry_top + y1 - 20 - row_height / 2)) click --repeat 2 --delay 80 1
form=$(timeout 10 xdotool search --sync --onlyvisible --name '^Inserimento dati$' | head -n 1) ||
  fail "the double click on the first fuel entry opened no form"
xdotool windowfocus --sync "$form" 2>/dev/null || true
xdotool key Tab
xdotool type --delay 40 Corretto
xdotool key Return
has_correction() { dump | grep -qF $'\tCorretto\t'; }
wait_for 10 has_correction || fail "the correction is not saved: $(dump 2>&1 | grep CARB)"
xdotool key ctrl+z
file_back() { [[ "$(md5sum <"$folder/Garagiona.txt")" == "$file_before" ]]; }
wait_for 10 file_back || fail "Ctrl+Z did not give the data file back: $(dump 2>&1 | grep CARB)"
kill -0 "$pid" || fail "the program ended after Ctrl+Z"

# The picture: the chosen vehicle's fuel entries with their figures.
xdotool key ctrl+Home
click "$fuel_x" "$button_y"
wait_for 5 screen_settled || true
shot 6-second-start
# Which list has the keys shows: the entry list's blank row in the highlight
# colour, the chosen vehicle of the vehicle list (which has not the focus) in
# another one. Both points are in empty parts of their rows.
pixel() { convert "$shots/6-second-start.png" -format "%[pixel:p{$1,$2}]" info:; }
vehicle_row_colour=$(pixel 500 "$row_middle")
blank_entry_colour=$(pixel 500 $((entry_top + y1 - 20 + 3 * row_height + row_height / 2)))
[[ "$vehicle_row_colour" != "$blank_entry_colour" ]] ||
  fail "both lists show their selection alike ($vehicle_row_colour)"
quit_program

echo "e2e: the charts window on a 1366x768 screen"
small=$((${DISPLAY#:} + 1))
while [[ -e "/tmp/.X$small-lock" ]]; do small=$((small + 1)); done
Xvfb ":$small" -screen 0 1366x768x24 -nolisten tcp >>"$log" 2>&1 &
xvfb_small=$!
small_ready() { DISPLAY=":$small" xdpyinfo; }
wait_for 10 small_ready || fail "the second X screen did not start"
DISPLAY=":$small" "$prefix/bin/garagiona" >>"$log" 2>&1 &
pid=$!
win=$(DISPLAY=":$small" timeout 30 xdotool search --sync --onlyvisible --name '^GARAGIONA$' | head -n 1) ||
  fail "the main window did not appear on the small screen"
small_title_is() { [[ "$(DISPLAY=":$small" xdotool getwindowname "$win")" == "$1" ]]; }
DISPLAY=":$small" xdotool mousemove "$list_x" "$row_middle" click 1
wait_for 5 small_title_is "$vehicle0" || fail "choosing the vehicle on the small screen"
DISPLAY=":$small" xdotool key F2
charts=$(DISPLAY=":$small" timeout 10 xdotool search --sync --onlyvisible --name '^GARAGIONA: grafici - ' |
  head -n 1) || fail "F2 opened no charts window on the small screen"
sleep 0.5
eval "$(DISPLAY=":$small" xdotool getwindowgeometry --shell "$charts")"
((X >= 0 && Y >= 0 && X + WIDTH <= 1366 && Y + HEIGHT <= 768)) ||
  fail "the charts window (${WIDTH}x${HEIGHT} at $X,$Y) does not fit 1366x768"
DISPLAY=":$small" import -window root "$shots/9-charts-1366x768.png"
DISPLAY=":$small" xdotool key Escape
sleep 0.3
DISPLAY=":$small" xdotool windowfocus --sync "$win" 2>/dev/null || true
DISPLAY=":$small" xdotool key Escape
ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_for 15 ended || fail "Escape did not end the program on the small screen"
wait "$pid" || fail "the program on the small screen ended with status $?"
pid=""
kill "$xvfb_small" 2>/dev/null || true
wait "$xvfb_small" 2>/dev/null || true

# The new entry is the first vehicle's fourth fuel entry, before the blank one.
[[ "$(dump | grep -F $'\tCARBURANTE\t' | sed -n 4p)" == "$new_entry" ]] ||
  fail "the new entry is not in place: $(dump | grep -F CARBURANTE)"
echo "e2e: third start, over a data file cut inside its second vehicle"
# The second vehicle's plate in the file's UTF-16 text; the cut falls just after
# its first letter, so the first vehicle alone is read completely.
plate_at=$(LC_ALL=C grep -obUaP 'E\x00F\x004\x005\x006\x00G\x00H\x00' "$folder/Garagiona.txt" |
  head -n 1 | cut -d: -f1)
[[ -n "$plate_at" ]] || fail "the second vehicle's plate is not in the data file"
head -c $((plate_at + 2)) "$folder/Garagiona.txt" >"$tmp/cut.txt"
cp "$tmp/cut.txt" "$folder/Garagiona.txt"
"$prefix/bin/garagiona" >>"$log" 2>&1 &
pid=$!
box=$(timeout 30 xdotool search --sync --onlyvisible --name '^GARAGIONA$' | head -n 1) ||
  fail "no message about the damaged file"
wait_for 5 screen_settled || true
shot 7-damaged-file-message
cmp -s "$tmp/cut.txt" "$folder/Garagiona.danneggiato.txt" || fail "no copy of the damaged file"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
main_window_shown() {
  win=$(xdotool search --onlyvisible --name '^GARAGIONA$' | grep -vx "$box" | head -n 1)
  [[ -n "$win" ]]
}
wait_for 30 main_window_shown || fail "no window after the damaged-file message"
wait_for 10 screen_settled || fail "the window kept changing"
shot 8-damaged-file-window
# The first vehicle and, under it, the blank row where a vehicle is added.
click "$list_x" "$row_middle"
wait_for 5 title_is "$vehicle0" || fail "the vehicle read before the damage: caption $(title)"
xdotool mousemove "$list_x" $((row_middle + row_height)) click --repeat 2 --delay 80 1
form=$(timeout 10 xdotool search --sync --onlyvisible --name '^Inserimento dati$' | head -n 1) ||
  fail "the blank vehicle row opened no form"
xdotool windowfocus --sync "$form" 2>/dev/null || true
xdotool type --delay 40 ZZ999ZZ
# OK without a Tipo is refused: a message, then the cursor in Tipo.
xdotool key Return
other_form_window() { xdotool search --onlyvisible --name '^Inserimento dati$' | grep -vx "$form"; }
wait_for 10 other_form_window || fail "a vehicle without Tipo was taken"
box=$(other_form_window | head -n 1)
wait_for 5 screen_settled || true
shot 8b-tipo-needed
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
box_gone() { ! other_form_window; }
wait_for 10 box_gone || fail "the message about the Tipo did not close"
xdotool windowfocus --sync "$form" 2>/dev/null || true
xdotool search --onlyvisible --name '^Inserimento dati$' | grep -qx "$form" ||
  fail "the vehicle form closed without a Tipo"
xdotool type --delay 40 Furgone
xdotool key Return
new_vehicle=$'V\tZZ999ZZ\tFurgone\t\t\t'
has_new_vehicle() { dump | grep -qxF "$new_vehicle"; }
wait_for 10 has_new_vehicle || fail "the vehicle added after the damage is not saved: $(dump 2>&1 | grep '^V')"
# dump shows the blank vehicle a load appends, too.
[[ "$(dump | grep -c '^V')" == 3 ]] || fail "vehicles after the damage: $(dump | grep '^V')"
quit_program

echo "e2e: passed in $((SECONDS - started)) s (screenshots in $shots/)"
