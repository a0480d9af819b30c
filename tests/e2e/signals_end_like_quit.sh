# SIGTERM and SIGHUP end the program as a confirmed Quit does: the worksheet
# accepted so far is saved (the old chanwise.dat kept as chanwise.dat.bak), the
# settings and control unit files written, the lock let go, and the exit status is
# 128 + the signal. The program's process id is the one its lock file names.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_start
e2e_past_welcome
[ -s "$E2E_DIR/chanwise.lck" ] || e2e_fail "no lock file while the program runs"
pid=$(cat "$E2E_DIR/chanwise.lck")

# Type B, and system 1 made conventional ("YARD") and accepted.
e2e_type_b_with_yard

# The terminal goes away (SIGTERM while the menu waits for a key).
kill -TERM "$pid"
e2e_wait_status 143
[ "$(stat -c %s "$E2E_DIR/chanwise.dat")" = 770 ] || e2e_fail "chanwise.dat does not hold the conventional system"
grep -q YARD "$E2E_DIR/chanwise.dat" || e2e_fail "chanwise.dat lacks the label YARD"
e2e_expect_file "$E2E_DIR/chanwise.cfg" "1102"  # COM2: neither port opens here
[ "$(stat -c %s "$E2E_DIR/ctrlunit.dat")" = 2273 ] || e2e_fail "ctrlunit.dat was not written"
[ ! -e "$E2E_DIR/chanwise.lck" ] || e2e_fail "the lock file was left behind"
cp "$E2E_DIR/chanwise.dat" "$E2E_ROOT/first.dat"

# Again, ended by SIGHUP inside a worksheet: what was accepted before is saved,
# and the file it replaces is kept as chanwise.dat.bak.
e2e_stop
e2e_start
e2e_wait_for "Welcome to"
e2e_keys Enter
e2e_wait_row 0 " Quit  Select   Edit   Radio Interface   System   Files   Setup"
e2e_expect_screen " 1- Conventional      YARD"
pid=$(cat "$E2E_DIR/chanwise.lck")
e2e_keys M-e
e2e_wait_for "Edit Current Worksheet"
e2e_keys Enter
e2e_wait_row 13 "  Arrow Keys to move and Enter to Edit system,  F2 to change the mode."
kill -HUP "$pid"
e2e_wait_status 129
cmp -s "$E2E_DIR/chanwise.dat.bak" "$E2E_ROOT/first.dat" || e2e_fail "chanwise.dat.bak is not the file replaced"
cmp -s "$E2E_DIR/chanwise.dat" "$E2E_ROOT/first.dat" || e2e_fail "chanwise.dat does not hold the worksheet"
e2e_pass
