# Helpers for end-to-end tests: chanwise runs in a detached tmux session of
# 80 x 25 cells in a fresh temporary directory; the test sends keys and reads the
# screen back with capture-pane.
#
# A test script is run as `bash script <path-to-chanwise> <build-dir>` and starts:
#
#   . "$(dirname "$0")/lib.sh"
#   e2e_init "$@"
#   e2e_start /n                    # arguments for chanwise, if any
#   e2e_wait_for "Welcome to"
#   e2e_keys Enter
#   e2e_wait_for "Quit"
#   ...
#   e2e_wait_exit
#   e2e_pass
#
# Every wait polls the screen (every 0.1 s) and gives up after E2E_TIMEOUT seconds
# (default 15), printing the screen; nothing sleeps for a fixed long time.
#
# Variables after e2e_init:
#   CW_BIN     the chanwise binary        CW_BUILD  the build folder
#   E2E_DIR    the start directory (empty at first; put fixture files here)
#   E2E_ROOT   the temporary folder holding E2E_DIR and the harness's own files
# The program's environment: CHANWISE_COM1 and CHANWISE_COM2 name paths that do not
# exist (so no real serial port is touched) unless the test sets them before
# e2e_start; CHANWISE_PRINTER is a file in E2E_ROOT unless set. The locale is
# C.UTF-8 (LANG; LC_ALL and LC_CTYPE unset) unless E2E_LANG names another, and
# E2E_ENV may hold more NAME=value words for the program (TERM=vt100 NO_COLOR=1).

set -u

E2E_TIMEOUT=${E2E_TIMEOUT:-15}
E2E_SESSION=cw
E2E_SOCK=""
E2E_ROOT=""
E2E_DIR=""
CW_BIN=""
CW_BUILD=""
E2E_NAME=$(basename "${0:-e2e}" .sh)

# e2e_init <chanwise> <build-dir>
e2e_init() {
  CW_BIN=$(readlink -f "${1:?path to chanwise}")
  CW_BUILD=$(readlink -f "${2:-.}")
  [ -x "$CW_BIN" ] || { echo "FAIL $E2E_NAME: $CW_BIN is not an executable"; exit 1; }
  command -v tmux >/dev/null || { echo "FAIL $E2E_NAME: tmux is not installed"; exit 1; }
  E2E_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/cw-e2e.XXXXXX")
  E2E_DIR="$E2E_ROOT/run"
  mkdir -p "$E2E_DIR"
  # One tmux server per test: its own socket name, its own configuration.
  E2E_SOCK="cw-$E2E_NAME-$$-$RANDOM"
  cat >"$E2E_ROOT/tmux.conf" <<'EOF'
set -g status off
set -g default-size 80x25
set -g escape-time 10
set -g history-limit 100
EOF
  trap e2e_cleanup EXIT
}

e2e_tmux() { tmux -L "$E2E_SOCK" -f "$E2E_ROOT/tmux.conf" "$@"; }

# e2e_start [args...]: starts chanwise with these arguments in E2E_DIR.
# Its standard error goes to $E2E_ROOT/stderr, its exit code to $E2E_ROOT/exitcode.
# E2E_UNSET, when set, names environment variables the program starts without.
e2e_start() {
  rm -f "$E2E_ROOT/exitcode"
  local q="" a
  for a in "$@"; do q="$q $(printf '%q' "$a")"; done
  cat >"$E2E_ROOT/launch.sh" <<EOF
cd $(printf '%q' "$E2E_DIR") || exit 1
export CHANWISE_COM1=$(printf '%q' "${CHANWISE_COM1:-$E2E_ROOT/no-com1}")
export CHANWISE_COM2=$(printf '%q' "${CHANWISE_COM2:-$E2E_ROOT/no-com2}")
export CHANWISE_PRINTER=$(printf '%q' "${CHANWISE_PRINTER:-$E2E_ROOT/printer.out}")
export ASAN_OPTIONS=\${ASAN_OPTIONS:-detect_leaks=1}
unset LC_ALL LC_CTYPE
export LANG=$(printf '%q' "${E2E_LANG:-C.UTF-8}")
$(for a in ${E2E_ENV:-}; do printf 'export %q\n' "$a"; done)
$([ -n "${E2E_UNSET:-}" ] && printf 'unset %s\n' "$E2E_UNSET")
$(printf '%q' "$CW_BIN")$q 2>>$(printf '%q' "$E2E_ROOT/stderr")
echo \$? >$(printf '%q' "$E2E_ROOT/exitcode.tmp")
mv $(printf '%q' "$E2E_ROOT/exitcode.tmp") $(printf '%q' "$E2E_ROOT/exitcode")
EOF
  e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 "bash $(printf '%q' "$E2E_ROOT/launch.sh")" ||
    e2e_fail "tmux could not start a session"
}

