#!/usr/bin/env bash
# Test of the Debian package on this machine (as root, as CI runs it):
#
# 1. scripts/package.sh builds build/garagiona_<version>_amd64.deb and checks
#    it (lintian, appstreamcli, manual pages).
# 2. `apt-get install ./build/garagiona_*.deb` installs it with what it needs.
#    Minimal images (docker) may tell dpkg to leave out /usr/share/man
#    (path-exclude in /etc/dpkg/dpkg.cfg.d); the install then takes the
#    package's own manual pages back in with --path-include, and says so.
# 3. On an Xvfb screen, with a temporary HOME and XDG_DATA_HOME unset, starts
#    /usr/bin/garagiona from an empty working folder, clicks "Salva" and the
#    exit button, and checks that the register, the settings and the lock are
#    in HOME/.local/share/garagiona (the folder 0700, the files 0600) and
#    nowhere else. A second start with XDG_DATA_HOME set keeps its files there.
# 4. `garagiona-cli --help`, `man -w garagiona-cli`, `man -w garagiona`.
# 5. Reinstalls the package, then removes it: the user's files stay as they were.
#
# The button positions are those of the layout for a 1920x1080 screen
# (scripts/e2e.sh): "Salva" at x 1693, the exit door at x 1796, y 362 to 442.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z "${GARAGIONA_PACKAGE_DISPLAY_READY:-}" ]]; then
  bash scripts/package.sh
  deb=$(ls "$PWD"/build/garagiona_*_amd64.deb)

  if dpkg-query -W -f='${Status}' garagiona 2>/dev/null | grep -q 'install ok installed'; then
    echo "package test: removing the garagiona package left by an earlier run"
    apt-get remove -y -qq garagiona
  fi
  apt_options=()
  exclude='^[[:space:]]*path-exclude[[:space:]=]+/usr/share/man'
  if grep -Eqs "$exclude" /etc/dpkg/dpkg.cfg.d/*; then
    echo "package test: dpkg is told to leave out /usr/share/man on this machine" \
      "($(grep -Els "$exclude" /etc/dpkg/dpkg.cfg.d/* | tr '\n' ' '));" \
      "installing with --path-include=/usr/share/man/man1/garagiona*"
    apt_options+=(-o 'DPkg::Options::=--path-include=/usr/share/man/man1/garagiona*')
  fi
  echo "package test: apt-get install $deb"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${apt_options[@]}" "$deb"

  export GARAGIONA_PACKAGE_DISPLAY_READY=1 GARAGIONA_PACKAGE_DEB="$deb"
  export GARAGIONA_PACKAGE_APT_OPTIONS="${apt_options[*]}"
  status=0
  xvfb-run -a -s '-screen 0 1920x1080x24 -nolisten tcp' bash "$PWD/scripts/package_test.sh" ||
    status=$?
  if dpkg-query -W -f='${Status}' garagiona 2>/dev/null | grep -q 'install ok installed'; then
    apt-get remove -y -qq garagiona >/dev/null
  fi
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

garagiona-cli --help | grep -q '^  dump ' || fail "garagiona-cli --help"
garagiona-cli dump "$folder/Garagiona.txt" >/dev/null || fail "garagiona-cli dump of the register"
for page in garagiona-cli garagiona; do
  path=$(man -w "$page") || fail "man -w $page"
  echo "package test: man -w $page: $path"
done

sums=$(cd "$folder" && sha256sum Garagiona.txt Garagiona.ini)
read -r -a apt_options <<<"${GARAGIONA_PACKAGE_APT_OPTIONS:-}"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "${apt_options[@]}" \
  "$GARAGIONA_PACKAGE_DEB" >/dev/null || fail "reinstalling the package"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq garagiona >/dev/null ||
  fail "apt-get remove garagiona"
[[ ! -e /usr/bin/garagiona ]] || fail "/usr/bin/garagiona is still there after the removal"
[[ "$(cd "$folder" && sha256sum Garagiona.txt Garagiona.ini)" == "$sums" ]] ||
  fail "the user's files changed with the reinstall or the removal"
echo "package test: passed"
