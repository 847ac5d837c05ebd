#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and UBSan) in build-fuzz/
# and runs each one for a bounded time from a fixed seed, starting from inputs
# written by the project's own writers and from the fixture files of tests/data.
#   FUZZ_SECONDS=60 bash scripts/fuzz.sh     seconds per target (default 60)
# Any crash, leak, sanitizer report or broken promise fails the script; the
# input that caused it is kept in build-fuzz/crashes/<target>/ and the whole
# log in build-fuzz/fuzz-logs/<target>.log.
set -euo pipefail
set -o noglob # the fixture patterns below are for find, not for the shell
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
build=build-fuzz

bash scripts/install-deps.sh
cmake --preset fuzz ${GARAGIONA_CMAKE_ARGS:-} >/dev/null
cmake --build --preset fuzz

# target, longest input, fixture files of tests/data it starts from
targets=(
  "data_file 16384 data_file_*.txt fuzz_data_file_*"
  "exchange_import 8192 exchange_*.csv fuzz_exchange_*"
  "ini_reader 4096 fuzz_ini_*"
  "text_to_int 1024 fuzz_text_to_int_*"
  "amount_text 1024 fuzz_amount_*"
  "date_text 1024 fuzz_date_*"
  "fuelio_backup 16384 fuelio_*.csv"
  "fuelio_backup_file 16384 fuelio_*.csv"
  "lubelogger_csv 8192 lubelogger_*.csv"
  "drivvo_csv 16384 drivvo_*.csv"
  "car_report_csv 16384"
  "zip_entry 16384 zip_*.zip"
  "foreign_merge 16384 fuzz_foreign_merge_*"
)

# Every target built from fuzz/fuzz_*.cpp is run: one missing from the list
# above fails the script rather than going unfuzzed.
listed=""
for entry in "${targets[@]}"; do
  listed+=" ${entry%% *} "
done
while read -r source; do
  name="$(basename "$source" .cpp)"
  if [[ "$listed" != *" ${name#fuzz_} "* ]]; then
    echo "$name is built but not run: add it to the targets of scripts/fuzz.sh"
    exit 1
  fi
done < <(find fuzz -maxdepth 1 -name 'fuzz_*.cpp' | sort)

rm -rf "$build/seeds" "$build/corpus" "$build/fuzz-logs"
mkdir -p "$build/fuzz-logs"
"$build/fuzz/make_fuzz_seeds" "$build/seeds"

failed=()
for entry in "${targets[@]}"; do
  read -r target max_len patterns <<<"$entry"
  seeds="$build/seeds/$target"
  mkdir -p "$seeds" # a target of fixture files only has no seeds of make_fuzz_seeds
  for pattern in $patterns; do
    find tests/data -maxdepth 1 -type f -name "$pattern" -exec cp {} "$seeds/" \;
  done
  mkdir -p "$build/corpus/$target" "$build/crashes/$target"
  dict=()
  if [[ -f "fuzz/fuzz_$target.dict" ]]; then
    dict=(-dict="fuzz/fuzz_$target.dict")
  fi
  log="$build/fuzz-logs/$target.log"
  echo "fuzz_$target: ${seconds}s from $(ls "$seeds" | wc -l) seeds"
  if "$build/fuzz/fuzz_$target" -seed=1 -max_total_time="$seconds" -rss_limit_mb=2048 \
      -max_len="$max_len" -timeout=30 -print_final_stats=1 \
      -artifact_prefix="$build/crashes/$target/" "${dict[@]}" \
      "$build/corpus/$target" "$seeds" >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units)' "$log" | head -1
  else
    echo "fuzz_$target FAILED; the end of its log:"
    tail -n 60 "$log"
    failed+=("$target")
  fi
done

if ((${#failed[@]} > 0)); then
  echo "Fuzzing failed: ${failed[*]} (inputs in $build/crashes/)"
  exit 1
fi
echo "Fuzzing passed: ${#targets[@]} targets, ${seconds}s each"
