# Files / Export Configuration as Text and Import Configuration from Text: a Type B
# worksheet with system 1 conventional ("YARD", channel 451) is exported as
# YARD.YAML; a copy edited to hold a channel out of the band is refused with its
# problem listed and the worksheet unchanged; a copy with the label "DEPOT" is
# imported and shown on the summary.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_start
e2e_past_welcome

e2e_type_b_with_yard

# Files, Import Configuration from Text, the overwrite question answered yes.
open_import() {
  e2e_keys M-f
  e2e_wait_for "Import Configuration from Text"
  e2e_keys i
  e2e_wait_for "Any Current Data will be overwritten."
  e2e_keys y
  e2e_wait_for "< Import Configuration from Text >"
}

# Export: the two new items close the Files pull-down.
e2e_keys M-f
e2e_wait_for "Import Configuration from Text"
e2e_expect_screen "Export Configuration as Text"
e2e_keys e
e2e_wait_for "< Export Configuration as Text >"
e2e_type YARD.YAML
e2e_keys C-j
e2e_wait_gone "< Export Configuration as Text >"
[ -e "$E2E_DIR/YARD.YAML" ] || e2e_fail "YARD.YAML was not written"
grep -q '^radio_type: Type B$' "$E2E_DIR/YARD.YAML" || e2e_fail "no radio_type line"
grep -q 'system_label: "YARD"' "$E2E_DIR/YARD.YAML" || e2e_fail "no label YARD"
grep -q '{channel: 451,' "$E2E_DIR/YARD.YAML" || e2e_fail "no channel 451"

# A channel out of the band: the problem is listed, nothing changes.
sed 's/{channel: 451,/{channel: 999,/' "$E2E_DIR/YARD.YAML" > "$E2E_DIR/BAD.YAML"
open_import
e2e_wait_for "Enter Filename :YARD.YAML"
e2e_keys C-y
e2e_type BAD.YAML
e2e_keys C-j
e2e_wait_for "Import Problems: nothing was changed"
e2e_expect_screen "systems[1].groups[1].channel: line"
e2e_expect_screen "must be 0 to 920"
e2e_keys Escape
e2e_wait_gone "Import Problems: nothing was changed"
e2e_wait_for " 1- Conventional      YARD"

# A new label: imported and on the summary.
sed 's/system_label: "YARD"/system_label: "DEPOT"/' "$E2E_DIR/YARD.YAML" > "$E2E_DIR/DEPOT.YAML"
open_import
e2e_keys C-y
e2e_type DEPOT.YAML
e2e_keys C-j
e2e_wait_gone "< Import Configuration from Text >"
e2e_wait_for " 1- Conventional      DEPOT"

e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_keys y
e2e_wait_exit
e2e_pass
