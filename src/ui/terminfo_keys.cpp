// terminfo's key strings, kept apart because <term.h> defines macros (lines,
// columns, cursor_visible, ...) that clash with ordinary names.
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

// True when terminfo knows the terminal type ($TERM). Asked before curses starts,
// because a failed newterm leaves memory behind that can never be freed.
bool terminal_type_known()
{
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return false;
    del_curterm(cur_term);
    cur_term = nullptr;
    return true;
}

}  // namespace ui
