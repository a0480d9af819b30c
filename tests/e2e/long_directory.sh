# A data directory of 100 characters: typed in the directory list of the write
# dialog (the field scrolls to show its end), a file written there, the whole
# directory kept in chanwise.cfg at Quit, and at the next start offered again by
# the read dialog's directory list, from which the file is picked and read.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

long="$E2E_DIR/customers/acme-ambulance-service/"
long="$long$(printf '%*s' $((100 - ${#long})) '' | tr ' ' 'd')"
[ ${#long} = 100 ] || e2e_fail "the directory is ${#long} characters"
mkdir -p "$long"

to_menu() {
  e2e_wait_for "Welcome to"
  e2e_keys Enter
  e2e_wait_for "Could not open requested file."
  e2e_keys Space
  e2e_wait_for "Quit and Exit to DOS"
}

e2e_start
to_menu
e2e_keys M-f
e2e_wait_for "Write Configuration to File"
e2e_keys w
e2e_wait_for "< Write Radio Configuration >"
e2e_keys F2
e2e_wait_for "Enter Directory:"
e2e_keys C-y
e2e_type "$long"
# The field shows the directory's last 39 characters and the cursor after them.
e2e_wait_for "Enter Directory:${long: -39} "
e2e_keys Enter
# The directory has no files yet: it is the current one all the same.
e2e_wait_for "Specified directory could not be found."
e2e_keys Space
e2e_type FLEET.DAT
e2e_keys C-j
e2e_wait_gone "< Write Radio Configuration >"
[ -s "$long/FLEET.DAT" ] || e2e_fail "FLEET.DAT was not written into the long directory"
e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_keys y
e2e_wait_exit
e2e_expect_file "$E2E_DIR/chanwise.cfg" "1101$long"

# The next start: the read dialog's directory list starts from the kept directory.
rm -f "$E2E_DIR/ctrlunit.dat"
e2e_start
to_menu
e2e_keys M-f
e2e_wait_for "Read Configuration From File"
e2e_keys r
e2e_wait_for "Any Current Data will be overwritten."
e2e_keys y
e2e_wait_for "< Read Radio Configuration>"
e2e_keys F2
e2e_wait_for "Enter Directory:${long:0:40}"
e2e_keys Enter
e2e_wait_for "< Directory >"
e2e_expect_screen "FLEET.DAT"
e2e_keys Enter
e2e_wait_for "Enter Filename :FLEET.DAT"
e2e_keys C-j
e2e_wait_gone "< Read Radio Configuration>"
e2e_wait_for " FLEET.DAT"
e2e_expect_no_screen "Could not"
e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_keys y
e2e_wait_exit
e2e_pass
