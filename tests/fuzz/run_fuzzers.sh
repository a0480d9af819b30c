#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a set time, a few at a time.
#
#   tests/fuzz/run_fuzzers.sh BUILD_DIR SECONDS [PARALLEL] [TARGET...]
#
# Each target starts from its seed corpus (tests/fuzz/corpus/<name>, only read)
# and keeps what it finds in BUILD_DIR/corpus/<name>; a crash is kept as
# BUILD_DIR/artifacts/<name>-crash-... and its log as BUILD_DIR/logs/<name>.log.
# Prints the executions of each target; fails when any target crashed or would
# not run. With FUZZ_RUNS=N in the environment each target runs N inputs instead
# (SECONDS is then ignored).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?build dir}" && pwd)"
seconds="${2:?seconds}"
parallel="${3:-6}"
shift 3 2>/dev/null || shift $#
mkdir -p "$build/corpus" "$build/artifacts" "$build/logs"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for exe in "$build"/tests/fuzz/fuzz_*; do
    name="$(basename "$exe")"; name="${name#fuzz_}"
    [ "$name" = seeds ] || targets+=("$name")
  done
fi
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build/tests/fuzz" >&2; exit 1; }

run_one() {
  local name="$1" build="$2" seconds="$3" here="$4"
  local exe="$build/tests/fuzz/fuzz_$name" log="$build/logs/$name.log"
  mkdir -p "$build/corpus/$name"
  local seeds=()
  [ -d "$here/corpus/$name" ] && seeds=("$here/corpus/$name")
  local limit="-max_total_time=$seconds"
  [ -n "${FUZZ_RUNS:-}" ] && limit="-runs=$FUZZ_RUNS"
  "$exe" "$limit" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name-" "$build/corpus/$name" "${seeds[@]}" >"$log" 2>&1
  local rc=$?
  local runs
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  if [ $rc -eq 0 ]; then
    printf '%-20s ok      %12s executions\n' "$name" "${runs:-?}"
  else
    printf '%-20s FAILED  (exit %d, see %s)\n' "$name" "$rc" "$log"
    grep -m1 -E 'ERROR:|property failed|runtime error' "$log" | sed 's/^/    /'
  fi
  return $rc
}
export -f run_one
export FUZZ_RUNS

printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one "$@"' _ {} "$build" "$seconds" "$here"