# e2e_attach_sim [radiosim options...]: starts the radio simulator of the build
# folder on a pseudo-terminal and names it COM1 for the next e2e_start. Its EEPROM
# image is $E2E_ROOT/radio.img, its log $E2E_ROOT/radiosim.log.
E2E_SIM_PID=""
e2e_attach_sim() {
  local sim="$CW_BUILD/radiosim" i
  [ -x "$sim" ] || e2e_fail "the radio simulator is not built: $sim"
  rm -f "$E2E_ROOT/com1"
  "$sim" --pty-link "$E2E_ROOT/com1" --image "$E2E_ROOT/radio.img" "$@" >"$E2E_ROOT/radiosim.log" 2>&1 &
  E2E_SIM_PID=$!
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    [ -e "$E2E_ROOT/com1" ] && break
    kill -0 "$E2E_SIM_PID" 2>/dev/null || e2e_fail "the radio simulator ended: $(cat "$E2E_ROOT/radiosim.log")"
    sleep 0.1
  done
  [ -e "$E2E_ROOT/com1" ] || e2e_fail "the radio simulator made no pseudo-terminal"
  export CHANWISE_COM1="$E2E_ROOT/com1"
}

# e2e_keys <key>...: tmux key names (Enter, Escape, Up, F1, M-q for Alt+Q, C-j ...).
e2e_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }

# e2e_type <text>: the characters of the text, literally.
e2e_type() { e2e_tmux send-keys -t "$E2E_SESSION" -l "$1"; }

# e2e_screen: the 25 screen lines as text.
e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_SESSION" 2>/dev/null; }

# e2e_row <n>: screen row n (0-24), exactly as drawn (trailing blanks kept).
e2e_row() {
  e2e_tmux capture-pane -p -N -t "$E2E_SESSION" -S "$1" -E "$1" 2>/dev/null
}

# e2e_running: true while the program has not ended.
e2e_running() { [ ! -e "$E2E_ROOT/exitcode" ]; }

# e2e_wait_for <text> [seconds]: waits until the screen shows the text (a fixed
# string); fails the test on time-out or when the program ends first.
e2e_wait_for() {
  local text=$1 limit=${2:-$E2E_TIMEOUT} i
  for ((i = 0; i < limit * 10; i++)); do
    e2e_screen | grep -qF -- "$text" && return 0
    e2e_running || e2e_fail "program ended while waiting for '$text'"
    sleep 0.1
  done
  e2e_fail "timed out waiting for '$text'"
}

# e2e_wait_gone <text> [seconds]: waits until the screen no longer shows the text.
e2e_wait_gone() {
  local text=$1 limit=${2:-$E2E_TIMEOUT} i
  for ((i = 0; i < limit * 10; i++)); do
    e2e_screen | grep -qF -- "$text" || return 0
    sleep 0.1
  done
  e2e_fail "timed out waiting for '$text' to go"
}

# e2e_wait_row <n> <text> [seconds]: waits until screen row n reads exactly text
# (compared without trailing blanks).
e2e_wait_row() {
  local n=$1 want=$2 limit=${3:-$E2E_TIMEOUT} i got
  for ((i = 0; i < limit * 10; i++)); do
    got=$(e2e_row "$n" | sed 's/ *$//')
    [ "$got" = "$(printf '%s' "$want" | sed 's/ *$//')" ] && return 0
    sleep 0.1
  done
  e2e_fail "row $n reads '$got', expected '$want'"
}

