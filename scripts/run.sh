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
exec "$HOME/.local/share/garagiona/garagiona" "$@"
