#!/usr/bin/env bash
# Builds the Debian packages from debian/ the Debian way and checks them:
#
#   bash scripts/deb-package.sh
#     -> build-deb/garagiona_<version>_amd64.deb       the window program
#        build-deb/garagiona-cli_<version>_amd64.deb   the command-line tool
#        build-deb/*-dbgsym_<version>_amd64.deb        their debugging symbols
#        build-deb/garagiona_<version>_amd64.changes
#
# 1. Copies the files git knows (committed or new, not ignored, as they are in
#    the work tree) to build-deb/garagiona, so that no build folder of the
#    tree comes along and the tree itself gets no build leftovers.
# 2. `dpkg-buildpackage -us -uc -b` there (DEB_BUILD_OPTIONS parallel=2 unless
#    given): the log is build-deb/build.log.
# 3. lintian --pedantic, with the informational and experimental tags, on the
#    .changes: any tag fails, save the one override each package carries
#    (debian/*.lintian-overrides), which is printed too.
# 4. The launcher entry passes desktop-file-validate and the AppStream file
#    `appstreamcli validate --no-net`, both as the package installs them.
# 5. The type of the data file, as the package installs it, in a MIME
#    database of its own: a register written by the packaged garagiona-cli is
#    application/x-garagiona by its name (Garagiona.txt) and, renamed to
#    copy.bin, by its first bytes; the type is no kind of text/plain.
# 6. garagiona-cli's package needs no Qt library.
#
# scripts/package_test.sh installs the packages and starts them.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "deb package: FAILED: $*" >&2
  exit 1
}

bash scripts/install-deps.sh package

out="$PWD/build-deb"
src="$out/garagiona"
rm -rf "$out"
mkdir -p "$src"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do
    # A file deleted from the work tree but not yet from git is left out.
    if [[ -e "$file" || -L "$file" ]]; then printf '%s\0' "$file"; fi
  done | tar --null -T - -cf - | tar -xf - -C "$src"

echo "deb package: dpkg-buildpackage -us -uc -b in $src (log: $out/build.log)"
start=$SECONDS
if ! (cd "$src" && DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=2}" \
  dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1; then
  tail -n 60 "$out/build.log" >&2
  fail "dpkg-buildpackage (the whole log is $out/build.log)"
fi
echo "deb package: built in $((SECONDS - start)) s"
version=$(cd "$src" && dpkg-parsechangelog -S Version)
changes="$out/garagiona_${version}_amd64.changes"
gui_deb="$out/garagiona_${version}_amd64.deb"
cli_deb="$out/garagiona-cli_${version}_amd64.deb"
for file in "$changes" "$gui_deb" "$cli_deb" \
  "$out/garagiona-dbgsym_${version}_amd64.deb" "$out/garagiona-cli-dbgsym_${version}_amd64.deb"; do
  [[ -f "$file" ]] || fail "dpkg-buildpackage made no $file"
done
for deb in "$gui_deb" "$cli_deb"; do
  echo "--- $(basename "$deb")"
  dpkg-deb --info "$deb" | sed -n '/^ Package:/,/^ Description:/p'
  dpkg-deb --contents "$deb" | awk '$6 !~ /\/$/ {print "  " $6}'
done

# Every tag fails but an overridden one; lintian's own notes (N:) and the
# overrides (O:) are shown. Lintian warns on stderr when run as root, as CI
# runs it: that line is dropped.
echo "deb package: lintian --pedantic -I -E --display-info --show-overrides $(basename "$changes")"
lintian_out=$(lintian --pedantic -I -E --display-info --show-overrides --color never \
  "$changes" 2>&1 | grep -v '^running with root privileges is not recommended!$' || true)
echo "${lintian_out:-(no output)}"
tags=$(grep -E '^[EWIPX]: ' <<<"$lintian_out" || true)
[[ -z "$tags" ]] || fail "lintian: $(wc -l <<<"$tags") tags, listed above"
overrides=$(grep -E '^O: ' <<<"$lintian_out" | grep -v ': spelling-error-in-binary possibile possible ' ||
  true)
[[ -z "$overrides" ]] || fail "lintian: overrides other than the Italian 'possibile': $overrides"

root="$out/root"
mkdir -p "$root"
dpkg-deb -x "$gui_deb" "$root"
dpkg-deb -x "$cli_deb" "$root"
desktop="$root/usr/share/applications/garagiona.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
grep -qx 'Exec=/usr/bin/garagiona' "$desktop" || fail "the launcher entry runs no /usr/bin/garagiona"
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $metainfo"
echo "deb package: $(basename "$desktop") and $(basename "$metainfo") are valid"

# The MIME type, through the shared-mime-info database as dpkg's trigger
# builds it, and GLib's type guess, as a file manager would do.
mime="$out/mime"
mkdir -p "$mime/mime/packages" "$mime/files"
cp "$root/usr/share/mime/packages/garagiona.xml" "$mime/mime/packages/"
xmllint --noout "$mime/mime/packages/garagiona.xml" || fail "garagiona.xml is no well-formed XML"
XDG_DATA_DIRS="$mime:/usr/share" update-mime-database "$mime/mime" || fail "update-mime-database"
if grep -q '^application/x-garagiona ' "$mime/mime/subclasses"; then
  fail "application/x-garagiona is a sub-class of $(grep '^application/x-garagiona ' "$mime/mime/subclasses")"
fi
"$root/usr/bin/garagiona-cli" import tests/data/exchange_two_vehicles.csv "$mime/files/Garagiona.txt" \
  >/dev/null || fail "the packaged garagiona-cli could not write a register"
cp "$mime/files/Garagiona.txt" "$mime/files/copy.bin"
for file in Garagiona.txt copy.bin; do
  type=$(XDG_DATA_DIRS="$mime:/usr/share" gio info -a standard::content-type "$mime/files/$file" |
    sed -n 's/^ *standard::content-type: //p')
  [[ "$type" == application/x-garagiona ]] || fail "$file is $type, not application/x-garagiona"
  echo "deb package: a register named $file is $type"
done

# garagiona-cli links the core library and zlib only.
cli_depends=$(dpkg-deb -f "$cli_deb" Depends)
echo "deb package: garagiona-cli depends on: $cli_depends"
if grep -qi 'libqt' <<<"$cli_depends"; then fail "garagiona-cli depends on Qt: $cli_depends"; fi
if ldd "$root/usr/bin/garagiona-cli" | grep -i 'libqt'; then fail "garagiona-cli links Qt"; fi
echo "deb package: $(cd "$out" && echo *.deb) are clean"
