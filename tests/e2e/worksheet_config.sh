# The configuration worksheet of a Type B radio, edited as a technician would:
# a new band (the band information window), a refused band, help on a field,
# system 1 made conventional through the mode list and its group one programmed
# in the conventional worksheet, then Ctrl+Enter with the Frequency Change Notice.
# A second visit changes the band back and leaves with Esc: nothing changes.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_start
e2e_wait_for "Welcome to"
e2e_keys Enter
e2e_wait_for "Press any key to continue:"
e2e_keys Space
e2e_wait_row 0 " Quit  Select   Edit   Radio Interface   System   Files   Setup"

# Select, Type B.
e2e_keys M-l
e2e_wait_for "Mobile   - Type B"
e2e_keys o
e2e_wait_for "Frequency Band of Radio 800/900 MHz: 800 MHz"
e2e_wait_for "Radio Kill Setting : Kill Disallowed"

# Edit, Edit Current Worksheet.
e2e_keys M-e
e2e_wait_for "Edit Current Worksheet"
e2e_keys Enter
e2e_wait_row 24 "Edit mobile Radio Configuration Worksheet.                         chanwise.dat"
e2e_wait_row 0 " F1=Help, F3=Go to System Num, F5=Top, F6=Bottom, Ctrl+Enter=Accept, ESC=Abort"
e2e_wait_row 13 "  Arrow Keys to move and Enter to Edit system,  F2 to change the mode."

# Help on the band field, from the shipped HELP.TXT.
e2e_keys F1
e2e_wait_for "Frequency band of the radio: 800 or 900 MHz."
e2e_expect_screen "Press Any Key..."
e2e_keys Space
e2e_wait_gone "Press Any Key..."

# 850 is no band: the field keeps the cursor and is put back to 800. 900 is, and
# shows the band window.
e2e_type 850
e2e_wait_for "Frequency Band of Radio 800/900 MHz: 850 MHz"
e2e_keys Right
e2e_wait_for "Frequency Band of Radio 800/900 MHz: 800 MHz"
e2e_expect_no_screen "The frequency band of the radio has been changed."
e2e_keys C-y
e2e_type 900
e2e_keys Right
e2e_wait_for "The frequency band of the radio has been changed."
e2e_keys Space
e2e_wait_gone "The frequency band of the radio has been changed."

# System 1: Enter on an unused system opens the mode list; Conventional.
e2e_keys F3 Enter
e2e_wait_for "Mode Selection"
e2e_expect_screen "Corvane Console   Corvane as Select Call Console"
e2e_keys Down Down Down Enter
e2e_wait_for "Edit Conventional System Worksheet"
e2e_wait_for "System:  1          Mode: Conventional"
e2e_type YARD
e2e_keys Right
e2e_type 451
e2e_keys C-j
e2e_wait_row 14 "  1-Conventional       YARD               9-Unused"

# Help on the system list is the general topic, high on the screen.
e2e_keys F1
e2e_wait_for "Arrow keys move between the fields. On a system:"
e2e_keys Space
e2e_wait_gone "Arrow keys move between the fields."

# Accept: the band changed, so the notice with its 900 MHz lines.
e2e_keys C-j
e2e_wait_for " Frequency Change Notice "
e2e_expect_screen "The Test Channels have been reset."
e2e_expect_screen "assignments.  All 12.5 KHz channel"
e2e_expect_screen "offset requests are cleared."
e2e_keys Space
e2e_wait_row 0 " Quit  Select   Edit   Radio Interface   System   Files   Setup"
e2e_wait_for "Frequency Band of Radio 800/900 MHz: 900 MHz"
e2e_wait_row 14 "  1- Conventional      YARD               9- Unused"

# Second visit: back to 800, then Esc and Y. The band stays 900.
e2e_keys M-e
e2e_wait_for "Edit Current Worksheet"
e2e_keys Enter
e2e_wait_for "Edit mobile Radio Configuration Worksheet."
e2e_type 800
e2e_keys Right
e2e_wait_for "The frequency band of the radio has been changed."
e2e_keys Space
e2e_wait_gone "The frequency band of the radio has been changed."
e2e_keys Escape
e2e_wait_for "Confirm Abort from this Task (Y/N):"
e2e_keys y
e2e_wait_row 0 " Quit  Select   Edit   Radio Interface   System   Files   Setup"
e2e_wait_for "Frequency Band of Radio 800/900 MHz: 900 MHz"

e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_keys y
e2e_wait_exit
e2e_pass