# e2e_wait_exit [seconds]: waits until the program ends; its exit code must be 0.
e2e_wait_exit() {
  local limit=${1:-$E2E_TIMEOUT} i
  for ((i = 0; i < limit * 10; i++)); do
    if ! e2e_running; then
      local rc
      rc=$(cat "$E2E_ROOT/exitcode")
      [ "$rc" = 0 ] || e2e_fail "exit code $rc"
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "program did not end"
}

# e2e_expect_screen <text>: the screen shows the text now.
e2e_expect_screen() {
  e2e_screen | grep -qF -- "$1" || e2e_fail "screen does not show '$1'"
}

# e2e_expect_no_screen <text>: the screen does not show the text now.
e2e_expect_no_screen() {
  e2e_screen | grep -qF -- "$1" && e2e_fail "screen shows '$1'"
  return 0
}

# e2e_expect_file <path> <bytes>: the file holds exactly these bytes.
e2e_expect_file() {
  [ -e "$1" ] || e2e_fail "$1 was not written"
  local got
  got=$(cat "$1"; printf x)
  got=${got%x}
  [ "$got" = "$2" ] || e2e_fail "$1 holds '$got', expected '$2'"
}

# e2e_type_b_with_yard: from the main menu, Type B is selected and system 1 made
# conventional with the label YARD and a channel in the worksheet, accepted; back
# in the main menu.
e2e_type_b_with_yard() {
  e2e_keys M-l
  e2e_wait_for "Mobile   - Type B"
  e2e_keys o
  e2e_wait_for "Radio Kill Setting : Kill Disallowed"
  e2e_keys M-e
  e2e_wait_for "Edit Current Worksheet"
  e2e_keys Enter
  e2e_wait_row 13 "  Arrow Keys to move and Enter to Edit system,  F2 to change the mode."
  e2e_keys F3
  sleep 0.2
  e2e_keys Enter
  e2e_wait_for "Mode Selection"
  e2e_keys Down Down Down
  sleep 0.2
  e2e_keys Enter
  e2e_wait_for "Edit Conventional System Worksheet"
  e2e_type YARD
  e2e_keys Right
  sleep 0.2
  e2e_type 451
  e2e_keys C-j
  e2e_wait_for "1-Conventional       YARD"
  e2e_keys C-j
  e2e_wait_row 0 " Quit  Select   Edit   Radio Interface   System   Files   Setup"
  e2e_wait_for " 1- Conventional      YARD"
}

# e2e_stop: ends the session (and the program, if it still runs).
e2e_stop() { e2e_tmux kill-server >/dev/null 2>&1 || true; }

e2e_check_stderr() {
  if [ -s "$E2E_ROOT/stderr" ] && grep -qE 'AddressSanitizer|LeakSanitizer|runtime error' "$E2E_ROOT/stderr"; then
    cat "$E2E_ROOT/stderr"
    return 1
  fi
  return 0
}

e2e_fail() {
  echo "FAIL $E2E_NAME: $*"
  echo "---- screen ----"
  e2e_screen || true
  echo "----------------"
  if [ -s "$E2E_ROOT/stderr" ]; then echo "---- stderr ----"; cat "$E2E_ROOT/stderr"; fi
  exit 1
}

e2e_pass() {
  e2e_check_stderr || e2e_fail "the sanitizers reported a fault"
  echo "PASS $E2E_NAME"
  exit 0
}

e2e_cleanup() {
  e2e_stop
  if [ -n "$E2E_SIM_PID" ]; then
    kill "$E2E_SIM_PID" 2>/dev/null
    wait "$E2E_SIM_PID" 2>/dev/null
  fi
  [ -n "$E2E_ROOT" ] && [ -d "$E2E_ROOT" ] && rm -rf "$E2E_ROOT"
}
