# The system worksheets of a Type B radio as a technician meets them: system 1
# made a KDX system whose worksheet refuses to be accepted until group one and
# the home repeater's channel are programmed, system 2 a conventional system whose
# receive call guard is chosen from the list that opens by itself; then the
# configuration worksheet is accepted and the summary shows both systems. From
# the Edit pull-down: the test channel setup (a refused channel, then Esc keeps
# what was left) and the Corvane UID item without a Corvane system.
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

# Edit, Edit Current Worksheet; system 1 becomes KDX - Standard.
e2e_keys M-e
e2e_wait_for "Edit Current Worksheet"
e2e_keys Enter
e2e_wait_for "Edit mobile Radio Configuration Worksheet."
e2e_keys F3 Enter
e2e_wait_for "Mode Selection"
e2e_keys Enter
e2e_wait_row 24 "Edit KDX System Worksheet - Press F1 for Information-         Arrow Keys to Move"
e2e_wait_row 0 "F1=Help, F3=Go to CHN, F4=Clear, F5=Top, F6=Bottom, Ctrl+Enter=Accept, ESC=Abort"
e2e_wait_for "System:  1          Mode: KDX"
e2e_wait_row 11 " No. CHN Ofst RIC    No. CHN Ofst RIC    No. CHN Ofst RIC    No. CHN Ofst RIC"

# The label, then Ctrl+Enter on an empty system: group one first.
e2e_type base
e2e_keys C-j
e2e_wait_for "Group one must always be programmed."
e2e_keys Space
e2e_wait_gone "Group one must always be programmed."
# The cursor went to group 1's Encode field: encode 5, decode 6.
e2e_type 5
e2e_keys Right
e2e_type 6
e2e_keys Right C-j
# Home repeater 0 names no channel slot.
e2e_wait_for "Home repeater channel must be programmed"
e2e_keys Space
e2e_wait_gone "Home repeater channel must be programmed"
e2e_type 2
e2e_keys C-j
e2e_wait_for "Home repeater channel must be programmed"
e2e_keys Space
e2e_wait_gone "Home repeater channel must be programmed"
# Now on slot 2's CHN: 921 is beyond the band, beeps and is put back; 460 is taken.
e2e_type 921
e2e_wait_for "  2 921   N   N       3"
e2e_keys Right
e2e_wait_for "  2 0     N   N       3"
e2e_type 460
e2e_keys Right C-j
e2e_wait_row 14 "  1-KDX                BASE               9-Unused"

# System 2 becomes conventional; its RX call guard from the list.
e2e_keys Down Enter
e2e_wait_for "Mode Selection"
e2e_keys Down Down Down Enter
e2e_wait_for "Edit Conventional System Worksheet"
e2e_wait_for "System:  2          Mode: Conventional"
e2e_keys Right
e2e_type 451
e2e_keys Right Right
e2e_wait_for "< Call Guard Types >"
e2e_expect_screen "Use PGUP and PGDN for Up and Down arrows to move"
e2e_expect_screen "IDCG - Inverted Digital Callguard"
e2e_expect_no_screen "EXT+"
e2e_keys Down Enter
e2e_wait_gone "< Call Guard Types >"
# 40 is no call guard value: put back to 0, and the list stays shut.
e2e_type 40
e2e_wait_for "   1 451   N      TCG  40    NONE"
e2e_keys Right
e2e_wait_for "   1 451   N      TCG  0     NONE"
e2e_expect_no_screen "< Call Guard Types >"
e2e_keys C-y
e2e_type 12
e2e_keys Right
e2e_wait_for "< Call Guard Types >"
e2e_keys Escape
e2e_wait_gone "< Call Guard Types >"
e2e_wait_row 9 "   1 451   N      TCG   12   NONE  0         N       Y      N      N     N"
e2e_keys C-j
e2e_wait_row 15 "  2-Conventional                         10-Unused"

# Accept the configuration worksheet; the summary shows both systems.
e2e_keys C-j
e2e_wait_row 0 " Quit  Select   Edit   Radio Interface   System   Files   Setup"
e2e_wait_row 14 "  1- KDX               BASE               9- Unused"
e2e_wait_row 15 "  2- Conventional                        10- Unused"

# Edit Test Channels: 921 is refused, 920 is taken; Esc keeps it.
e2e_keys M-e
e2e_wait_for "Edit Test Channels"
e2e_keys t
e2e_wait_for "< Test Channel Setup >"
e2e_expect_screen "800 MHz Radio"
e2e_expect_screen "Channel     Offset"
e2e_type 921
e2e_keys Right C-y
e2e_type 920
e2e_keys Right Escape
e2e_wait_for "Confirm Abort from this Task (Y/N):"
e2e_keys y
e2e_wait_gone "< Test Channel Setup >"
e2e_keys M-e
e2e_wait_for "Edit Test Channels"
e2e_keys t
e2e_wait_for "< Test Channel Setup >"
e2e_keys Down
e2e_wait_for "   1    920         N"
e2e_keys C-j
e2e_wait_gone "< Test Channel Setup >"

# Edit Corvane UID without a Corvane system.
e2e_keys M-e
e2e_wait_for "Edit Corvane UID"
e2e_keys u
e2e_wait_for "No Corvane system defined"
e2e_keys Space
e2e_wait_gone "No Corvane system defined"

e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_keys y
e2e_wait_exit
e2e_pass
