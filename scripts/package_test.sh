#!/usr/bin/env bash
# Test of the Debian packages on this machine (as root, as CI runs it):
#
# 1. scripts/package.sh builds the quick CPack package in build/ and checks it
#    (lintian errors, appstreamcli, the examples of the manual page);
#    scripts/deb-package.sh builds garagiona and garagiona-cli with
#    dpkg-buildpackage in build-deb/ and checks them (lintian --pedantic,
#    desktop-file-validate, appstreamcli, the MIME type, no Qt for the tool).
# 2. garagiona-cli alone first, with `apt-get install`: neither its Depends
#    nor what apt brings in with it nor its program's libraries name Qt;
#    `garagiona-cli --help` lists the commands; its manual page is found in
#    English and in Italian.
#    Minimal images (docker) may tell dpkg to leave out /usr/share/man
#    (path-exclude in /etc/dpkg/dpkg.cfg.d); the install then takes the
#    packages' own manual pages back in with --path-include, and says so.
# 3. Then garagiona: its manual page in both languages, and the desktop's
#    MIME database (built by dpkg's trigger) knows a register by its bytes.
# 4. On an Xvfb screen, with a temporary HOME and XDG_DATA_HOME unset, starts
#    /usr/bin/garagiona from an empty working folder, clicks "Salva" and the
#    exit button, and checks that the register, the settings and the lock are
#    in HOME/.local/share/garagiona (the folder 0700, the files 0600) and
#    nowhere else. A second start with XDG_DATA_HOME set keeps its files there.
# 5. Reinstalls both packages, then removes them: the user's files stay as
#    they were.
#
# The button positions are those of the layout for a 1920x1080 screen
# (scripts/e2e.sh): "Salva" at x 1693, the exit door at x 1796, y 362 to 442.
set -euo pipefail
cd "$(dirname "$0")/.."

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

if [[ -z "${GARAGIONA_PACKAGE_DISPLAY_READY:-}" ]]; then
  fail() {
    echo "package test: FAILED: $*" >&2
    exit 1
  }
  bash scripts/package.sh
  bash scripts/deb-package.sh
  gui_deb=$(ls "$PWD"/build-deb/garagiona_*_amd64.deb)
  cli_deb=$(ls "$PWD"/build-deb/garagiona-cli_*_amd64.deb)

  for package in garagiona garagiona-cli; do
    if installed "$package"; then
      echo "package test: removing the $package package left by an earlier run"
      apt-get remove -y -qq "$package"
    fi
  done
  apt_options=()
  exclude='^[[:space:]]*path-exclude[[:space:]=]+/usr/share/man'
  if grep -Eqs "$exclude" /etc/dpkg/dpkg.cfg.d/*; then
    echo "package test: dpkg is told to leave out /usr/share/man on this machine" \
      "($(grep -Els "$exclude" /etc/dpkg/dpkg.cfg.d/* | tr '\n' ' '));" \
      "installing with --path-include=/usr/share/man/man1/garagiona* and" \
      "--path-include=/usr/share/man/it/man1/garagiona*"
    apt_options+=(-o 'DPkg::Options::=--path-include=/usr/share/man/man1/garagiona*'
      -o 'DPkg::Options::=--path-include=/usr/share/man/it/man1/garagiona*')
  fi

  # The command-line tool alone: no Qt comes with it.
  depends=$(dpkg-deb -f "$cli_deb" Depends)
  if grep -qi 'libqt' <<<"$depends"; then fail "garagiona-cli depends on Qt: $depends"; fi
  new=$(apt-get install -s "$cli_deb" | sed -n 's/^Inst \([^ ]*\) .*/\1/p' | tr '\n' ' ')
  echo "package test: apt-get install $cli_deb brings: ${new:-nothing but itself}"
  if grep -qi 'libqt' <<<"$new"; then fail "installing garagiona-cli brings Qt: $new"; fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${apt_options[@]}" "$cli_deb"
  ! installed garagiona || fail "installing garagiona-cli brought garagiona along"
  if ldd /usr/bin/garagiona-cli | grep -i 'libqt'; then fail "/usr/bin/garagiona-cli links Qt"; fi
  help=$(garagiona-cli --help) || fail "garagiona-cli --help ended with status $?"
  grep -q '^  dump ' <<<"$help" || fail "garagiona-cli --help lists no dump command: $help"
  echo "package test: garagiona-cli --help lists $(grep -c '^  [a-z]' <<<"$help") commands"

  check_pages() {
    local page path
    page=$1
    path=$(man -w "$page") || fail "man -w $page"
    [[ "$path" == /usr/share/man/man1/"$page".1.gz ]] || fail "man -w $page: $path"
    path=$(man -L it -w "$page") || fail "man -L it -w $page"
    [[ "$path" == /usr/share/man/it/man1/"$page".1.gz ]] ||
      fail "man -L it -w $page finds no Italian page: $path"
    echo "package test: the manual pages of $page: $(man -w "$page") $path"
  }
  check_pages garagiona-cli

  echo "package test: apt-get install $gui_deb"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${apt_options[@]}" "$gui_deb"
  check_pages garagiona
  # dpkg's trigger has put the type of the data file into the system's database.
  sample=$(mktemp -d)
  garagiona-cli import tests/data/exchange_two_vehicles.csv "$sample/Garagiona.txt" >/dev/null
  cp "$sample/Garagiona.txt" "$sample/copy.bin"
  type=$(gio info -a standard::content-type "$sample/copy.bin" | sed -n 's/^ *standard::content-type: //p')
  rm -rf "$sample"
  [[ "$type" == application/x-garagiona ]] ||
    fail "the installed MIME database takes a register for $type"
  echo "package test: the installed MIME database knows a register: $type"

  export GARAGIONA_PACKAGE_DISPLAY_READY=1 GARAGIONA_PACKAGE_DEBS="$cli_deb $gui_deb"
  export GARAGIONA_PACKAGE_APT_OPTIONS="${apt_options[*]}"
  status=0
  xvfb-run -a -s '-screen 0 1920x1080x24 -nolisten tcp' bash "$PWD/scripts/package_test.sh" ||
    status=$?
  for package in garagiona garagiona-cli; do
    if installed "$package"; then apt-get remove -y -qq "$package" >/dev/null; fi
  done
  exit "$status"
