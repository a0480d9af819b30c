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
# Every wait polls the screen and returns the moment it shows what is waited for
# (every 10 ms in its first half second, every 50 ms after that); it gives up after
# E2E_TIMEOUT seconds (default 15), printing the screen. Nothing sleeps for a fixed
# time: keys reach the program in the order sent, so a test waits only where it
# reads the screen or the files.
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
E2E_SOCK=()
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
  trap e2e_cleanup EXIT
  # One tmux server per test: its own socket (in E2E_ROOT, so it goes with the
  # folder; a named one where that path is too long), its own configuration. It
  # outlives the sessions it runs (a test that starts the program again needs no
  # new server) and ends with the test.
  E2E_SOCK=(-S "$E2E_ROOT/tmux.sock")
  ((${#E2E_ROOT} < 90)) || E2E_SOCK=(-L "cw-$E2E_NAME-$$-$RANDOM")
  cat >"$E2E_ROOT/tmux.conf" <<'EOF'
set -s exit-empty off
set -g status off
set -g default-size 80x25
set -g escape-time 10
set -g history-limit 100
EOF
  # The polls nap on a pipe nobody writes to: a time-out without a new process.
  mkfifo "$E2E_ROOT/nap" && exec {E2E_NAP_FD}<>"$E2E_ROOT/nap" ||
    { echo "FAIL $E2E_NAME: no pipe to wait on"; exit 1; }
}

# e2e_nap <seconds>: waits that long (a fraction of a second) without a process.
e2e_nap() { read -r -t "$1" -u "$E2E_NAP_FD" _ || true; }

# e2e_poll <seconds> <command> [args...]: runs the command until it succeeds and
# returns 0 then; returns 1 when it has not succeeded within the whole seconds.
# E2E_NAP, when set, is the pause of the first half second (for a command that
# starts no process, such as a test for a file).
e2e_poll() {
  local limit=${1%%.*} start now end nap=${E2E_NAP:-0.01}
  shift
  start=${EPOCHREALTIME/[.,]/}
  end=$((start + limit * 1000000))
  while :; do
    "$@" && return 0
    now=${EPOCHREALTIME/[.,]/}
    ((now < end)) || return 1
    if ((now - start < 500000)); then e2e_nap "$nap"; else e2e_nap 0.05; fi
  done
}

e2e_tmux() { tmux "${E2E_SOCK[@]}" -f "$E2E_ROOT/tmux.conf" "$@"; }

# e2e_start [args...]: starts chanwise with these arguments in E2E_DIR.
# Its standard error goes to $E2E_ROOT/stderr, its exit code to $E2E_ROOT/exitcode.
# E2E_UNSET, when set, names environment variables the program starts without.
# E2E_SETSID, when set, starts it in a session of its own: the pane is its
# terminal but not its controlling one, so closing the pane sends it no SIGHUP.
e2e_start() {
  rm -f "$E2E_ROOT/exitcode"
  local q="" a env="" r=$E2E_ROOT
  for a in "$@"; do q="$q ${a@Q}"; done
  for a in ${E2E_ENV:-}; do env="${env}export ${a@Q}"$'\n'; done
  [ -n "${E2E_UNSET:-}" ] && env="${env}unset $E2E_UNSET"$'\n'
  local com1=${CHANWISE_COM1:-$r/no-com1} com2=${CHANWISE_COM2:-$r/no-com2}
  local printer=${CHANWISE_PRINTER:-$r/printer.out} lang=${E2E_LANG:-C.UTF-8}
  cat >"$r/launch.sh" <<EOF
cd ${E2E_DIR@Q} || exit 1
export CHANWISE_COM1=${com1@Q}
export CHANWISE_COM2=${com2@Q}
export CHANWISE_PRINTER=${printer@Q}
export ASAN_OPTIONS=\${ASAN_OPTIONS:-detect_leaks=1}
unset LC_ALL LC_CTYPE
export LANG=${lang@Q}
$env${CW_BIN@Q}$q 2>>${r@Q}/stderr
echo \$? >${r@Q}/exitcode.tmp
mv ${r@Q}/exitcode.tmp ${r@Q}/exitcode
EOF
  # A session whose program has ended may not be gone yet.
  e2e_tmux kill-session -t "=$E2E_SESSION" >/dev/null 2>&1
  e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 "${E2E_SETSID:+setsid -w }bash ${r@Q}/launch.sh" ||
    e2e_fail "tmux could not start a session"
}

# e2e_attach_sim [radiosim options...]: starts the radio simulator of the build
# folder on a pseudo-terminal and names it COM1 for the next e2e_start. Its EEPROM
# image is $E2E_ROOT/radio.img, its log $E2E_ROOT/radiosim.log.
E2E_SIM_PID=""
e2e_attach_sim() {
  local sim="$CW_BUILD/radiosim"
  [ -x "$sim" ] || e2e_fail "the radio simulator is not built: $sim"
  rm -f "$E2E_ROOT/com1"
  "$sim" --pty-link "$E2E_ROOT/com1" --image "$E2E_ROOT/radio.img" "$@" >"$E2E_ROOT/radiosim.log" 2>&1 &
  E2E_SIM_PID=$!
  E2E_NAP=0.002 e2e_poll "$E2E_TIMEOUT" e2e_sim_ready || e2e_fail "the radio simulator made no pseudo-terminal"
  export CHANWISE_COM1="$E2E_ROOT/com1"
}

e2e_sim_ready() {
  [ -e "$E2E_ROOT/com1" ] && return 0
  kill -0 "$E2E_SIM_PID" 2>/dev/null || e2e_fail "the radio simulator ended: $(cat "$E2E_ROOT/radiosim.log")"
  return 1
}

# e2e_keys <key>...: tmux key names (Enter, Escape, Up, F1, M-q for Alt+Q, C-j ...).
e2e_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }

# e2e_type <text>: the characters of the text, literally.
e2e_type() { e2e_tmux send-keys -t "$E2E_SESSION" -l "$1"; }

# e2e_screen: the 25 screen lines as text.
e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_SESSION" 2>/dev/null; }

# e2e_shows <text>: true when the screen shows the text (a fixed string) now.
e2e_shows() {
  local s
  s=$(e2e_screen)
  [[ $s == *"$1"* ]]
}

# e2e_row <n>: screen row n (0-24), exactly as drawn (trailing blanks kept).
e2e_row() {
  e2e_tmux capture-pane -p -N -t "$E2E_SESSION" -S "$1" -E "$1" 2>/dev/null
}

# e2e_trim <text>: the text without trailing blanks.
e2e_trim() { printf '%s' "${1%"${1##*[! ]}"}"; }

# e2e_running: true while the program has not ended.
e2e_running() { [ ! -e "$E2E_ROOT/exitcode" ]; }

# e2e_wait_for <text> [seconds]: waits until the screen shows the text (a fixed
# string); fails the test on time-out or when the program ends first.
e2e_wait_for() {
  e2e_poll "${2:-$E2E_TIMEOUT}" e2e_shows_while_running "$1" || e2e_fail "timed out waiting for '$1'"
}
e2e_shows_while_running() {
  e2e_shows "$1" && return 0
  e2e_running || e2e_fail "program ended while waiting for '$1'"
  return 1
}

# e2e_wait_gone <text> [seconds]: waits until the screen no longer shows the text.
e2e_wait_gone() {
  e2e_poll "${2:-$E2E_TIMEOUT}" e2e_lacks "$1" || e2e_fail "timed out waiting for '$1' to go"
}
e2e_lacks() { ! e2e_shows "$1"; }

# e2e_wait_row <n> <text> [seconds]: waits until screen row n reads exactly text
# (compared without trailing blanks).
E2E_ROW_GOT=""
e2e_wait_row() {
  E2E_ROW_GOT=""
  e2e_poll "${3:-$E2E_TIMEOUT}" e2e_row_reads "$1" "$(e2e_trim "$2")" ||
    e2e_fail "row $1 reads '$E2E_ROW_GOT', expected '$2'"
}
e2e_row_reads() {
  E2E_ROW_GOT=$(e2e_trim "$(e2e_row "$1")")
  [ "$E2E_ROW_GOT" = "$2" ]
}

# e2e_wait_exit [seconds]: waits until the program ends; its exit code must be 0.
e2e_wait_exit() { e2e_wait_status 0 "${1:-$E2E_TIMEOUT}"; }

# e2e_wait_status <code> [seconds]: waits until the program ends with this exit code.
e2e_wait_status() {
  E2E_NAP=0.002 e2e_poll "${2:-$E2E_TIMEOUT}" e2e_ended || e2e_fail "program did not end"
  local rc
  rc=$(<"$E2E_ROOT/exitcode")
  [ "$rc" = "$1" ] || e2e_fail "exit code $rc, expected $1"
}
e2e_ended() { ! e2e_running; }

# e2e_expect_screen <text>: the screen shows the text now.
e2e_expect_screen() { e2e_shows "$1" || e2e_fail "screen does not show '$1'"; }

# e2e_expect_no_screen <text>: the screen does not show the text now.
e2e_expect_no_screen() { e2e_lacks "$1" || e2e_fail "screen shows '$1'"; }

# e2e_expect_file <path> <bytes>: the file holds exactly these bytes.
e2e_expect_file() {
  [ -e "$1" ] || e2e_fail "$1 was not written"
  local got
  got=$(cat "$1"; printf x)
  got=${got%x}
  [ "$got" = "$2" ] || e2e_fail "$1 holds '$got', expected '$2'"
}

# e2e_past_welcome: a first start in an empty folder, from the welcome screen past
# the message of the missing data file to the main menu.
e2e_past_welcome() {
  e2e_wait_for "Welcome to"
  e2e_keys Enter
  e2e_wait_for "Could not open requested file."
  e2e_keys Space
  e2e_wait_row 0 " Quit  Select   Edit   Radio Interface   System   Files   Setup"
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
  e2e_keys F3 Enter
  e2e_wait_for "Mode Selection"
  e2e_keys Down Down Down Enter
  e2e_wait_for "Edit Conventional System Worksheet"
  e2e_type YARD
  e2e_keys Right
  e2e_type 451
  e2e_keys C-j
  e2e_wait_for "1-Conventional       YARD"
  e2e_keys C-j
  e2e_wait_row 0 " Quit  Select   Edit   Radio Interface   System   Files   Setup"
  e2e_wait_for " 1- Conventional      YARD"
}

# e2e_stop: ends the session (and the program, if it still runs).
e2e_stop() { e2e_tmux kill-session -t "=$E2E_SESSION" >/dev/null 2>&1 || true; }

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
  e2e_tmux kill-server >/dev/null 2>&1
  if [ -n "$E2E_SIM_PID" ]; then
    kill "$E2E_SIM_PID" 2>/dev/null
    wait "$E2E_SIM_PID" 2>/dev/null
  fi
  [ -n "$E2E_ROOT" ] && [ -d "$E2E_ROOT" ] && rm -rf "$E2E_ROOT"
}
