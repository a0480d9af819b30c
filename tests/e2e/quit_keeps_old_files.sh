# Quit never replaces a file silently. A chanwise.dat that could not be read at
# start-up, or that the program never read (a mistyped file name), is named in
# Quit's prompt with the .bak it is kept as; a Quit whose saves fail stays in the
# main menu, naming the file, so the work can be written elsewhere, and a second
# Quit offers to end without saving.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

# A saved configuration with system 1 conventional: 770 bytes.
printf '\026\000' >"$E2E_DIR/chanwise.dat"
head -c 476 /dev/zero >>"$E2E_DIR/chanwise.dat"
printf '\003\000' | dd of="$E2E_DIR/chanwise.dat" bs=1 seek=94 conv=notrunc status=none  # system 1 conventional
printf '\007\000' | dd of="$E2E_DIR/chanwise.dat" bs=1 seek=96 conv=notrunc status=none
for s in $(seq 3 16); do printf '\007\000' | dd of="$E2E_DIR/chanwise.dat" bs=1 seek=$((92 + 2 * s)) conv=notrunc status=none; done
head -c 292 /dev/zero >>"$E2E_DIR/chanwise.dat"
[ "$(stat -c %s "$E2E_DIR/chanwise.dat")" = 770 ] || e2e_fail "fixture is not 770 bytes"
cp "$E2E_DIR/chanwise.dat" "$E2E_ROOT/real.dat"

# 1. Damaged: the last 10 bytes missing.
head -c 760 "$E2E_ROOT/real.dat" >"$E2E_DIR/chanwise.dat"
cp "$E2E_DIR/chanwise.dat" "$E2E_ROOT/damaged.dat"
e2e_start
e2e_wait_for "Welcome to"
e2e_keys Enter
e2e_wait_for "Data file is incomplete; nothing was read."
e2e_expect_screen "chanwise.dat"
e2e_keys Space
e2e_wait_for "Could not open requested file."
e2e_keys Space
e2e_wait_row 0 " Quit  Select   Edit   Radio Interface   System   Files   Setup"
e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_expect_screen "chanwise.dat could not be read at start-up;"
e2e_expect_screen "the old file is kept as chanwise.dat.bak"
e2e_keys y
e2e_wait_exit
cmp -s "$E2E_DIR/chanwise.dat.bak" "$E2E_ROOT/damaged.dat" || e2e_fail "the damaged file was not kept"
[ "$(stat -c %s "$E2E_DIR/chanwise.dat")" = 478 ] || e2e_fail "chanwise.dat is not the saved worksheet"

# 2. A mistyped file name: said at start-up, and the real chanwise.dat is named at Quit.
cp "$E2E_ROOT/real.dat" "$E2E_DIR/chanwise.dat"
e2e_stop
e2e_start myradoi.dat /n
e2e_wait_for "Welcome to"
e2e_keys Enter
e2e_wait_for "Cannot open specified data file."
e2e_expect_screen "myradoi.dat"
e2e_keys Space
e2e_wait_row 0 " Quit  Select   Edit   Radio Interface   System   Files   Setup"
# Prompts are off, but this one is asked.
e2e_keys M-q
e2e_wait_for "chanwise.dat was not read by this program;"
e2e_expect_screen "the old file is kept as chanwise.dat.bak"
e2e_keys n
e2e_wait_gone "Exit Program and return to DOS."
e2e_keys M-q
e2e_wait_for "chanwise.dat was not read by this program;"
e2e_keys y
e2e_wait_exit
cmp -s "$E2E_DIR/chanwise.dat.bak" "$E2E_ROOT/real.dat" || e2e_fail "the real chanwise.dat was not kept"

# 3. The folder goes away under the program: Quit cannot save, says where, and
# stays; the worksheet is written elsewhere; the second Quit ends without saving.
e2e_stop
e2e_start /h  # prompts on again (the last run saved them off)
e2e_wait_for "Welcome to"
e2e_keys Enter
e2e_wait_row 0 " Quit  Select   Edit   Radio Interface   System   Files   Setup"
mv "$E2E_DIR" "$E2E_ROOT/moved"
e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_keys y
e2e_wait_for "Cannot open specified data file."
e2e_expect_screen "$(basename "$E2E_DIR")/chanwise.dat"
e2e_keys Space
# Then the control unit file and the settings, each named in its own message.
e2e_wait_for "$(basename "$E2E_DIR")/ctrlunit.dat"
e2e_expect_screen "Cannot open specified data file."
e2e_keys Space
e2e_wait_for "$(basename "$E2E_DIR")/chanwise.cfg"
e2e_expect_screen "Cannot open specified data file."
e2e_keys Space
e2e_wait_row 0 " Quit  Select   Edit   Radio Interface   System   Files   Setup"
e2e_keys M-f
e2e_wait_for "Write Configuration to File"
e2e_keys w
e2e_wait_for "< Write Radio Configuration >"
e2e_type "$E2E_ROOT/rescued.dat"
e2e_keys C-j
e2e_wait_gone "< Write Radio Configuration >"
cmp -s "$E2E_ROOT/rescued.dat" "$E2E_ROOT/moved/chanwise.dat" || e2e_fail "the worksheet was not written elsewhere"
e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_expect_screen "The last Quit could not save the files;"
e2e_keys y
e2e_wait_exit
mkdir -p "$E2E_DIR"  # for the harness's clean-up
e2e_pass
