#!/usr/bin/env bash
# Installs every Debian package GARAGIONA needs to build, test and run.
# Packages already present are skipped, so a second run does nothing.
#   bash scripts/install-deps.sh package    also the tools of scripts/package.sh
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config
  # window toolkit and its Italian translation (Sì/No on message boxes)
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libxkbcommon-dev
  # tests, benchmarks, fuzzing, memory checking
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev valgrind
  # headless window tests; end-to-end test: clicks, screenshots, the clipboard,
  # the check of the launcher entry
  xvfb xauth x11-utils xdotool imagemagick xclip desktop-file-utils
  # the notification test of the reminder: a private session bus (dbus-run-session)
  dbus
  # fonts: a sans face for the window, a casual face standing in for Comic Sans
  fonts-dejavu-core fonts-comic-neue
)
if [[ "${1:-}" == package ]]; then
  # the Debian package: its dependencies (dpkg-shlibdeps, file), its checks
  # (lintian, appstreamcli), the manual pages
  packages+=(dpkg-dev file lintian appstream man-db)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
