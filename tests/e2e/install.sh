# `cmake --install` into a temporary prefix: chanwise, chanwise-cli and the radio
# simulator in bin, the help text and windows in share/chanwise, the man pages in
# share/man/man1. The installed chanwise runs from an unrelated folder and finds
# its help text in the prefix; both man pages format with `man -l`.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

prefix="$E2E_ROOT/prefix"
cmake --install "$CW_BUILD" --prefix "$prefix" >"$E2E_ROOT/install.log" 2>&1 ||
  e2e_fail "cmake --install failed: $(cat "$E2E_ROOT/install.log")"
for f in bin/chanwise bin/radiosim; do
  [ -x "$prefix/$f" ] || e2e_fail "$f not installed"
done
for f in HELP.TXT mhz.win SYSINFO.win Sysinfo.win CGinfo.win; do
  [ -s "$prefix/share/chanwise/$f" ] || e2e_fail "share/chanwise/$f not installed"
done
pages=(chanwise)
if [ -x "$CW_BUILD/chanwise-cli" ]; then
  [ -x "$prefix/bin/chanwise-cli" ] || e2e_fail "bin/chanwise-cli not installed"
  "$prefix/bin/chanwise-cli" --version </dev/null | grep -q "[0-9]" || e2e_fail "the installed chanwise-cli does not run"
  pages+=(chanwise-cli)
fi

# The man pages: formatted without a warning, naming the program and its exit statuses.
command -v man >/dev/null || e2e_fail "man is not installed"
for p in "${pages[@]}"; do
  page="$prefix/share/man/man1/$p.1"
  [ -s "$page" ] || e2e_fail "share/man/man1/$p.1 not installed"
  text=$(MANWIDTH=80 MANPAGER=cat man -l "$page" 2>"$E2E_ROOT/man.err") || e2e_fail "man -l $p.1 failed: $(cat "$E2E_ROOT/man.err")"
  [ -s "$E2E_ROOT/man.err" ] && e2e_fail "man -l $p.1 warned: $(cat "$E2E_ROOT/man.err")"
  grep -q "^NAME" <<<"$text" || e2e_fail "$p.1 has no NAME section"
  grep -q "EXIT STATUS" <<<"$text" || e2e_fail "$p.1 has no EXIT STATUS section"
  grep -q "$p - " <<<"$text" || e2e_fail "$p.1 does not name $p"
done

# The installed program: its version, then the full screen from an empty folder,
# where F1 in the configuration worksheet shows the installed help text.
v=$("$prefix/bin/chanwise" --version </dev/null) || e2e_fail "the installed chanwise --version failed"
[ "$v" = "$("$CW_BIN" --version </dev/null)" ] || e2e_fail "the installed chanwise says '$v'"
CW_BIN="$prefix/bin/chanwise"
E2E_UNSET="CHANWISE_DATA" e2e_start
e2e_wait_for "Welcome to"
e2e_keys Enter
e2e_wait_for "Could not open requested file."
e2e_keys Space
e2e_wait_for "Quit and Exit to DOS"
e2e_keys M-e
e2e_wait_for "Edit Current Worksheet"
e2e_keys Enter
e2e_wait_for "Arrow Keys to move"
e2e_keys F1
# The first field is the band: its topic, MHZ, from the installed HELP.TXT.
e2e_wait_for "$(sed -n '/^MHZ$/{n;p;q}' "$prefix/share/chanwise/HELP.TXT")"
e2e_pass
