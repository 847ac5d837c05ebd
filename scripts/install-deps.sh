#!/usr/bin/env bash
# Installs every Debian package GARAGIONA needs to build, test and run.
# Packages already present are skipped, so a second run does nothing.
#   bash scripts/install-deps.sh run          only what building and running need,
#                                             and man-db for the manual pages
#                                             (scripts/run.sh)
#   bash scripts/install-deps.sh              build, tests, benchmarks, fuzzing
#   bash scripts/install-deps.sh package      also the tools of scripts/package.sh
#                                             and scripts/package_test.sh
#   bash scripts/install-deps.sh spreadsheet  also LibreOffice Calc with the
#                                             Italian locale for the spreadsheet
#                                             round trip (scripts/spreadsheet-test.sh)
set -euo pipefail

run_packages=(
  # build
  g++ cmake ninja-build pkg-config
  # window toolkit and its Italian translation (Sì/No on message boxes)
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libxkbcommon-dev
  # the charts (Qt Charts needs the OpenGL module's CMake files) and the charts as SVG
  qt6-charts-dev libqt6opengl6-dev qt6-svg-dev
  # the data file's known contents (CRC-32)
  zlib1g-dev
  # the spreadsheet (.xlsx) and the calendar of the deadlines (.ics)
  libxlsxwriter-dev libical-dev
  # the zips a Fuelio backup or a Car Report folder may come in
  libzip-dev
  # fonts: a sans face for the window, a casual face standing in for Comic Sans
  fonts-dejavu-core fonts-comic-neue
)
packages=(
  "${run_packages[@]}"
  # tests, benchmarks, fuzzing, memory checking
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev valgrind
  # the peer of the import's speed goal: Debian's own Python, csv.reader
  python3
  # the start-up timing: the X client library the timer watches the screen with
  libxcb1-dev
  # the readers the tests read the spreadsheet (.xlsx) and the calendar (.ics) back with
  python3-openpyxl python3-icalendar
  # headless window tests; end-to-end test: clicks, screenshots, the clipboard,
  # the check of the launcher entry
  xvfb xauth x11-utils xdotool imagemagick xclip desktop-file-utils
  # the printed summary read back as text
  poppler-utils
  # the notification test of the reminder and the start-up timing: a private
  # session bus (dbus-run-session)
  dbus
)
if [[ "${1:-}" == run ]]; then
  # `man garagiona-cli` needs the man command itself
  packages=("${run_packages[@]}" man-db)
fi
if [[ "${1:-}" == package ]]; then
  # the Debian packages: built with dpkg-buildpackage and debhelper (debian/),
  # or quickly with CPack (dpkg-shlibdeps, file); their checks (lintian,
  # appstreamcli, desktop-file-validate, the MIME type through shared-mime-info
  # and gio), the manual pages
  packages+=(build-essential dpkg-dev debhelper fakeroot file lintian appstream
             desktop-file-utils shared-mime-info libglib2.0-bin libxml2-utils man-db)
fi
spreadsheet=0
if [[ "${1:-}" == spreadsheet ]]; then
  spreadsheet=1
  # a spreadsheet that opens the exchange file and saves it again, as an
  # Italian user's does
  packages+=(libreoffice-calc-nogui locales)
fi

# The Italian locale LibreOffice writes dates and numbers in (15/03/2012, 183,5).
ensure_italian_locale() {
  if locale -a 2>/dev/null | grep -qix 'it_IT.utf8'; then
    return 0
  fi
  $SUDO sed -i 's/^# *\(it_IT.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'it_IT.UTF-8 UTF-8' /etc/locale.gen || echo 'it_IT.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if ((spreadsheet)); then
  ensure_italian_locale
fi
