# The serial port at start-up and the COM port toggle of the Setup pull-down, with
# the radio simulator as COM1 and no COM2: COM1 stays in use, the failed toggle to
# COM2 is reported and the item goes back to "COM1 Serial Port"; the settings file
# written at exit is "0101" (COM1, prompts on, colour, Type A).
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_attach_sim
export CHANWISE_COM2=/nonexistent/com2
e2e_start
e2e_wait_for "Welcome to"
e2e_keys Enter
e2e_wait_for "Could not open requested file."
e2e_keys Enter
e2e_wait_for "Quit and Exit to DOS"

e2e_keys M-t
e2e_wait_for "COM1 Serial Port"
e2e_expect_screen "Display Prompts"
e2e_expect_screen "Color display"
e2e_keys S
e2e_wait_for "Failed to setup COM2 serial port. COM1 is selected"
e2e_keys Enter
e2e_wait_gone "Failed to setup COM2"
e2e_keys M-t
e2e_wait_for "COM1 Serial Port"
e2e_expect_no_screen "COM2 Serial Port"
e2e_keys Escape

e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_keys y
e2e_wait_exit
e2e_expect_file "$E2E_DIR/chanwise.cfg" "0101"
e2e_pass
