# Keys as terminals and links deliver them: Ctrl+Enter through tmux with
# extended-keys on (the program asks for modified-key reporting, so it arrives as
# itself and accepts the form, where a plain Enter would only move on), and an
# arrow key whose two halves arrive 60 ms apart, which is still an arrow key and
# not Escape (the lone-Escape delay is 150 ms unless ESCDELAY says otherwise).
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_tmux start-server \; set -s extended-keys on
E2E_ENV="TERM=xterm-256color" e2e_start
e2e_wait_for "Welcome to"
e2e_keys Enter
e2e_wait_for "Could not open requested file."
e2e_keys Space
e2e_wait_for "Quit and Exit to DOS"

# Ctrl+Enter in the write dialog writes the file.
e2e_keys M-f
e2e_wait_for "Write Configuration to File"
e2e_keys w
e2e_wait_for "< Write Radio Configuration >"
e2e_type CTRLENT.DAT
e2e_keys C-Enter
e2e_wait_gone "< Write Radio Configuration >"
[ -e "$E2E_DIR/CTRLENT.DAT" ] || e2e_fail "Ctrl+Enter did not accept the write dialog"

# A Down arrow split by a slow link: ESC, then 60 ms later "[B". The Files
# pull-down's highlight moves from its first item to its second; Escape would
# have closed the pull-down.
e2e_keys M-f
e2e_wait_for "Read in a stored data file"
e2e_tmux send-keys -t "$E2E_SESSION" -H 1b
sleep 0.06
e2e_type "[B"
e2e_wait_for "Save the current buffer to a data file"
e2e_expect_screen "Print Current Configuration"

# With ESCDELAY=20 the same split is Escape (the pull-down closes) and then the
# characters typed: the convention is the user's to choose.
e2e_keys Escape M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_keys y
e2e_wait_exit
rm -f "$E2E_DIR"/*
E2E_ENV="TERM=xterm-256color ESCDELAY=20" e2e_start
e2e_wait_for "Welcome to"
e2e_keys Enter
e2e_wait_for "Could not open requested file."
e2e_keys Space
e2e_wait_for "Quit and Exit to DOS"
e2e_keys M-f
e2e_wait_for "Read in a stored data file"
e2e_tmux send-keys -t "$E2E_SESSION" -H 1b
sleep 0.06
e2e_type "[B"
e2e_wait_gone "Print Current Configuration"
e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_keys y
e2e_wait_exit
e2e_pass
