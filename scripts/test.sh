#!/usr/bin/env bash
# Installs what is missing, builds GARAGIONA and runs every test.
#   bash scripts/test.sh          release build in build/
#   bash scripts/test.sh asan     the same tests under AddressSanitizer and UBSan, in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"

bash scripts/install-deps.sh
cmake --preset "$preset" ${GARAGIONA_CMAKE_ARGS:-}
cmake --build --preset "$preset"
ctest --preset "$preset" -j2
