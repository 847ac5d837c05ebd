#!/usr/bin/env bash
# The exchange file through LibreOffice Calc (about half a minute): a register
# with accented letters, the euro sign, ';', quotes and line breaks in its
# texts is exported; headless Calc, in the Italian locale, opens the file as an
# Italian user's spreadsheet does and saves it again as CSV in Windows-1252,
# in Windows-1252 with every text quoted, and in UTF-8 (also with a byte-order
# mark put in front); each file must import to the same register.
#   bash scripts/spreadsheet-test.sh       installs LibreOffice and the locale,
#                                          builds the release build in build/
#   GARAGIONA_BUILD_DIR=dir bash scripts/spreadsheet-test.sh    another build
set -euo pipefail
cd "$(dirname "$0")/.."
build="${GARAGIONA_BUILD_DIR:-build}"

bash scripts/install-deps.sh spreadsheet
# Where the system cannot keep the generated locale, it is built for this run.
if ! locale -a 2>/dev/null | grep -qix 'it_IT.utf8'; then
  LOCPATH=$(mktemp -d)
  export LOCPATH
  trap 'rm -rf "$LOCPATH"' EXIT
  localedef -i it_IT -f UTF-8 "$LOCPATH/it_IT.UTF-8"
fi

if [[ "$build" == build ]]; then
  cmake --preset release ${GARAGIONA_CMAKE_ARGS:-} >/dev/null
fi
cmake --build "$build" --target spreadsheet_round_trip_test
"$build/tests/spreadsheet_round_trip_test"
