// The running terminal's codes for the painter (ui/terminal_paint.h), read from
// terminfo while curses runs; kept apart because <term.h> defines macros (lines,
// columns, ...) that clash with ordinary names.
#include "ui/terminal_paint.h"  // before <term.h>, whose macros would break it

#include <string>

#include <termios.h>
#include <unistd.h>

#include <ncurses.h>
#include <term.h>

namespace ui {

namespace {

std::string code(const char* name)
{
    const char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

bool flag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }

}  // namespace

// False when the painter cannot be trusted with this terminal (curses draws it):
// no cursor address or attribute reset, a terminal that scrolls when its last cell
// is written, one that must leave its attributes off to move, or one on which some
// attributes cannot go with colours.
bool terminal_codes(TerminalCodes& c, bool colour)
{
    c = TerminalCodes{};
    c.cup = code("cup");
    c.hpa = code("hpa");
    c.vpa = code("vpa");
    c.cub = code("cub");
    c.cuf = code("cuf");
    c.cuu = code("cuu");
    c.cud = code("cud");
    c.ech = code("ech");
    c.cub1 = code("cub1");
    c.cuu1 = code("cuu1");
    c.cud1 = code("cud1");
    c.cr = code("cr");
    c.el = code("el");
    c.sgr0 = code("sgr0");
    c.op = code("op");
    c.bold = code("bold");
    c.rev = code("rev");
    c.bce = flag("bce");
    c.cols = COLS;
    termios t{};
    c.newline_moves_down = tcgetattr(STDOUT_FILENO, &t) == 0 && !((t.c_oflag & OPOST) && (t.c_oflag & ONLCR));
    if (colour) {
        c.setaf = code("setaf");
        c.setab = code("setab");
        if (c.setaf.empty() || c.setab.empty()) return false;
    }
    const bool scrolls_at_corner = flag("am") && !flag("xenl");
    return !c.cup.empty() && !c.sgr0.empty() && !c.bold.empty() && !c.rev.empty() &&
           !scrolls_at_corner && flag("msgr") && tigetnum(const_cast<char*>("ncv")) <= 0;
}

}  // namespace ui
