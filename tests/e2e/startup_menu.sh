# The real program at 80 x 25 in a UTF-8 locale: welcome screen, the missing ctrlunit.dat message,
# the menu bar and its description line, Type P chosen with the Edit items it
# brings, then Quit with Y: chanwise.cfg, chanwise.dat and ctrlunit.dat written in
# the start directory and exit code 0.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

# In a UTF-8 locale the lines and blocks are drawn as their Unicode forms. (Without
# one they go through the terminal's line-drawing set: see terminal_types.sh.)
e2e_start
e2e_wait_for "Welcome to"
e2e_wait_row 23 "║                         Enter any key to continue...                         ║"
e2e_expect_screen "Corvane & KDX Systems Radio Programmer"
e2e_expect_screen "║                  ▒▒▒▒▒▒    ▒▒▒▒▒   ▒▒▒▒▒▒   ▒▒▒▒   ▒▒▒▒▒▒"
e2e_keys Enter

# No ctrlunit.dat in a fresh directory: the message box says so.
e2e_wait_for "Could not open requested file."
e2e_expect_screen "Press any key to continue:"
e2e_keys Space

e2e_wait_row 0 " Quit  Select   Edit   Radio Interface   System   Files   Setup"
e2e_wait_row 24 "Quit and Exit to DOS                                               chanwise.dat"

# Select, then Type P by its hot letter.
e2e_keys M-l
e2e_wait_for "Portable - Type P"
e2e_expect_screen "Corvane Control Unit"
e2e_keys P
e2e_wait_gone "Corvane Control Unit"

# Type P's Edit pull-down; choosing Type P once more adds nothing twice.
e2e_keys M-l
e2e_wait_for "Portable - Type P"
e2e_keys p
e2e_wait_gone "Corvane Control Unit"
e2e_keys M-e
e2e_wait_for "Clear Phone Numbers"
e2e_expect_screen "Edit Corvane UID"
e2e_expect_screen "Edit Phone Numbers"
[ "$(e2e_screen | grep -c 'Clear Phone Numbers')" = 1 ] || e2e_fail "Clear Phone Numbers shown twice"
e2e_wait_row 24 "Edit radio options and systems                                     chanwise.dat"
e2e_keys Escape
e2e_wait_gone "Clear Phone Numbers"

# Quit: N returns to the menu, Y ends the program.
e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_expect_screen "Press Y or N :"
e2e_keys n
e2e_wait_gone "Exit Program and return to DOS."
[ -e "$E2E_DIR/chanwise.dat" ] && e2e_fail "chanwise.dat written before Quit"
e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_keys y
e2e_wait_exit

# Neither /dev path exists here, so the fallback left COM2 selected; prompts on,
# colour, Type P, no data directory (there was no settings file).
e2e_expect_file "$E2E_DIR/chanwise.cfg" "1100"
[ "$(stat -c %s "$E2E_DIR/chanwise.dat")" = 478 ] || e2e_fail "chanwise.dat is not a 478-byte empty configuration"
[ "$(stat -c %s "$E2E_DIR/ctrlunit.dat")" = 2273 ] || e2e_fail "ctrlunit.dat is not 2273 bytes"
e2e_pass
