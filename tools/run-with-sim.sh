#!/usr/bin/env bash
# Start chanwise from the build folder given. Unless CHANWISE_COM1 is set, a radio
# simulator is started on a pseudo-terminal first and attached as COM1, so the
# Radio Interface menu has a radio to talk to. The simulated radio is the type
# chanwise.cfg in the current directory selects (its fourth digit: a Type P, A, B
# or C radio, or a KDX or Corvane control unit), Type A when there is none;
# RADIOSIM_ARGS adds options (e.g. "--radio A8 --fault silent").
set -u
build=${1:-build}; shift || true
bin="$build/chanwise"
sim="$build/radiosim"
if [ -z "${CHANWISE_COM1:-}" ] && [ -x "$sim" ]; then
  state="${XDG_STATE_HOME:-$HOME/.local/state}/chanwise"
  mkdir -p "$state"
  linkfile="$state/radiosim.pty"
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
  # shellcheck disable=SC2086
  "$sim" "${plays[@]}" --pty-link "$linkfile" --image "$state/$image" \
    ${RADIOSIM_ARGS:-} >"$state/radiosim.log" 2>&1 &
  simpid=$!
  trap 'kill $simpid 2>/dev/null' EXIT
  for _ in $(seq 50); do [ -e "$linkfile" ] && break; sleep 0.05; done
  if [ -e "$linkfile" ]; then
    export CHANWISE_COM1="$linkfile"
  fi
fi
"$bin" "$@"
