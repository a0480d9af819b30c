#!/usr/bin/env bash
# Start chanwise from the build folder given. Unless CHANWISE_COM1 is set, a radio
# simulator is started on a pseudo-terminal first and attached as COM1, so the
# Radio Interface menu has a radio to talk to.
set -u
build=${1:-build}; shift || true
bin="$build/chanwise"
sim="$build/radiosim"
if [ -z "${CHANWISE_COM1:-}" ] && [ -x "$sim" ]; then
  state="${XDG_STATE_HOME:-$HOME/.local/state}/chanwise"
  mkdir -p "$state"
  linkfile="$state/radiosim.pty"
  rm -f "$linkfile"
  "$sim" --pty-link "$linkfile" --image "$state/radiosim.img" >"$state/radiosim.log" 2>&1 &
  simpid=$!
  trap 'kill $simpid 2>/dev/null' EXIT
  for _ in $(seq 50); do [ -e "$linkfile" ] && break; sleep 0.05; done
  if [ -e "$linkfile" ]; then
    export CHANWISE_COM1="$linkfile"
  fi
fi
"$bin" "$@"
