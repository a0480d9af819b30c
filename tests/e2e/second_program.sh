# Two programs in one folder: the second learns that the first runs (its process
# id) before the main menu, and goes on read-only or ends; read-only, its Quit
# writes none of the data files, so the first one's saved change stays. A lock left
# by a program that was killed is taken over without a word.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

# The second program runs in a session of its own; its exit code goes to
# $E2E_ROOT/exitcode2.
start_second() {
  sed -e "s|exitcode|exitcode2|g" "$E2E_ROOT/launch.sh" >"$E2E_ROOT/launch2.sh"
  rm -f "$E2E_ROOT/exitcode2"
  e2e_tmux new-session -d -s cw2 -x 80 -y 25 "bash $(printf '%q' "$E2E_ROOT/launch2.sh")" ||
    e2e_fail "tmux could not start the second session"
}
screen2() { e2e_tmux capture-pane -p -t cw2 2>/dev/null; }
shows2() {
  local s
  s=$(screen2)
  [[ $s == *"$1"* ]]
}
keys2() { e2e_tmux send-keys -t cw2 "$@"; }
wait2_for() {
  e2e_poll "$E2E_TIMEOUT" shows2 "$1" && return 0
  echo "---- second screen ----"; screen2
  e2e_fail "the second program never showed '$1'"
}
ended2() { [ -e "$E2E_ROOT/exitcode2" ]; }
wait2_exit() {
  E2E_NAP=0.002 e2e_poll "$E2E_TIMEOUT" ended2 || e2e_fail "the second program did not end"
  [ "$(cat "$E2E_ROOT/exitcode2")" = 0 ] || e2e_fail "second program: exit code $(cat "$E2E_ROOT/exitcode2")"
}

# The first program: Type B chosen, Quit saves.
e2e_start
e2e_past_welcome
first=$(cat "$E2E_DIR/chanwise.lck")

# The second one in the same folder: told, and it goes on read-only.
start_second
wait2_for "Welcome to"
keys2 Enter
wait2_for "Chanwise is already running here (process $first)."
screen2 | grep -qF "Press R to go on read-only, E to end:" || e2e_fail "no choice offered"
keys2 x
keys2 r
wait2_for "Could not open requested file."
keys2 Space
wait2_for " Quit  Select   Edit"
# It changes the radio type, then quits: told that nothing is written.
keys2 M-l
wait2_for "Corvane Control Unit"
keys2 N
wait2_for "Group 11:"
keys2 M-q
wait2_for "Exit Program and return to DOS."
screen2 | grep -qF "Read-only: no data file is written." || e2e_fail "the read-only Quit does not say so"
keys2 y
wait2_exit
[ ! -e "$E2E_DIR/chanwise.dat" ] && [ ! -e "$E2E_DIR/chanwise.cfg" ] || e2e_fail "the read-only program wrote a data file"
[ "$(cat "$E2E_DIR/chanwise.lck")" = "$first" ] || e2e_fail "the read-only program touched the lock"

# A third one that chooses to end: nothing written, exit 0.
start_second
wait2_for "Welcome to"
keys2 Enter
wait2_for "Chanwise is already running here (process $first)."
keys2 e
wait2_exit

# The first one's change is saved at its Quit, and nothing undoes it.
e2e_keys M-l
e2e_wait_for "Mobile   - Type B"
e2e_keys o
e2e_wait_for "Radio Kill Setting : Kill Disallowed"
e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_keys y
e2e_wait_exit
e2e_expect_file "$E2E_DIR/chanwise.cfg" "1102"  # COM2: neither port opens here
[ ! -e "$E2E_DIR/chanwise.lck" ] || e2e_fail "the lock was not let go"

# A lock left behind by a killed program (no such process): taken over.
printf '999999\n' >"$E2E_DIR/chanwise.lck"
e2e_stop
e2e_start
e2e_wait_for "Welcome to"
e2e_keys Enter
e2e_wait_row 0 " Quit  Select   Edit   Radio Interface   System   Files   Setup"
e2e_expect_no_screen "already running"
[ "$(cat "$E2E_DIR/chanwise.lck")" != 999999 ] || e2e_fail "the stale lock was not taken over"
e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_keys y
e2e_wait_exit
e2e_pass
