#include "ui/terminal_paint.h"

#include <cstddef>
#include <vector>

#include <ncurses.h>
#include <term.h>

namespace ui {

namespace {

// A code without its padding delays ($<5> and the like): they stand for time a
// slow serial terminal needs, which no terminal on a pty does.
std::string unpadded(const std::string& code)
{
    std::string out;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code.compare(i, 2, "$<") == 0) {
            const std::size_t end = code.find('>', i);
            if (end != std::string::npos) {
                i = end;
                continue;
            }
        }
        out += code[i];
    }
    return out;
}

std::string expand(const std::string& code, int a, int b = 0)
{
    if (code.empty()) return {};
    const char* s = tiparm(code.c_str(), a, b);
    return s ? unpadded(s) : std::string();
}

std::string repeat(const std::string& code, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += code;
    return out;
}

// The shortest of the candidates that exist (are not empty where a move is needed).
void keep_shorter(std::string& best, bool& have, const std::string& candidate)
{
    if (!have || candidate.size() < best.size()) {
        best = candidate;
        have = true;
    }
}

bool blank(std::uint8_t ch) { return ch == ' ' || ch == 0; }

// The parameters of a plain SGR sequence (ESC [ digits and semicolons m), or
// false for anything else.
bool sgr_parameters(const std::string& code, std::string& params)
{
    if (code.size() < 3 || code[0] != '\x1b' || code[1] != '[' || code.back() != 'm') return false;
    params = code.substr(2, code.size() - 3);
    for (char ch : params) {
        if ((ch < '0' || ch > '9') && ch != ';') return false;
    }
    if (params.empty()) params = "0";
    return true;
}

// Plain SGR sequences joined into one; others as they are.
std::string joined(const std::vector<std::string>& codes)
{
    std::string all, params;
    bool plain = codes.size() > 1;
    for (const std::string& code : codes) {
        std::string p;
        if (!sgr_parameters(code, p)) plain = false;
        params += (params.empty() ? "" : ";") + p;
        all += code;
    }
    return plain ? "\x1b[" + params + "m" : all;
}

}  // namespace

TerminalPainter::TerminalPainter(TerminalCodes codes) : c_(std::move(codes))
{
    for (std::string* code : {&c_.cub1, &c_.cuu1, &c_.cud1, &c_.cr, &c_.el, &c_.sgr0, &c_.op, &c_.bold, &c_.rev})
        *code = unpadded(*code);
}

std::string TerminalPainter::vertical(int from, int to) const
{
    if (from == to) return {};
    std::string best;
    bool have = false;
    if (!c_.vpa.empty()) keep_shorter(best, have, expand(c_.vpa, to));
    if (to < from) {
        if (!c_.cuu1.empty()) keep_shorter(best, have, repeat(c_.cuu1, from - to));
        if (!c_.cuu.empty()) keep_shorter(best, have, expand(c_.cuu, from - to));
    } else {
        if (!c_.cud1.empty() && (c_.cud1 != "\n" || c_.newline_moves_down))
            keep_shorter(best, have, repeat(c_.cud1, to - from));
        if (!c_.cud.empty()) keep_shorter(best, have, expand(c_.cud, to - from));
    }
    return have ? best : std::string("\x01");  // no way: longer than any real move
}

std::string TerminalPainter::horizontal(const ScreenCells& cells, int row, int from, int to) const
{
    if (from == to) return {};
    std::string best;
    bool have = false;
    if (!c_.hpa.empty()) keep_shorter(best, have, expand(c_.hpa, to));
    if (to < from) {
        if (!c_.cub1.empty()) keep_shorter(best, have, repeat(c_.cub1, from - to));
        if (!c_.cub.empty()) keep_shorter(best, have, expand(c_.cub, from - to));
    } else {
        if (!c_.cuf.empty()) keep_shorter(best, have, expand(c_.cuf, to - from));
        // Writing the cells in between again, when the pen already suits them.
        std::string again;
        bool fits = pen_known_;
        for (int c = from; fits && c < to; ++c) {
            const Cell& cell = cells[static_cast<std::size_t>(row * screen_cols + c)];
            fits = looks_[cell.attr] == pen_;
            again += cp437_to_utf8(cell.ch);
        }
        if (fits) keep_shorter(best, have, again);
    }
    return have ? best : std::string("\x01");
}

std::string TerminalPainter::move(const ScreenCells& cells, int from_row, int from_col, int row,
                                  int col) const
{
    if (from_row == row && from_col == col) return {};
    std::string best = expand(c_.cup, row, col);
    bool have = !best.empty();
    if (from_row < 0 || from_col < 0) return best;
    auto consider = [&](const std::string& candidate) {
        if (candidate.find('\x01') == std::string::npos) keep_shorter(best, have, candidate);
    };
    const std::string down_or_up = vertical(from_row, row);
    consider(down_or_up + horizontal(cells, row, from_col, col));
    if (!c_.cr.empty() && col < from_col) consider(down_or_up + c_.cr + horizontal(cells, row, 0, col));
    return best;
}

