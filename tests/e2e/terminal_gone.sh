# A terminal that goes away without sending the hangup signal (the program runs
# in a session of its own, so the closed pane only shows as the end of its
# input) ends the program as SIGHUP does: the settings written, the lock let go,
# the exit status 129, and no loop asking the dead terminal for keys.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

E2E_SETSID=1 e2e_start
e2e_past_welcome
[ -s "$E2E_DIR/chanwise.lck" ] || e2e_fail "no lock file while the program runs"

e2e_tmux kill-server
e2e_wait_status 129
e2e_expect_file "$E2E_DIR/chanwise.cfg" "1101"  # COM2 (neither port opens here), Type A
[ ! -e "$E2E_DIR/chanwise.lck" ] || e2e_fail "the lock file was left behind"
e2e_pass
