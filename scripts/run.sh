#!/usr/bin/env bash
# Installs what is missing, builds GARAGIONA (release, in build/), installs it
# into ~/.local and starts it.
#
# The program lives in ~/.local/share/garagiona/, with the user's register
# (Garagiona.txt), settings (Garagiona.ini) and exchange file (Garagiona.csv)
# beside it, out of reach of a clean rebuild. ~/.local/bin/garagiona starts it,
# and so does the GARAGIONA entry of the desktop's application menu
# (~/.local/share/applications/garagiona.desktop, icon in ~/.local/share/icons).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release ${GARAGIONA_CMAKE_ARGS:-}
cmake --build --preset release --target garagiona garagiona-cli garagiona_icons
cmake --install build --prefix "$HOME/.local"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  # From a text console or a remote shell there is no screen to open the window on.
  echo "GARAGIONA is installed, but this terminal has no graphical display."
  echo "Start it from the desktop's application menu (GARAGIONA), or run"
  echo "  ~/.local/bin/garagiona"
  echo "in a terminal of the desktop."
  exit 0
fi
exec "$HOME/.local/share/garagiona/garagiona" "$@"
