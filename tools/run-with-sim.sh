#!/usr/bin/env bash
# Start chanwise from the build folder given. Unless CHANWISE_COM1 is set, a radio
# simulator is started on a pseudo-terminal first and attached as COM1, so the
# Radio Interface menu has a radio to talk to. The simulated radio is the type
# chanwise.cfg in the current directory selects (its fourth digit: a Type P, A, B
# or C radio, or a KDX or Corvane control unit), Type A when there is none;
# RADIOSIM_ARGS adds options (e.g. "--radio A8 --fault silent").
#
# The simulator's memory files and log are kept per checkout, in
# ${XDG_STATE_HOME:-~/.local/state}/chanwise/<checkout>-<number>, so two checkouts
# never share (or fight over) a simulated radio. When the simulator cannot be
# started, its own error is shown and chanwise is not started: a real serial port
# is never used in its place.
set -u
build=${1:-build}; shift || true
bin="$build/chanwise"
sim="$build/radiosim"
if [ -n "${CHANWISE_COM1:-}" ]; then
  exec "$bin" "$@"
fi

fail() { echo "run-with-sim: $*" >&2; exit 1; }
[ -x "$sim" ] || fail "the radio simulator $sim is not built, so there is no COM1 to attach; set CHANWISE_COM1 to use a real port"

checkout=$(cd "$(dirname "$0")/.." && pwd -P)
key="$(basename "$checkout")-$(printf '%s' "$checkout" | cksum | cut -d' ' -f1)"
state="${XDG_STATE_HOME:-$HOME/.local/state}/chanwise/$key"
mkdir -p "$state" || fail "cannot make the simulator's folder $state"
linkfile="$state/radiosim.pty"
log="$state/radiosim.log"
rm -f "$linkfile"
plays=(--radio A)
image=radiosim-A.img
if [ -r chanwise.cfg ]; then
  case "$(head -c 4 chanwise.cfg | tail -c 1)" in
    0) plays=(--radio P) image=radiosim-P.img ;;
    2) plays=(--radio B) image=radiosim-B.img ;;
    3) plays=(--unit kdx) image=radiosim-kdx.img ;;
    4) plays=(--unit corvane) image=radiosim-corvane.img ;;
    5) plays=(--radio C) image=radiosim-C.img ;;
  esac
fi
# Earlier releases kept one memory file per type for every checkout, directly in
# the chanwise folder: a checkout without its own starts from a copy of that one.
shared="${XDG_STATE_HOME:-$HOME/.local/state}/chanwise/$image"
if [ ! -e "$state/$image" ] && [ -f "$shared" ]; then cp -p "$shared" "$state/$image"; fi
# shellcheck disable=SC2086
"$sim" "${plays[@]}" --pty-link "$linkfile" --image "$state/$image" \
  ${RADIOSIM_ARGS:-} >"$log" 2>&1 &
simpid=$!
trap 'kill $simpid 2>/dev/null; wait $simpid 2>/dev/null' EXIT
for _ in $(seq 100); do
  [ -e "$linkfile" ] && break
  kill -0 "$simpid" 2>/dev/null || break
  sleep 0.05
done
if [ ! -e "$linkfile" ]; then
  echo "run-with-sim: the radio simulator did not start; it said:" >&2
  sed 's/^/  /' "$log" >&2
  exit 1
fi
export CHANWISE_COM1="$linkfile"
"$bin" "$@"
