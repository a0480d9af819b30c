# Helpers of the chanwise-cli script tests: the real program run as a script or
# cron would run it, against radio simulators on pseudo-terminals.
#
# A test is run as `bash script <path-to-chanwise-cli> <build-dir>` and starts:
#   . "$(dirname "$0")/cli_lib.sh"
#   cli_init "$@"
# Variables: CLI (the program), SIM (radiosim), ROOT (a fresh scratch folder),
# DATA (the folder of fixture data files).

set -u

CLI=""
SIM=""
ROOT=""
DATA=""
CLI_NAME=$(basename "${0:-cli}" .sh)
CLI_SIM_PIDS=()
CLI_TIMEOUT=${CLI_TIMEOUT:-15}

cli_fail() {
  echo "FAIL $CLI_NAME: $*"
  exit 1
}

cli_pass() {
  echo "PASS $CLI_NAME"
  exit 0
}

cli_cleanup() {
  local p
  for p in "${CLI_SIM_PIDS[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${CLI_SIM_PIDS[@]}"; do wait "$p" 2>/dev/null; done
  [ -n "$ROOT" ] && rm -rf "$ROOT"
}

cli_init() {
  CLI=$(readlink -f "${1:?path to chanwise-cli}")
  SIM="$(readlink -f "${2:-.}")/radiosim"
  DATA="$(cd "$(dirname "$0")" && pwd)/data"
  [ -x "$CLI" ] || cli_fail "$CLI is not an executable"
  [ -x "$SIM" ] || cli_fail "the radio simulator is not built: $SIM"
  ROOT=$(mktemp -d "${TMPDIR:-/tmp}/cw-cli.XXXXXX")
  trap cli_cleanup EXIT
}

# cli_sim <name> [radiosim options...]: a simulator on the pty $ROOT/<name>,
# its image in $ROOT/<name>.img; returns once the pty is there.
cli_sim() {
  local name=$1 i
  shift
  rm -f "$ROOT/$name"
  "$SIM" --pty-link "$ROOT/$name" --image "$ROOT/$name.img" "$@" >"$ROOT/$name.log" 2>&1 &
  CLI_SIM_PIDS+=($!)
  for ((i = 0; i < CLI_TIMEOUT * 100; i++)); do
    [ -e "$ROOT/$name" ] && return 0
    kill -0 "$!" 2>/dev/null || cli_fail "the simulator $name ended: $(cat "$ROOT/$name.log")"
    sleep 0.01
  done
  cli_fail "the simulator $name made no pseudo-terminal"
}

# cli_stop_sims: ends every simulator started so far (their image files stay).
cli_stop_sims() {
  local p
  for p in "${CLI_SIM_PIDS[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${CLI_SIM_PIDS[@]}"; do wait "$p" 2>/dev/null; done
  CLI_SIM_PIDS=()
}

# cli_run <expected-code> <args...>: the program with stdin closed, no terminal
# and a bare environment, as cron starts it; its output in $ROOT/out and
# $ROOT/err, run in $ROOT (where its backups/ go). COM1 is $ROOT/com1 unless
# CLI_COM1 says otherwise (set and empty: no CHANWISE_COM1 at all).
cli_run() {
  local want=$1 rc
  shift
  (cd "$ROOT" && env -i PATH=/usr/bin:/bin HOME="$ROOT" CHANWISE_COM1="${CLI_COM1-$ROOT/com1}" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" \
    setsid "$CLI" "$@" <&- >"$ROOT/out" 2>"$ROOT/err")
  rc=$?
  [ "$rc" = "$want" ] || cli_fail "chanwise-cli $* ended with $rc, not $want; stderr: $(cat "$ROOT/err")"
}

# cli_has <file> <text>: the file holds the text (a fixed string).
cli_has() {
  grep -qF -- "$2" "$1" || cli_fail "$(basename "$1") lacks \"$2\": $(cat "$1")"
}
