// terminfo's key strings and the terminal type checks, kept apart because <term.h>
// defines macros (lines, columns, cursor_visible, ...) that clash with ordinary names.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <ncurses.h>
#include <term.h>

namespace ui {

std::vector<std::pair<std::string, std::string>> terminfo_strings(
    const std::vector<std::string>& names)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& name : names) {
        char* s = tigetstr(const_cast<char*>(name.c_str()));
        if (s == nullptr || s == reinterpret_cast<char*>(-1)) continue;
        out.emplace_back(name, std::string(s));
    }
    return out;
}

// Why the terminal named by $TERM cannot carry the full screen, or "" when it can:
// no TERM, a type terminfo does not know, a hardcopy or generic terminal (dumb),
// or one that cannot place the cursor. Asked before curses starts, because a failed
// newterm leaves memory behind that can never be freed.
std::string terminal_refusal()
{
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0')
        return "chanwise: TERM is not set, so the terminal's type is unknown; "
               "set it to the terminal's type (for example TERM=xterm-256color).\n";
    const std::string name = term;
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK)
        return "chanwise: the terminal type TERM=" + name + " is not known to terminfo.\n";
    const char* cup = tigetstr(const_cast<char*>("cup"));
    const bool places_cursor = cup != nullptr && cup != reinterpret_cast<char*>(-1);
    const bool hardcopy = tigetflag(const_cast<char*>("hc")) > 0;
    const bool generic = tigetflag(const_cast<char*>("gn")) > 0;
    del_curterm(cur_term);
    cur_term = nullptr;
    if (hardcopy || generic || !places_cursor)
        return "chanwise: the terminal type TERM=" + name +
               " cannot show the full screen (it cannot place the cursor); "
               "run chanwise in a terminal of at least 80 x 25 with TERM set to its type.\n";
    return {};
}

}  // namespace ui
