#!/usr/bin/env bash
# Runs every core test program of the release build under valgrind memcheck:
# any memory error, or any definite or indirect leak, fails the script.
#   bash scripts/valgrind.sh              the release build in build/
#   GARAGIONA_BUILD_DIR=dir bash scripts/valgrind.sh   another release build
# Child processes the tests start (garagiona-cli through the shell) are not
# traced; kill_save_test is left out, since it kills a forked saving process
# at random moments and under valgrind the saves are too slow to be hit.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${GARAGIONA_BUILD_DIR:-build}"
skipped=(kill_save_test)

bash scripts/install-deps.sh
if [[ "$build" == build ]]; then
  cmake --preset release ${GARAGIONA_CMAKE_ARGS:-} >/dev/null
  cmake --build --preset release
fi

logs="$build/valgrind-logs"
rm -rf "$logs"
mkdir -p "$logs"
failed=()
count=0
for test in "$build"/tests/*_test; do
  name=$(basename "$test")
  if [[ " ${skipped[*]} " == *" $name "* ]]; then
    echo "$name: skipped"
    continue
  fi
  count=$((count + 1))
  log="$logs/$name.log"
  start=$SECONDS
  # nouserintercepts: a test that replaces operator new (exchange_memory_test)
  # keeps its own, so its failing allocations still fail.
  if valgrind --tool=memcheck --error-exitcode=1 --leak-check=full \
      --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect \
      --trace-children=no --soname-synonyms=somalloc=nouserintercepts \
      --suppressions=scripts/valgrind.supp --quiet --log-file="$log" \
      "$test" --gtest_brief=1 >"$logs/$name.out" 2>&1; then
    echo "$name: clean ($((SECONDS - start)) s)"
  else
    echo "$name: FAILED ($((SECONDS - start)) s)"
    tail -n 40 "$logs/$name.out"
    cat "$log"
    failed+=("$name")
  fi
done

if ((${#failed[@]} > 0)); then
  echo "valgrind found errors or leaks in: ${failed[*]} (logs in $logs/)"
  exit 1
fi
echo "valgrind: $count core test programs clean"
