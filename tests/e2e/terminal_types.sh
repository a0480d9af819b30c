# Terminals as technicians meet them: a VT100 without colours and NO_COLOR get the
# monochrome palette, in which the highlighted menu item (reverse) and the hot
# letters (bold) stand out; TERM=dumb is refused with a message naming it and exit
# code 2; in the C locale the lines go through the terminal's line-drawing set
# (the bytes sent hold its shift-in sequence and no UTF-8 box characters).
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

ESC=$'\e'
# The screen with its attributes (capture-pane -e).
screen_attrs() { e2e_tmux capture-pane -p -e -t "$E2E_SESSION"; }
# wait_attrs <extended regex> <what>: waits until the attributed screen matches.
attrs_match() { screen_attrs | grep -qE -- "$1"; }
wait_attrs() { e2e_poll "$E2E_TIMEOUT" attrs_match "$1" || e2e_fail "$2"; }
# Any colour at all in the attributes (foreground or background other than default).
coloured() { grep -qE "$ESC\\[([0-9]*;)*(3[0-7]|4[0-7]|9[0-7]|10[0-7]|38|48)(;[0-9]*)*m"; }

# Each run starts in an empty start directory (so ctrlunit.dat is missing again).
fresh() { rm -f "$E2E_DIR"/*; }

# Past the welcome screen and the missing ctrlunit.dat message to the menu, with
# the Files pull-down open.
to_files_menu() {
  e2e_wait_for "Welcome to"
  e2e_keys Enter
  e2e_wait_for "Could not open requested file."
  e2e_keys Space
  e2e_wait_for "Quit and Exit to DOS"
  e2e_keys M-f
  e2e_wait_for "Write Configuration to File"
}

# The highlighted pull-down item is in reverse video, the others are not and show
# their hot letters in bold; Down moves the reverse video.
highlight_visible() {
  local what=$1
  wait_attrs "$ESC\\[[0-9;]*7m([^$ESC]|$ESC\\[[34]9m)*Read Configuration From File" "$what: the highlighted item is not in reverse video"
  wait_attrs "$ESC\\[[0-9;]*1mW$ESC" "$what: the hot letter W is not bold"
  screen_attrs | grep -qE "$ESC\\[[0-9;]*7m([^$ESC]|$ESC\\[[34]9m)*Write Configuration" &&
    e2e_fail "$what: an item that is not highlighted is in reverse video"
  e2e_keys Down
  e2e_wait_for "Save the current buffer to a data file"
  wait_attrs "$ESC\\[[0-9;]*7m([^$ESC]|$ESC\\[[34]9m)*Write Configuration to File" "$what: the highlight did not move in reverse video"
  screen_attrs | coloured && e2e_fail "$what: colours sent to a monochrome display"
  return 0
}

quit() {
  e2e_keys Escape M-q
  e2e_wait_for "Exit Program and return to DOS."
  e2e_keys y
  e2e_wait_exit
}

# A VT100: no colours.
E2E_ENV="TERM=vt100" e2e_start
to_files_menu
highlight_visible "TERM=vt100"
quit
# The monochrome palette was the terminal's doing, not a setting: the digit stays 0.
e2e_expect_file "$E2E_DIR/chanwise.cfg" "1101"

# A colour terminal with NO_COLOR set.
fresh
E2E_ENV="TERM=xterm-256color NO_COLOR=1" e2e_start
to_files_menu
highlight_visible "NO_COLOR"
quit

# Without NO_COLOR the same terminal is in colour.
fresh
E2E_ENV="TERM=xterm-256color" e2e_start
to_files_menu
wait_attrs "$ESC\\[([0-9]*;)*(3[0-7]|4[0-7]|9[0-7]|38|48)(;[0-9]*)*m" "no colours on a colour terminal"
quit

# TERM=dumb: refused at once, naming TERM; nothing written.
fresh
E2E_ENV="TERM=dumb" e2e_start
E2E_NAP=0.002 e2e_poll "$E2E_TIMEOUT" e2e_ended || e2e_fail "TERM=dumb: the program did not end"
[ "$(cat "$E2E_ROOT/exitcode")" = 2 ] || e2e_fail "TERM=dumb: exit code $(cat "$E2E_ROOT/exitcode")"
grep -q "TERM=dumb cannot show the full screen" "$E2E_ROOT/stderr" || e2e_fail "TERM=dumb: message: $(cat "$E2E_ROOT/stderr")"
[ -e "$E2E_DIR/chanwise.cfg" ] && e2e_fail "TERM=dumb: chanwise.cfg written"
: >"$E2E_ROOT/stderr"

# The C locale on a terminal with a line-drawing set: what is sent to the terminal
# is recorded from the welcome screen's end on (the message box is drawn then).
fresh
E2E_LANG=C E2E_ENV="TERM=screen" e2e_start
e2e_tmux pipe-pane -o -t "$E2E_SESSION" "cat >>$(printf '%q' "$E2E_ROOT/sent")"
e2e_wait_for "Welcome to"
e2e_keys Enter
e2e_wait_for "Could not open requested file."
e2e_keys Space
e2e_wait_for "Quit and Exit to DOS"
smacs=$(tput -T screen smacs)
[ -n "$smacs" ] || e2e_fail "no line-drawing sequence known for TERM=screen"
grep -qaF -- "$smacs" "$E2E_ROOT/sent" || e2e_fail "the line-drawing set was never selected"
# The message box's top border: corner, lines, corner, in the set's letters.
grep -qaE "lq{30,}k" "$E2E_ROOT/sent" || e2e_fail "no border sent in the line-drawing set"
grep -qa $'\xe2\x94' "$E2E_ROOT/sent" && e2e_fail "UTF-8 box characters sent in the C locale"
grep -qa $'\xe2\x96\x92' "$E2E_ROOT/sent" && e2e_fail "a UTF-8 shade sent in the C locale"
quit
e2e_pass
