#!/usr/bin/env bash
# The Corvane control unit's texts edited as a technician does: group 1 of system 1
# and status text 2 typed (in lower case; the fields take upper case), the editor
# accepted with Ctrl+Enter, the summary checked, and the data written into the
# simulated unit with the fast write. The unit's memory then holds both texts in
# their 10-byte slots, padded with blanks, and the untouched slots as before.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_attach_sim --unit corvane --baud 115200  # paced: the progress stays on the screen (about 0.65 s) to be seen
printf '0104' >"$E2E_DIR/chanwise.cfg"     # COM1, prompts on, colour, Corvane control unit

IMG="$E2E_ROOT/radio.img"
# slot <offset> [count]: bytes of the unit's memory as text (10 by default).
slot() { dd if="$IMG" bs=1 skip="$1" count="${2:-10}" status=none 2>/dev/null; }
GROUP1_AT=34       # system 1, group 1 (group 10 comes first in a system's 100 bytes)
GROUP2_AT=44
STATUS2_AT=1884    # status texts from 1864, 10 bytes each
STATUS3_AT=1894

e2e_start
e2e_wait_for "Welcome to"
e2e_keys Enter
# There is no control unit message file in the start directory.
e2e_wait_for "Could not open requested file."
e2e_keys Enter
e2e_wait_for "Status Messages"
e2e_wait_row 11 "$(printf '%-47s%s' '         Group  1:' 'Status  0:   NO STATUS')"

e2e_keys M-e
e2e_wait_for "Edit Current Worksheet"
e2e_keys e
e2e_wait_for " Ctrl-Enter = Accept,  Esc = Abort"
# Down through the settings (note, delay, horn, emergency, status key) to the groups.
e2e_keys Down Down Down Down Down
e2e_wait_for "Press PgUp for Last, PgDn for Next"
e2e_type "dispatch"
e2e_wait_for "Group  1: DISPATCH"
# Right arrow to the status texts; Down twice to status 2, cleared and typed.
e2e_keys Right
e2e_wait_for "Left Arrow for System Messages"
e2e_keys Down Down C-y
e2e_type "en route"
e2e_wait_for "Status  2: EN ROUTE"
e2e_keys C-j
e2e_wait_gone " Ctrl-Enter = Accept,  Esc = Abort"

# The main screen's summary shows the stored texts.
e2e_wait_row 9 "$(printf '%-50s%s' '            System  1 Messages' 'Status Messages')"
e2e_wait_row 11 "$(printf '%-47s%s' '         Group  1:  DISPATCH' 'Status  0:   NO STATUS')"
e2e_wait_row 13 "$(printf '%-47s%s' '         Group  3:' 'Status  2:  EN ROUTE')"
e2e_wait_row 14 "$(printf '%-47s%s' '         Group  4:' 'Status  3:   STATUS 3')"

# Nothing of it is in the unit yet.
[ "$(slot $GROUP1_AT)" != "DISPATCH  " ] || e2e_fail "the unit holds the group text before the write"
[ "$(slot $STATUS2_AT)" != "EN ROUTE  " ] || e2e_fail "the unit holds the status text before the write"

e2e_keys M-r
e2e_wait_for "Fast - Write Configuration to Radio/Unit"
e2e_keys f
e2e_wait_for " Transfer Configuration to Control Unit "
e2e_expect_screen "Ensure Control Unit Link is set up."
e2e_expect_screen "Set Red Button on Junction box to extended position."
e2e_expect_screen "Cycle Power on Control Unit."
e2e_wait_for "Press any key to begin transfer or ESC to abort."
e2e_keys Enter
e2e_wait_for "Writing: " 20
# A control unit write ends by closing its window, without a message.
e2e_wait_gone " Transfer Configuration to Control Unit " 40
e2e_expect_no_screen "No Response from Control Unit."
e2e_expect_no_screen "Error in programming.  Try again."
e2e_wait_row 11 "$(printf '%-47s%s' '         Group  1:  DISPATCH' 'Status  0:   NO STATUS')"

# The unit's memory: 2048 bytes, the Corvane letter, the new texts in their slots.
[ "$(stat -c %s "$IMG")" = 2048 ] || e2e_fail "the unit's memory file is $(stat -c %s "$IMG") bytes"
[ "$(slot 0 1)" = "C" ] || e2e_fail "type letter in the unit is '$(slot 0 1)'"
[ "$(slot $GROUP1_AT)" = "DISPATCH  " ] || e2e_fail "group 1 of system 1 in the unit is '$(slot $GROUP1_AT)'"
[ "$(slot $GROUP2_AT)" = ".........." ] || e2e_fail "group 2 of system 1 in the unit is '$(slot $GROUP2_AT)'"
[ "$(slot $STATUS2_AT)" = "EN ROUTE  " ] || e2e_fail "status 2 in the unit is '$(slot $STATUS2_AT)'"
[ "$(slot $STATUS3_AT)" = " STATUS 3 " ] || e2e_fail "status 3 in the unit is '$(slot $STATUS3_AT)'"

e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_keys y
e2e_wait_exit
e2e_pass
