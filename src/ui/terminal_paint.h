// What the terminal backend sends to bring a UTF-8 terminal from the screen it
// shows to the next one: only the cells that changed, each colour change as one
// SGR sequence, and the cheapest cursor motion the terminal offers (a backspace,
// a line feed, a column address or a rewrite of the cells in between rather than
// a full address). The pen is left as the last cell needed it; `reset` returns it
// to normal before the terminal is handed back.
//
// The codes are the terminal's own (terminfo strings, expanded with tiparm, their
// padding delays dropped); the painter assumes nothing about the terminal beyond them.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "ui/screen.h"

namespace ui {

struct TerminalCodes {
    // Parametrised (terminfo syntax): cup row col, hpa col, vpa row, cub/cuf/cuu/cud n,
    // ech n, setaf/setab colour. Empty when the terminal has none.
    std::string cup, hpa, vpa, cub, cuf, cuu, cud, ech, setaf, setab;
    // Plain: backspace, line up, line down, carriage return, erase to line end,
    // attributes off, default colours, bold, reverse.
    std::string cub1, cuu1, cud1, cr, el, sgr0, op, bold, rev;
    bool bce = false;               // erasing fills with the current background
    bool newline_moves_down = false; // "\n" as cud1 is not turned into CR LF by the tty
    int cols = screen_cols;          // the terminal's width
};

// How a cell's attribute byte is shown: curses colour numbers (-1 the terminal's
// default), bold and reverse.
struct Look {
    short fg = -1, bg = -1;
    bool bold = false, reverse = false;
    bool operator==(const Look&) const = default;
};

class TerminalPainter {
public:
    explicit TerminalPainter(TerminalCodes codes);
    // The look of each PC attribute byte.
    void set_looks(const std::array<Look, 256>& looks) { looks_ = looks; }
    // Someone else wrote to the terminal: cursor and pen are unknown.
    void forget()
    {
        row_ = col_ = -1;
        pen_known_ = false;
    }
    // The bytes that turn `shown` (null: a cleared, blank screen) into `cells` and
    // then leave the cursor at row, col.
    std::string paint(const ScreenCells* shown, const ScreenCells& cells, int row, int col);
    // Attributes back to normal, when they are not.
    std::string reset();

private:
    // The cheapest motion from one place to another (a row or column of -1: unknown).
    std::string move(const ScreenCells& cells, int from_row, int from_col, int row, int col) const;
    std::string horizontal(const ScreenCells& cells, int row, int from, int to) const;
    std::string vertical(int from, int to) const;
    std::string paint_rows(const ScreenCells* shown, const ScreenCells& cells, int row, int col,
                           bool upward);
    std::string pen_for(const Look& want) const;
    void put(std::string& out, const ScreenCells& cells, int row, int col);

    TerminalCodes c_;
    std::array<Look, 256> looks_{};
    int row_ = -1, col_ = -1;  // -1: unknown
    bool pen_known_ = false;
    Look pen_{};
};

}  // namespace ui
