# A terminal smaller than 80 x 25 gets a message to enlarge it, and the program
# carries on once it is large enough. Without a terminal on standard input the
# program says so and ends at once.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

# No terminal: a message on standard error, no hang, no files.
out=$(cd "$E2E_DIR" && timeout 10 "$CW_BIN" </dev/null 2>&1 >/dev/null)
rc=$?
[ "$rc" = 124 ] && e2e_fail "the program waited with no terminal"
[ "$rc" = 0 ] || e2e_fail "the program ended with code $rc; it ends with 0 in every case"
case "$out" in *"run it in a terminal of at least 80 x 25"*) ;; *) e2e_fail "no-terminal message missing: '$out'" ;; esac
[ -e "$E2E_DIR/chanwise.cfg" ] && e2e_fail "chanwise.cfg written without a run"

# A terminal type curses does not know: a message, exit code 0, no files. (script
# gives the program a terminal of its own.)
if command -v script >/dev/null; then
  out=$(cd "$E2E_DIR" && TERM=no-such-terminal timeout 10 script -qec "$(printf '%q' "$CW_BIN")" /dev/null 2>&1)
  rc=$?
  [ "$rc" = 0 ] || e2e_fail "unknown TERM: exit code $rc, output '$out'"
  case "$out" in *"the terminal cannot be opened"*) ;; *) e2e_fail "unknown TERM: message missing: '$out'" ;; esac
  [ -e "$E2E_DIR/chanwise.cfg" ] && e2e_fail "chanwise.cfg written without a run"
fi

# --version and --help print and end with 0, with or without a terminal.
v=$(timeout 10 "$CW_BIN" --version </dev/null) || e2e_fail "--version failed"
case "$v" in "chanwise "[0-9]*) ;; *) e2e_fail "--version printed '$v'" ;; esac
timeout 10 "$CW_BIN" --help </dev/null | grep -q "/c1, /c2" || e2e_fail "--help lacks the switches"

# Too small: the plain message, no crash.
e2e_start
e2e_tmux resize-window -t "$E2E_SESSION" -x 60 -y 20
e2e_wait_for "Please enlarge the terminal to at least 80 x 25"
e2e_keys Enter          # dropped while the screen cannot be seen
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_for "Welcome to"
e2e_keys Enter
e2e_wait_for "Could not open requested file."
e2e_keys Enter
e2e_wait_for "Quit and Exit to DOS"
# Shrinking while the menu runs, then growing back, keeps the menu.
e2e_tmux resize-window -t "$E2E_SESSION" -x 79 -y 25
e2e_wait_for "Please enlarge the terminal"
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_for "Quit and Exit to DOS"
e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_keys y
e2e_wait_exit
[ -e "$E2E_DIR/chanwise.cfg" ] || e2e_fail "chanwise.cfg not written"
e2e_pass
