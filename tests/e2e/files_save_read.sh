# Save under a new name, clear, read it back: a Type B worksheet with system 1
# conventional ("YARD") is written as SAVED.DAT through the write dialog, the
# worksheet is cleared, and the file is read again by picking it from the
# directory list (F2) of the read dialog. A second write to the same name asks
# before overwriting.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_start
e2e_past_welcome

# Type B; system 1 made conventional in the worksheet.
e2e_type_b_with_yard

# Files, Write Configuration to File: a new name, no question asked.
e2e_keys M-f
e2e_wait_for "Write Configuration to File"
e2e_keys w
e2e_wait_for "< Write Radio Configuration >"
e2e_wait_row 10 "    │ Ctrl+Enter = Accept, F2 = Directory List, ESC to Abort.              │"
e2e_type SAVED.DAT
e2e_keys C-j
e2e_wait_gone "< Write Radio Configuration >"
[ -e "$E2E_DIR/SAVED.DAT" ] || e2e_fail "SAVED.DAT was not written"
# Format 22: the 478-byte head and one 292-byte conventional record.
[ "$(stat -c %s "$E2E_DIR/SAVED.DAT")" = 770 ] || e2e_fail "SAVED.DAT is $(stat -c %s "$E2E_DIR/SAVED.DAT") bytes, not 770"
# The write changes no file name: row 24 still ends with chanwise.dat.
[[ "$(e2e_row 24 | sed 's/ *$//')" == *" chanwise.dat" ]] || e2e_fail "row 24 does not end with chanwise.dat"

# The same name again: the field keeps it, and the file's existence is asked about.
e2e_keys M-f
e2e_wait_for "Write Configuration to File"
e2e_keys w
e2e_wait_for "Enter Filename :SAVED.DAT"
e2e_keys C-j
e2e_wait_for "Data in file will be overwritten."
e2e_keys n
e2e_wait_gone "< Write Radio Configuration >"

# Edit, Clear Worksheet: system 1 is unused again.
e2e_keys M-e
e2e_wait_for "Clear Worksheet"
e2e_keys w
e2e_wait_for "All Data in Configuration will be lost."
e2e_keys y
e2e_wait_for " 1- Unused"
e2e_expect_no_screen "YARD"

# Files, Read Configuration From File; F2 lists the start directory, typed in.
e2e_keys M-f
e2e_wait_for "Read Configuration From File"
e2e_keys r
e2e_wait_for "Any Current Data will be overwritten."
e2e_keys y
e2e_wait_for "< Read Radio Configuration>"
# Without a settings file the data directory is empty: it names no directory.
e2e_keys F2
e2e_wait_for "Hit Enter to list file names."
e2e_keys Enter
e2e_wait_for "Specified disk drive could not be found."
e2e_keys Space
e2e_wait_gone "Specified disk drive could not be found."
e2e_keys F2
e2e_wait_for "Hit Enter to list file names."
e2e_type "$E2E_DIR"
e2e_keys Enter
e2e_wait_for "< Directory >"
e2e_expect_screen "Enter to select a file, ESC to Exit,"
e2e_expect_screen "Arrow key, Home, End, PgUp & PgDn to move."
e2e_expect_screen "SAVED.DAT"
e2e_keys Enter
e2e_wait_gone "< Directory >"
e2e_wait_for "Enter Filename :SAVED.DAT"
e2e_keys C-j
e2e_wait_gone "< Read Radio Configuration>"
e2e_wait_for " 1- Conventional      YARD"
# The file read is the current file name now.
[[ "$(e2e_row 24 | sed 's/ *$//')" == *" SAVED.DAT" ]] || e2e_fail "row 24 does not end with SAVED.DAT"

e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_keys y
e2e_wait_exit
e2e_pass
