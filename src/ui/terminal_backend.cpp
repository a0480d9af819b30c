// The terminal backend on ncursesw. Keys are read as raw bytes and decoded by the
// key parser (so the Escape delay, Alt+letter and Ctrl+Enter work the same on every
// terminal); terminfo's key strings are taught to the parser on top of the known
// xterm and VT sequences.
//
// Output follows the locale: in a UTF-8 one the code page 437 cells are drawn as
// their Unicode forms by the backend's own painter (ui/terminal_paint.h), which
// sends fewer bytes per change than curses (no attribute reset after every update,
// colours in one sequence); otherwise curses draws, and lines and shades go
// through the terminal's alternate character set (ui/terminal_backend_glyphs.h).
// Curses still clears the screen for a full repaint and shows the message of a
// terminal that is too small.
//
// While it runs, the backend asks the terminal to report modified keys (xterm's
// modifyOtherKeys, which tmux passes on with extended-keys, and the kitty keyboard
// protocol's disambiguation), so Ctrl+Enter arrives as itself where the terminal
// can send it; the request is withdrawn when the full screen is left.
#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <langinfo.h>
#include <ncurses.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include "ui/key_parser.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/terminal_backend_glyphs.h"
#include "ui/terminal_paint.h"

namespace ui {

std::vector<std::pair<std::string, std::string>> terminfo_strings(
    const std::vector<std::string>& names);
std::string terminal_refusal();
bool terminal_codes(TerminalCodes& c, bool colour);

namespace {

std::int64_t now_ms()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// PC colour number (blue = 1, red = 4) to the curses colour.
constexpr short curses_colour[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                    COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// modifyOtherKeys level 1 and the kitty protocol's "disambiguate" flag; and their
// withdrawal. Terminals that know neither ignore both (they are well-formed CSI).
constexpr const char* modified_keys_on = "\x1b[>4;1m\x1b[>1u";
constexpr const char* modified_keys_off = "\x1b[<u\x1b[>4m";

// NO_COLOR set to anything but the empty text asks for no colours (no-color.org).
bool no_colour_asked()
{
    const char* v = std::getenv("NO_COLOR");
    return v != nullptr && *v != '\0';
}

class TerminalBackend : public Backend {
public:
    TerminalBackend() : parser_(escape_delay_ms(std::getenv("ESCDELAY"))) {}
    bool open(std::string& why);
    ~TerminalBackend() override;

    void present(const ScreenCells& cells, int cursor_row, int cursor_col,
                 bool cursor_visible) override;
    int read_key(int timeout_ms) override;
    void beep() override { ::beep(); }
    void set_monochrome(bool on) override
    {
        monochrome_ = on;
        repaint();
    }
    void suspend() override;
    void resume() override;
    bool colour_capable() const override { return colour_; }

private:
    void modified_keys(bool on);
    bool too_small() const { return LINES < screen_rows || COLS < screen_cols; }
    void repaint();
    void draw();
    void check_size();
    bool keyboard_gone();
    void teach_terminfo();
    attr_t attributes(std::uint8_t attr, short& pair) const;
    void draw_cells();
    void paint();
    void write_out(const std::string& bytes);

    KeyParser parser_;
    ScreenCells cells_{};
    int cursor_row_ = 0, cursor_col_ = 0;
    bool cursor_visible_ = false;
    // What curses was last given, so a present only hands it the cells that
    // changed, and one that changes nothing costs no update at all.
    ScreenCells drawn_{};
    bool drawn_valid_ = false;
    int drawn_cursor_row_ = -1, drawn_cursor_col_ = -1;
    bool drawn_cursor_visible_ = false;
    bool have_screen_ = false;
    bool monochrome_ = false;
    bool colours16_ = false;
    bool colour_ = false;
    bool utf8_ = false;
    bool asks_modified_keys_ = false;
    bool suspended_ = false;
    bool keyboard_gone_ = false;  // the terminal hung up
    int lines_ = 0, cols_ = 0;
    SCREEN* screen_ = nullptr;
    // Set when the painter draws this terminal rather than curses.
    bool painted_ = false;
    TerminalCodes codes_;
    TerminalPainter painter_{TerminalCodes{}};
};

bool TerminalBackend::open(std::string& why)
{
    // The user's locale says what the terminal shows: UTF-8, or a narrower set.
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    utf8_ = codeset && std::strcmp(codeset, "UTF-8") == 0;
    // newterm, not initscr: a terminal type curses does not know (or no TERM at
    // all) must come back as a failure, not end the program there and then.
    why = terminal_refusal();
    if (!why.empty()) return false;
    screen_ = newterm(nullptr, stdout, stdin);
    if (!screen_) {
        why = "chanwise: the terminal cannot be opened for full-screen use.\n";
        return false;
    }
    set_term(screen_);
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);  // the parser decodes the sequences itself
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    // With NO_COLOR, curses' colours are never started: not even the default pair
    // is sent as a colour.
    if (has_colors() && !no_colour_asked()) {
        start_color();
        use_default_colors();  // pair 0, what curses resets to after each update, costs no colour codes
        colour_ = true;
        colours16_ = COLORS >= 16 && COLOR_PAIRS >= 16 * 8 + 1;
        const int fgs = colours16_ ? 16 : 8;
        for (int bg = 0; bg < 8; ++bg) {
            for (int fg = 0; fg < fgs; ++fg) {
                const short f = static_cast<short>(curses_colour[fg & 7] + (fg & 8));
                const int pair = bg * fgs + fg + 1;
                if (pair < COLOR_PAIRS) init_pair(static_cast<short>(pair), f, curses_colour[bg]);
            }
        }
    }
    teach_terminfo();
    painted_ = utf8_ && terminal_codes(codes_, colour_);
    if (!utf8_) {
        // Typed characters come in the locale's own single bytes.
        std::array<int, 128> keys{};
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char c = static_cast<char>(b);
            wchar_t wc = 0;
            std::mbtowc(nullptr, nullptr, 0);
            if (std::mbtowc(&wc, &c, 1) == 1) keys[static_cast<std::size_t>(b - 0x80)] = std::max(0, unicode_to_cp437(static_cast<char32_t>(wc)));
        }
        parser_.set_single_byte_input(keys);
    }
    lines_ = LINES;
    cols_ = COLS;
    // The Linux console takes CSI ... u as "restore the cursor": it is not asked.
    const char* term = std::getenv("TERM");
    asks_modified_keys_ = !(term && std::strncmp(term, "linux", 5) == 0);
    modified_keys(true);
    return true;
}

void TerminalBackend::modified_keys(bool on)
{
    if (!asks_modified_keys_) return;
    std::fputs(on ? modified_keys_on : modified_keys_off, stdout);
    std::fflush(stdout);
}

TerminalBackend::~TerminalBackend()
{
    if (!screen_) return;
    if (!isendwin()) {
        write_out(painter_.reset());
        modified_keys(false);
        curs_set(1);
        endwin();
    }
    delscreen(screen_);
}

void TerminalBackend::teach_terminfo()
{
    struct Cap {
        const char* name;
        int key;
    };
    static const Cap caps[] = {
        {"kf1", key::f1}, {"kf2", key::f2}, {"kf3", key::f3}, {"kf4", key::f4},
        {"kf5", key::f5}, {"kf6", key::f6}, {"kf7", key::f7}, {"kf8", key::f8},
        {"kf9", key::f9}, {"kf10", key::f10}, {"kcuu1", key::up}, {"kcud1", key::down},
        {"kcub1", key::left}, {"kcuf1", key::right}, {"khome", key::home}, {"kend", key::end},
        {"kpp", key::pgup}, {"knp", key::pgdn}, {"kich1", key::ins}, {"kdch1", key::del},
        {"kcbt", key::shift_tab}, {"kLFT5", key::ctrl_left}, {"kRIT5", key::ctrl_right},
        {"kPRV5", key::ctrl_pgup}, {"kNXT5", key::ctrl_pgdn},
    };
    std::vector<std::string> names;
    for (const Cap& c : caps) names.emplace_back(c.name);
    for (const auto& [name, seq] : terminfo_strings(names)) {
        // Only escape sequences: a terminfo entry naming a plain control byte
        // (kbs as ^H, say) must not take that byte from its ordinary meaning.
        if (seq.size() < 2 || seq[0] != '\x1b') continue;
        for (const Cap& c : caps) {
            if (name == c.name) parser_.add_sequence(seq, c.key);
        }
    }
}

attr_t TerminalBackend::attributes(std::uint8_t attr, short& pair) const
{
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    pair = 0;
    if (monochrome_ || !colour_) {
        attr_t a = A_NORMAL;
        if (bg != 0 && fg == 0) a |= A_REVERSE;  // 0x70 and the like
        else if (bg != 0) a |= A_REVERSE;
        if (fg & 8) a |= A_BOLD;
        return a;
    }
    if (colours16_) {
        pair = static_cast<short>(bg * 16 + fg + 1);
        return A_NORMAL;
    }
    pair = static_cast<short>(bg * 8 + (fg & 7) + 1);
    if (pair >= COLOR_PAIRS) pair = 0;  // 64-pair terminals lack grey on grey only
    return (fg & 8) ? A_BOLD : A_NORMAL;
}

void TerminalBackend::draw()
{
    if (suspended_) return;
    if (too_small()) {
        erase();
        const std::string msg = "Please enlarge the terminal to at least 80 x 25 (it is " +
                                std::to_string(COLS) + " x " + std::to_string(LINES) + ").";
        // Word-wrapped, so a narrow terminal still shows all of it.
        int row = 0;
        std::size_t at = 0;
        while (at < msg.size() && row < LINES && COLS > 0) {
            std::size_t take = std::min<std::size_t>(msg.size() - at, static_cast<std::size_t>(COLS));
            if (at + take < msg.size()) {
                const std::size_t blank = msg.rfind(' ', at + take);
                if (blank != std::string::npos && blank > at) take = blank - at;
            }
            mvaddnstr(row++, 0, msg.c_str() + at, static_cast<int>(take));
            at += take;
            while (at < msg.size() && msg[at] == ' ') ++at;
        }
        curs_set(0);
        clearok(curscr, TRUE);  // curses does not know what the painter left there
        refresh();
        drawn_valid_ = false;
        return;
    }
    if (drawn_valid_ && drawn_ == cells_ && drawn_cursor_visible_ == cursor_visible_ &&
        (!cursor_visible_ || (drawn_cursor_row_ == cursor_row_ && drawn_cursor_col_ == cursor_col_))) {
        return;  // the terminal shows this already
    }
    if (painted_) {
        paint();
    } else {
        draw_cells();
    }
    drawn_ = cells_;
    drawn_valid_ = true;
    drawn_cursor_row_ = cursor_row_;
    drawn_cursor_col_ = cursor_col_;
    drawn_cursor_visible_ = cursor_visible_;
}

void TerminalBackend::write_out(const std::string& bytes)
{
    if (bytes.empty()) return;
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

void TerminalBackend::paint()
{
    if (!drawn_valid_) {
        // Curses clears the screen (its own picture of it is blank), then the
        // painter draws every cell.
        erase();
        clearok(curscr, TRUE);
        refresh();
        TerminalCodes codes = codes_;
        codes.cols = COLS;
        painter_ = TerminalPainter(codes);
        std::array<Look, 256> looks{};
        for (int a = 0; a < 256; ++a) {
            short pair = 0;
            const attr_t at = attributes(static_cast<std::uint8_t>(a), pair);
            Look& l = looks[static_cast<std::size_t>(a)];
            short fg = -1, bg = -1;
            if (pair != 0 && pair_content(pair, &fg, &bg) == OK) {
                l.fg = fg;
                l.bg = bg;
            }
            l.bold = (at & A_BOLD) != 0;
            l.reverse = (at & A_REVERSE) != 0;
        }
        painter_.set_looks(looks);
    }
    // A hidden cursor waits in the bottom right corner, as with curses.
    write_out(painter_.paint(drawn_valid_ ? &drawn_ : nullptr, cells_,
                             cursor_visible_ ? cursor_row_ : screen_rows - 1,
                             cursor_visible_ ? cursor_col_ : screen_cols - 1));
    // Curses keeps the cursor's visibility: it shows or hides it only on a change.
    curs_set(cursor_visible_ ? 1 : 0);
}

void TerminalBackend::draw_cells()
{
    for (int r = 0; r < screen_rows; ++r) {
        const std::size_t row_at = static_cast<std::size_t>(r * screen_cols);
        if (drawn_valid_ && std::memcmp(&drawn_[row_at], &cells_[row_at], sizeof(Cell) * screen_cols) == 0) continue;
        for (int c = 0; c < screen_cols; ++c) {
            const std::size_t at = row_at + static_cast<std::size_t>(c);
            const Cell& cell = cells_[at];
            if (drawn_valid_ && drawn_[at] == cell) continue;
            short pair = 0;
            const attr_t a = attributes(cell.attr, pair);
            if (!utf8_) {
                mvaddch(r, c, narrow_glyph(cell.ch) | a | COLOR_PAIR(pair));
                continue;
            }
            wchar_t wc[2] = {static_cast<wchar_t>(cp437_to_unicode(cell.ch)), 0};
            cchar_t cc;
            setcchar(&cc, wc, a, pair, nullptr);
            mvadd_wch(r, c, &cc);
        }
    }
    if (cursor_visible_) {
        curs_set(1);
        move(cursor_row_, cursor_col_);
    } else {
        curs_set(0);
        move(screen_rows - 1, screen_cols - 1);
    }
    refresh();
}

void TerminalBackend::repaint()
{
    if (!have_screen_ || suspended_) return;
    drawn_valid_ = false;  // every cell again: the palette or the terminal's size may have changed
    clearok(curscr, TRUE);
    draw();
}

void TerminalBackend::present(const ScreenCells& cells, int cursor_row, int cursor_col,
                              bool cursor_visible)
{
    cells_ = cells;
    cursor_row_ = cursor_row;
    cursor_col_ = cursor_col;
    cursor_visible_ = cursor_visible;
    have_screen_ = true;
    draw();
}

void TerminalBackend::check_size()
{
    int rows = 0, cols = 0;
    // ncurses keeps LINES/COLS in step through its SIGWINCH handling; compare with
    // what the last paint used and repaint on a change.
    getmaxyx(stdscr, rows, cols);
    if (rows != lines_ || cols != cols_) {
        lines_ = rows;
        cols_ = cols;
        repaint();
    }
}

// The terminal hung up. When the program is not in the terminal's session the
// system sends it no SIGHUP, and every read only says end of file: the backend
// raises the signal itself, once, so the program ends as on any hangup.
bool TerminalBackend::keyboard_gone()
{
    if (!keyboard_gone_) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0) return false;
        keyboard_gone_ = true;
        raise(SIGHUP);
    }
    return true;
}

