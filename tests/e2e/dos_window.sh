# Files / Temporary Entry to DOS: the program leaves the full screen, runs $SHELL
# under the header line, and comes back to the menu when the shell exits.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

export SHELL=/bin/sh
e2e_start /n
e2e_wait_for "Welcome to"
e2e_keys Enter
e2e_wait_for "Could not open requested file."
e2e_keys Enter
e2e_wait_for "Quit and Exit to DOS"

e2e_keys M-f
e2e_wait_for "Temporary Entry to DOS"
e2e_keys T
e2e_wait_for "< DOS Window - Type EXIT to quit >"
e2e_type 'echo "in the shell: $((6 * 7))"'
e2e_keys Enter
e2e_wait_for "in the shell: 42"
e2e_type 'exit'
e2e_keys Enter
e2e_wait_row 0 " Quit  Select   Edit   Radio Interface   System   Files   Setup"
e2e_wait_gone "in the shell: 42"

e2e_keys M-q          # /n: no question
e2e_wait_exit
e2e_pass
