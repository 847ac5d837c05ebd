#!/usr/bin/env bash
# Builds the quick local Debian package from the release build and checks it:
#
#   bash scripts/package.sh        -> build/garagiona_<version>_amd64.deb
#
# The same as `cmake --build build && cd build && cpack -G DEB`
# (cmake/Package.cmake): one package of both programs, made in a minute from
# the build the tests use. The packages for the archive (garagiona and
# garagiona-cli apart) are built by scripts/deb-package.sh from debian/.
# Then the checks: lintian reports no error, the AppStream file passes
# `appstreamcli validate --no-net`, and the manual page of garagiona-cli has
# an example of every command that `garagiona-cli --help` lists.
# scripts/package_test.sh installs the packages of debian/ and starts them.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh package
cmake --preset release ${GARAGIONA_CMAKE_ARGS:-} >/dev/null
cmake --build --preset release --target garagiona garagiona-cli garagiona_icons
rm -f build/garagiona_*.deb
(cd build && cpack -G DEB)
deb=$(ls build/garagiona_*_amd64.deb)
echo "package: $deb"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

fail() {
  echo "package: FAILED: $*" >&2
  exit 1
}

# Errors fail; warnings and notes are shown.
lintian --fail-on error --display-info "$deb" || fail "lintian found errors in $deb"

appstreamcli validate --no-net build/packaging/*.metainfo.xml ||
  fail "appstreamcli validate: $(ls build/packaging/*.metainfo.xml)"

page=$(sed -n '/^\.SH EXAMPLES/,/^\.SH SEE ALSO/p' docs/man/garagiona-cli.1 | sed 's/\\-/-/g')
commands=$(build/garagiona-cli --help | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')
[[ -n "$commands" ]] || fail "garagiona-cli --help lists no command"
for command in $commands; do
  grep -q "garagiona-cli $command " <<<"$page" ||
    fail "the manual page of garagiona-cli has no example of '$command'"
done
echo "package: $deb is clean (lintian, appstreamcli, manual pages)"