std::string TerminalPainter::pen_for(const Look& want) const
{
    if (pen_known_ && pen_ == want) return {};
    Look base = pen_;
    std::vector<std::string> codes;
    bool off = !pen_known_ || (pen_.bold && !want.bold) || (pen_.reverse && !want.reverse);
    if (!off && ((pen_.fg != -1 && want.fg == -1) || (pen_.bg != -1 && want.bg == -1))) {
        if (c_.op.empty()) {
            off = true;
        } else {
            codes.push_back(c_.op);
            base.fg = base.bg = -1;
        }
    }
    if (off) base = Look{};
    if (want.bold && !base.bold) codes.push_back(c_.bold);
    if (want.reverse && !base.reverse) codes.push_back(c_.rev);
    if (want.fg != base.fg) codes.push_back(expand(c_.setaf, want.fg));
    if (want.bg != base.bg) codes.push_back(expand(c_.setab, want.bg));
    return (off ? c_.sgr0 : std::string()) + joined(codes);
}

void TerminalPainter::put(std::string& out, const ScreenCells& cells, int row, int col)
{
    out += cp437_to_utf8(cells[static_cast<std::size_t>(row * screen_cols + col)].ch);
    col_ = col + 1;
    // Past the terminal's last column the cursor waits to wrap: where it stands
    // then differs between terminals, so the next move is a full address.
    if (col_ >= c_.cols) row_ = col_ = -1;
}

std::string TerminalPainter::paint(const ScreenCells* shown, const ScreenCells& cells, int row,
                                   int col)
{
    // The rows top to bottom and bottom to top: a bar that moves up costs less
    // drawn from below, and which colour the pen was left in decides as much.
    TerminalPainter upward = *this;
    std::string down = paint_rows(shown, cells, row, col, false);
    std::string up = upward.paint_rows(shown, cells, row, col, true);
    if (up.size() < down.size()) {
        *this = std::move(upward);
        return up;
    }
    return down;
}

std::string TerminalPainter::paint_rows(const ScreenCells* shown, const ScreenCells& cells, int row,
                                        int col, bool upward)
{
    auto at = [](int r, int c) { return static_cast<std::size_t>(r * screen_cols + c); };
    auto changed = [&](int r, int c) {
        const Cell& cell = cells[at(r, c)];
        if (shown) return (*shown)[at(r, c)] != cell;
        return !(blank(cell.ch) && looks_[cell.attr] == Look{});
    };
    std::string out;
    for (int i = 0; i < screen_rows; ++i) {
        const int r = upward ? screen_rows - 1 - i : i;
        int c = 0;
        while (c < screen_cols) {
            if (!changed(r, c)) {
                ++c;
                continue;
            }
            out += move(cells, row_, col_, r, c);
            row_ = r;
            col_ = c;
            const Look& look = looks_[cells[at(r, c)].attr];
            out += pen_for(look);
            pen_ = look;
            pen_known_ = true;
            // A run of blanks is erased rather than written, where erasing leaves
            // the same look and costs less.
            if (blank(cells[at(r, c)].ch) && !look.reverse && (c_.bce || look.bg == -1)) {
                int end = c;
                while (end < screen_cols && blank(cells[at(r, end)].ch) && looks_[cells[at(r, end)].attr] == look) ++end;
                const int run = end - c;
                if (end == screen_cols && c_.cols == screen_cols && !c_.el.empty() &&
                    c_.el.size() < static_cast<std::size_t>(run)) {
                    out += c_.el;
                    break;
                }
                const std::string erase = expand(c_.ech, run);
                if (!erase.empty() && run > 1) {
                    int next = end;
                    while (next < screen_cols && !changed(r, next)) ++next;
                    std::size_t erasing = erase.size(), writing = static_cast<std::size_t>(run);
                    if (next < screen_cols) {
                        erasing += move(cells, r, c, r, next).size();
                        writing += move(cells, r, end, r, next).size();
                    }
                    if (erasing < writing) {
                        out += erase;  // the cursor stays where the run starts
                        c = end;
                        continue;
                    }
                }
            }
            put(out, cells, r, c);
            ++c;
        }
    }
    out += move(cells, row_, col_, row, col);
    row_ = row;
    col_ = col;
    return out;
}

std::string TerminalPainter::reset()
{
    if (pen_known_ && pen_ == Look{}) return {};
    pen_ = Look{};
    pen_known_ = true;
    return c_.sgr0;
}

}  // namespace ui