int TerminalBackend::read_key(int timeout_ms)
{
    const std::int64_t start = now_ms();
    for (;;) {
        const int k = parser_.take(now_ms());
        if (k != 0 && !too_small()) return k;
        // Bytes of a pending prefix wait only until the parser's deadline; otherwise
        // wake up now and then to notice a resize.
        std::int64_t wait = 200;
        if (parser_.pending()) {
            wait = std::max<std::int64_t>(0, parser_.deadline() - now_ms());
        } else if (timeout_ms >= 0) {
            wait = std::min<std::int64_t>(wait, std::max<std::int64_t>(0, timeout_ms - (now_ms() - start)));
        }
        timeout(static_cast<int>(wait));
        const int ch = getch();
        if (ch == KEY_RESIZE) {
            check_size();
            continue;
        }
        if (ch == ERR) {
            if (keyboard_gone()) {
                // Nothing will come: sleep out the wait instead of asking again at once.
                poll(nullptr, 0, static_cast<int>(wait));
                if (timeout_ms >= 0 && now_ms() - start >= timeout_ms) return 0;
                continue;
            }
            check_size();
            if (parser_.pending()) continue;  // take() resolves it at the deadline
            if (timeout_ms >= 0 && now_ms() - start >= timeout_ms) return 0;
            continue;
        }
        if (ch >= 0 && ch <= 255) parser_.feed(static_cast<std::uint8_t>(ch), now_ms());
        // While the terminal is too small keys are dropped: nothing they would act
        // on can be seen.
        if (too_small()) {
            while (parser_.take(now_ms()) != 0) {
            }
        }
    }
}

void TerminalBackend::suspend()
{
    if (suspended_) return;
    write_out(painter_.reset());
    def_prog_mode();
    curs_set(1);
    modified_keys(false);
    endwin();
    suspended_ = true;
}

void TerminalBackend::resume()
{
    if (!suspended_) return;
    reset_prog_mode();
    modified_keys(true);
    suspended_ = false;
    refresh();
    repaint();
}

}  // namespace

std::unique_ptr<Backend> make_terminal_backend(std::string* refusal)
{
    auto b = std::make_unique<TerminalBackend>();
    std::string why;
    if (!b->open(why)) {
        if (refusal) *refusal = why;
        return nullptr;
    }
    return b;
}

}  // namespace ui
