#!/usr/bin/env bash
# A Type B worksheet written into the simulated radio with the fast write, the
# worksheet cleared, and the radio read back into it: the main screen shows the
# systems again, the radio's memory holds the encoded bytes, and EE2.dat lists
# the image of both transfers (the program runs with /p).
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_attach_sim --radio B

# put <file> <offset> <byte>...: bytes (decimal) into the file at an offset.
put() {
  local file=$1 at=$2 b
  shift 2
  for b in "$@"; do
    printf "\\$(printf '%03o' "$b")" | dd of="$file" bs=1 seek="$at" conv=notrunc status=none
    at=$((at + 1))
  done
}

# The data file, format 22: the format word, test channels (40 bytes), radio
# options (292), phone numbers (144), then system 1 as a KDX record (262) and
# system 2 as a conventional record (292); systems 3 to 16 unused.
DAT="$E2E_DIR/chanwise.dat"
head -c $((2 + 40 + 292 + 144 + 262 + 292)) /dev/zero >"$DAT"
put "$DAT" 0 22 0
O=42                                       # radio options
put "$DAT" $((O + 0)) 32 3                 # band 800
put "$DAT" $((O + 2)) 83                   # auxiliary switch S
put "$DAT" $((O + 4)) 15                   # kill setting
put "$DAT" $((O + 20)) 83                  # Corvane scan mode S
put "$DAT" $((O + 22)) 3 0 3 0 3 0         # hang time, scan delays
put "$DAT" $((O + 28)) 70 0 72             # scan mode F, RTN option H
put "$DAT" $((O + 36)) 89 0 89 0 78 0 89   # save settings, conv tx disable, reserved, talk tone
put "$DAT" $((O + 44)) 0 0 0 0 0 0 4 64    # transmit timeout 2.5 min (IEEE double)
put "$DAT" $((O + 52)) 0 0 3 0             # system 1 KDX, system 2 conventional
for n in $(seq 2 15); do put "$DAT" $((O + 52 + 2 * n)) 7 0; done
K=478                                      # system 1, KDX
put "$DAT" $((K + 24)) 3 0 1 0             # home repeater 3, scan weighting 1
put "$DAT" $((K + 30)) 45 1                # channel slot 1: 301
put "$DAT" $((K + 150)) 10 0 20 0          # group 1: decode 10, encode 20
C=$((K + 262))                             # system 2, conventional
put "$DAT" $((C + 6)) 100 2                # group 1: channel 612
put "$DAT" $((C + 6 + 8)) 78 79 78 69 0 78 79 78 69  # call guard types NONE
put "$DAT" $((C + 6 + 26)) 1               # send turn-off
printf '0102' >"$E2E_DIR/chanwise.cfg"     # COM1, prompts on, colour, Type B

# byte <offset>: one byte of the radio's memory, in decimal.
byte() { od -An -tu1 -j "$1" -N 1 "$E2E_ROOT/radio.img" | tr -d ' '; }

e2e_start /p
e2e_wait_for "Welcome to"
e2e_keys Enter
# There is no control unit message file in the start directory.
e2e_wait_for "Could not open requested file."
e2e_keys Enter
e2e_wait_for " 1- KDX"
e2e_wait_for " 2- Conventional"
e2e_expect_screen "Transmit Timeout (0.5 - 5.0) : 2.5 Min"

# Fast write: no confirmation, no set-up screen.
e2e_keys M-r
e2e_wait_for "Fast - Write Configuration to Radio/Unit"
e2e_keys f
e2e_wait_for "Data was Transferred, Hit any key!" 40
e2e_expect_no_screen "Ensure Radio Link is set up."
e2e_keys Enter
e2e_wait_gone "Data was Transferred, Hit any key!"

# In the radio: system 1 KDX (mode 0, 2 systems in use, time-out 5 half
# minutes, channel 301 as Q 13 R 41, group 1's IDs), system 2 conventional.
[ "$(byte 0)" = 0 ] || e2e_fail "system 1 mode in the radio is $(byte 0)"
[ "$(byte 1)" = 2 ] || e2e_fail "system count in the radio is $(byte 1)"
[ "$(byte 2)" = 5 ] || e2e_fail "time-out in the radio is $(byte 2)"
[ "$(byte 11) $(byte 12)" = "13 41" ] || e2e_fail "channel code in the radio is $(byte 11) $(byte 12)"
[ "$(byte 59) $(byte 69)" = "10 20" ] || e2e_fail "group IDs in the radio are $(byte 59) $(byte 69)"
[ "$(byte 128)" = 3 ] || e2e_fail "system 2 mode in the radio is $(byte 128)"
grep -q "Radio EEPROM map" "$E2E_DIR/EE2.dat" || e2e_fail "EE2.dat was not written by the write"
grep -qE "System number = +1.?$" "$E2E_DIR/EE2.dat" || e2e_fail "EE2.dat does not list system 1"
rm -f "$E2E_DIR/EE2.dat"

# Clear the worksheet.
e2e_keys M-e
e2e_wait_for "Clear Worksheet"
e2e_keys w
e2e_wait_for "All Data in Configuration will be lost."
e2e_keys y
e2e_wait_for " 1- Unused"
e2e_wait_for " 2- Unused"
e2e_expect_screen "Transmit Timeout (0.5 - 5.0) : 3.0 Min"

# Read it back: the set-up screen, then the end line.
e2e_keys M-r
e2e_wait_for "Read Configuration from Radio/Unit"
e2e_keys r
e2e_wait_for "Ensure Radio Link is set up."
e2e_expect_screen "Press any key to begin transfer or ESC to abort."
e2e_keys Enter
e2e_wait_for "Data was Received, Hit any key!" 40
e2e_keys Enter
e2e_wait_gone "Data was Received, Hit any key!"
e2e_wait_for " 1- KDX"
e2e_wait_for " 2- Conventional"
e2e_expect_screen " 3- Unused"
e2e_expect_screen "Transmit Timeout (0.5 - 5.0) : 2.5 Min"
grep -q "Radio EEPROM map" "$E2E_DIR/EE2.dat" || e2e_fail "EE2.dat was not written by the read"

e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_keys y
e2e_wait_exit
e2e_pass
