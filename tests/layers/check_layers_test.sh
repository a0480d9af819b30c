#!/usr/bin/env bash
# The layer check itself: it passes a tree whose includes go down and fails one
# with an upward include, one with a cycle and one with an unplaced module; and
# likewise for the tests: a test may include its module's layers and test helpers,
# not a layer above its module, and every test folder with sources is placed.
set -u
check="$(dirname "$0")/check_layers.py"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0

tree() {  # tree NAME "module/file:include" "tests/module/file:include" ...
  local root="$tmp/$1"; shift
  mkdir -p "$root/src"
  for pair in "$@"; do
    local file="${pair%%:*}" inc="${pair#*:}"
    case "$file" in tests/*) ;; *) file="src/$file" ;; esac
    mkdir -p "$root/$(dirname "$file")"
    echo "#include \"$inc\"" >> "$root/$file"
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
expect 0 "in the sources and in their tests" \
  "$(tree tests_down "codec/a.h:model/radio_config.h" "worksheets/w.h:ui/window.h" \
     "tests/codec/a_test.cpp:codec/a.h" "tests/codec/a_test.cpp:model/radio_config.h" \
     "tests/worksheets/helper.h:worksheets/w.h" "tests/files/f_test.cpp:worksheets/helper.h" \
     "tests/link/l_test.cpp:sim/radio_sim.h")"
expect 1 "tests/worksheets/w_test.cpp:1: tests of worksheets may not include app/program.h" \
  "$(tree tests_up "app/program.h:worksheets/w.h" "tests/worksheets/w_test.cpp:app/program.h")"
expect 1 "tests of model may not include sim/radio_sim.h" \
  "$(tree tests_sim "sim/radio_sim.h:model/radio_config.h" "tests/model/m_test.cpp:sim/radio_sim.h")"
expect 1 "tests/gadgets is a test folder the layer table does not place" \
  "$(tree tests_unplaced "tests/gadgets/g_test.cpp:model/radio_config.h")"
[ "$failures" -eq 0 ] && echo "layer check: all cases as expected"
exit "$failures"