fi

tmp=$(mktemp -d)
home="$tmp/home"
folder="$home/.local/share/garagiona"
log="$tmp/garagiona.log"
pid=""
mkdir -p "$home" "$tmp/cwd" "$tmp/run"
chmod 700 "$tmp/run"
export XDG_RUNTIME_DIR="$tmp/run"

cleanup() {
  if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
  echo "package test: FAILED: $*" >&2
  if [[ -s "$log" ]]; then
    echo "--- program output" >&2
    cat "$log" >&2
  fi
  exit 1
}

wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# The screen no longer changes: two grabs 0.2 s apart are the same.
screen_settled() {
  local a b
  a=$(import -window root rgb:- | md5sum)
  sleep 0.2
  b=$(import -window root rgb:- | md5sum)
  [[ "$a" == "$b" ]]
}

mode_of() {
  stat -c %a "$1"
}

[[ -x /usr/bin/garagiona ]] || fail "/usr/bin/garagiona is not installed"
marker="$tmp/marker"
touch "$marker"
sleep 1 # files made from now on are newer than the marker

echo "package test: /usr/bin/garagiona with HOME=$home"
(cd "$tmp/cwd" && exec env -u XDG_DATA_HOME HOME="$home" /usr/bin/garagiona) >>"$log" 2>&1 &
pid=$!
timeout 30 xdotool search --sync --onlyvisible --name '^GARAGIONA$' >/dev/null ||
  fail "the main window did not appear"
# The window is laid out for the screen as it is shown.
wait_for 10 screen_settled || fail "the window kept changing"
xdotool mousemove $((1693 + 44)) 402 click 1 # Salva
wait_for 15 test -s "$folder/Garagiona.txt" || fail "Salva wrote no $folder/Garagiona.txt"
xdotool mousemove $((1796 + 44)) 402 click 1 # Esci
wait_for 15 bash -c "! kill -0 $pid" || fail "the exit button did not end the program"
wait "$pid" || fail "the program ended with status $?"
pid=""

[[ "$(mode_of "$folder")" == 700 ]] || fail "$folder has mode $(mode_of "$folder"), not 700"
for name in Garagiona.txt Garagiona.ini .Garagiona.lock; do
  [[ -f "$folder/$name" ]] || fail "no $folder/$name"
  [[ "$(mode_of "$folder/$name")" == 600 ]] ||
    fail "$folder/$name has mode $(mode_of "$folder/$name"), not 600"
done
# Nowhere else: the program's files appear in no other folder of the system
# (temporary folders of other programs aside), and nothing but the data folder
# (and the caches of the desktop libraries) appears in the home folder.
elsewhere=$(find /usr /etc /opt /root /var "$tmp" -xdev -newer "$marker" \
  \( -name 'Garagiona*' -o -name '.Garagiona*' \) -not -path "$folder/*" 2>/dev/null || true)
[[ -z "$elsewhere" ]] || fail "files of the program outside $folder: $elsewhere"
in_home=$(cd "$home" && find . -mindepth 1 -not -path './.local' -not -path './.local/share' \
  -not -path './.local/share/garagiona' -not -path './.local/share/garagiona/*' \
  -not -path './.cache' -not -path './.cache/*')
[[ -z "$in_home" ]] || fail "other files in the home folder: $in_home"
echo "package test: the files are in $folder:" \
  "$(find "$folder" -mindepth 1 -printf '%f (%m)\n' | sort | tr '\n' ' ')"

xdg="$tmp/xdg-data"
(cd "$tmp/cwd" && exec env HOME="$home" XDG_DATA_HOME="$xdg" GARAGIONA_QUIT_AFTER_SHOW=1 \
  /usr/bin/garagiona) >>"$log" 2>&1 || fail "the start with XDG_DATA_HOME ended with status $?"
[[ -f "$xdg/garagiona/Garagiona.ini" ]] || fail "no $xdg/garagiona/Garagiona.ini"
[[ "$(mode_of "$xdg/garagiona")" == 700 ]] || fail "$xdg/garagiona is not 700"

garagiona-cli dump "$folder/Garagiona.txt" >/dev/null || fail "garagiona-cli dump of the register"

sums=$(cd "$folder" && sha256sum Garagiona.txt Garagiona.ini)
read -r -a apt_options <<<"${GARAGIONA_PACKAGE_APT_OPTIONS:-}"
read -r -a debs <<<"$GARAGIONA_PACKAGE_DEBS"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "${apt_options[@]}" \
  "${debs[@]}" >/dev/null || fail "reinstalling the packages"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq garagiona garagiona-cli >/dev/null ||
  fail "apt-get remove garagiona garagiona-cli"
for program in /usr/bin/garagiona /usr/bin/garagiona-cli; do
  [[ ! -e "$program" ]] || fail "$program is still there after the removal"
done
[[ "$(cd "$folder" && sha256sum Garagiona.txt Garagiona.ini)" == "$sums" ]] ||
  fail "the user's files changed with the reinstall or the removal"
echo "package test: passed"
