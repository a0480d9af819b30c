#!/usr/bin/env bash
# The layer check itself: it passes a tree whose includes go down and fails one
# with an upward include, one with a cycle and one with an unplaced module.
set -u
check="$(dirname "$0")/check_layers.py"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0

tree() {  # tree NAME "module/file:include" ...
  local root="$tmp/$1"; shift
  mkdir -p "$root/src"
  for pair in "$@"; do
    local file="${pair%%:*}" inc="${pair#*:}"
    mkdir -p "$root/src/$(dirname "$file")"
    echo "#include \"$inc\"" >> "$root/src/$file"
  done
  echo "$root"
}

expect() {  # expect STATUS TEXT ROOT
  local out rc
  out="$(python3 "$check" "$3" 2>&1)"; rc=$?
  if [ "$rc" -ne "$1" ] || ! grep -qF -- "$2" <<<"$out"; then
    echo "expected status $1 and '$2', got $rc:"; echo "$out"; failures=$((failures + 1))
  fi
}

expect 0 "every module include goes down" \
  "$(tree down "codec/a.cpp:model/radio_config.h" "storage/b.cpp:codec/eeprom_image.h")"
expect 1 "model may not include ui/window.h" \
  "$(tree up "model/a.cpp:ui/window.h" "ui/window.h:ui/screen.h")"
expect 1 "module include cycle" \
  "$(tree cycle "files/a.cpp:ctrlunit/b.h" "ctrlunit/b.cpp:files/a.h")"
expect 1 "src/gadgets is a module the layer table does not place" \
  "$(tree unplaced "gadgets/a.cpp:model/radio_config.h")"
[ "$failures" -eq 0 ] && echo "layer check: all cases as expected"
exit "$failures"
