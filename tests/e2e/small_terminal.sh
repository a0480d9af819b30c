# A terminal smaller than 80 x 25 gets a message to enlarge it, and the program
# carries on once it is large enough. Without a terminal on standard input, or on
# a terminal type it cannot use, the program says so and ends at once with 2.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

# No terminal: a message on standard error, no hang, no files.
out=$(cd "$E2E_DIR" && timeout 10 "$CW_BIN" </dev/null 2>&1 >/dev/null)
rc=$?
[ "$rc" = 124 ] && e2e_fail "the program waited with no terminal"
[ "$rc" = 2 ] || e2e_fail "the program ended with code $rc; a refusal to start ends with 2"
case "$out" in *"run it in a terminal of at least 80 x 25"*) ;; *) e2e_fail "no-terminal message missing: '$out'" ;; esac
[ -e "$E2E_DIR/chanwise.cfg" ] && e2e_fail "chanwise.cfg written without a run"

# Refusals on a terminal of its own (script gives it one and returns its status):
# standard output redirected, a terminal type terminfo does not know, no TERM at
# all. Each: a message (naming TERM where TERM is the cause), exit code 2, no files.
if command -v script >/dev/null; then
  bin=$(printf '%q' "$CW_BIN")
  refused() {  # <what> <shell command> <message part>
    local out rc
    out=$(cd "$E2E_DIR" && timeout 10 script -qec "$2" /dev/null 2>&1)
    rc=$?
    [ "$rc" = 2 ] || e2e_fail "$1: exit code $rc, output '$out'"
    case "$out" in *"$3"*) ;; *) e2e_fail "$1: message missing: '$out'" ;; esac
    [ -e "$E2E_DIR/chanwise.cfg" ] && e2e_fail "$1: chanwise.cfg written without a run"
    return 0
  }
  refused "output redirected" "$bin >$(printf '%q' "$E2E_ROOT/screen.out")" "run it in a terminal of at least 80 x 25"
  [ -s "$E2E_ROOT/screen.out" ] && e2e_fail "the screen went into the file"
  refused "unknown TERM" "TERM=no-such-terminal $bin" "TERM=no-such-terminal is not known to terminfo"
  refused "no TERM" "unset TERM; $bin" "TERM is not set"
fi

# --version and --help print and end with 0, with or without a terminal.
v=$(timeout 10 "$CW_BIN" --version </dev/null) || e2e_fail "--version failed"
case "$v" in "chanwise "[0-9]*) ;; *) e2e_fail "--version printed '$v'" ;; esac
timeout 10 "$CW_BIN" --help </dev/null | grep -q "/c1, /c2" || e2e_fail "--help lacks the switches"
timeout 10 "$CW_BIN" -h </dev/null | grep -q "Exit status:" || e2e_fail "-h lacks the exit statuses"
# A misspelt option: a usage error, never the full screen.
out=$(cd "$E2E_DIR" && timeout 10 "$CW_BIN" --verison </dev/null 2>&1)
rc=$?
[ "$rc" = 2 ] || e2e_fail "--verison: exit code $rc"
case "$out" in *"unknown option '--verison'"*) ;; *) e2e_fail "--verison: '$out'" ;; esac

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
