# `make run`'s launcher, tools/run-with-sim.sh: without CHANWISE_COM1 it starts the
# radio simulator on a pseudo-terminal, keeps its files in a folder of this
# checkout's own (starting from the one shared memory file of earlier releases),
# and attaches it as COM1; when the simulator cannot start, its own
# error is shown and chanwise is not started at all.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

script_dir=$(cd "$(dirname "$0")/../.." && pwd -P)
launcher="$script_dir/tools/run-with-sim.sh"
[ -x "$launcher" ] || e2e_fail "$launcher is missing"
export XDG_STATE_HOME="$E2E_ROOT/state"

# A simulator that refuses its options: its message, status 1, no chanwise.
out=$(cd "$E2E_DIR" && env -u CHANWISE_COM1 RADIOSIM_ARGS=--no-such-option timeout 20 "$launcher" "$CW_BUILD" </dev/null 2>&1)
rc=$?
[ "$rc" = 1 ] || e2e_fail "a failed simulator: status $rc, output '$out'"
case "$out" in *"radiosim: unknown option --no-such-option"*) ;; *) e2e_fail "the simulator's error not shown: '$out'" ;; esac
case "$out" in *"chanwise: "*) e2e_fail "chanwise was started: '$out'" ;; esac

# A simulator that starts: chanwise runs with it as COM1 (the COM1 setup succeeds
# and chanwise.cfg records COM1), its state in this checkout's folder.
cat >"$E2E_ROOT/make-run.sh" <<EOS
unset CHANWISE_COM1
exec $(printf '%q' "$launcher") $(printf '%q' "$CW_BUILD") "\$@"
EOS
chmod +x "$E2E_ROOT/make-run.sh"
CW_BIN="$E2E_ROOT/make-run.sh"
# A memory file of an earlier release, shared by every checkout: this checkout's
# own folder starts from a copy of it.
mkdir -p "$XDG_STATE_HOME/chanwise"
head -c 2048 /dev/zero | tr '\0' 'Z' >"$XDG_STATE_HOME/chanwise/radiosim-A.img"
e2e_start
e2e_wait_for "Welcome to"
key="$(basename "$script_dir")-$(printf '%s' "$script_dir" | cksum | cut -d' ' -f1)"
[ -L "$XDG_STATE_HOME/chanwise/$key/radiosim.pty" ] || e2e_fail "no simulator link in $XDG_STATE_HOME/chanwise/$key"
e2e_keys Enter
e2e_wait_for "Could not open requested file."
e2e_keys Space
e2e_wait_for "Quit and Exit to DOS"
e2e_keys M-q
e2e_wait_for "Exit Program and return to DOS."
e2e_keys y
e2e_wait_exit
e2e_expect_file "$E2E_DIR/chanwise.cfg" "0101"
cmp -s "$XDG_STATE_HOME/chanwise/radiosim-A.img" "$XDG_STATE_HOME/chanwise/$key/radiosim-A.img" ||
  e2e_fail "the simulated radio's memory was not taken over into the checkout's folder"
e2e_pass
