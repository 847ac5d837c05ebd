#!/usr/bin/env bash
# Installs what building and running need (the test tools come with
# scripts/test.sh), builds GARAGIONA (release, in build-run/, without the tests
# and the benchmarks), installs it into ~/.local and starts it.
#
# The program lives in ~/.local/share/garagiona/, with the user's register
# (Garagiona.txt), settings (Garagiona.ini) and exchange file (Garagiona.csv)
# beside it, out of reach of a clean rebuild. ~/.local/bin/garagiona starts it,
# and so does the GARAGIONA entry of the desktop's application menu
# (~/.local/share/applications/garagiona.desktop, icon in ~/.local/share/icons).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DGARAGIONA_BUILD_BENCH=OFF ${GARAGIONA_CMAKE_ARGS:-}
cmake --build build-run --target garagiona garagiona-cli garagiona_icons
cmake --install build-run --prefix "$HOME/.local"
case ":$PATH:" in
  *":$HOME/.local/bin:"*) ;;
  *)
    # Debian puts ~/.local/bin on the PATH at the next login once it exists;
    # until then this terminal needs it said (man follows the PATH to
    # ~/.local/share/man).
    echo "To use garagiona-cli and 'man garagiona-cli' in this terminal, run:"
    echo "  export PATH=\"\$HOME/.local/bin:\$PATH\""
    ;;
esac
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  # From a text console or a remote shell there is no screen to open the window on.
  echo "GARAGIONA is installed, but this terminal has no graphical display."
  echo "Start it from the desktop's application menu (GARAGIONA), or run"
  echo "  ~/.local/bin/garagiona"
  echo "in a terminal of the desktop."
  exit 0
fi
exec "$HOME/.local/share/garagiona/garagiona" "$@"
