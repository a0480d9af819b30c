// Windows on the 80 x 25 screen. A window is a handle (0 = none) to a rectangle of
// cells with a colour role, an optional border drawn outside the interior, an
// optional title on the top border, and a cursor. Shown windows are stacked: the
// one shown last is on top, and hiding or closing a window brings back what it
// covered. Rows and columns passed here are inside the window, from 0; all drawing
// is clipped to the window and to the screen.
//
// The kit runs on one backend at a time: ui::start(backend) ... ui::shut_down().
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/keys.h"
#include "ui/screen.h"

namespace ui {

using Window = int;
constexpr Window no_window = 0;

enum class Line { single, double_line };

// --- the kit ---
void start(Backend& backend);  // clears the screen; the colour palette is installed
// Closes every window, clears the screen and detaches the backend.
void shut_down();
bool started();
Backend* backend();

// --- windows ---
// A hidden window of `rows` x `cols` interior cells in `role`, placed at 0,0,
// cleared, cursor at 0,0 (off), word wrap off.
Window create(int rows, int cols, int role);
void place(Window w, int row, int col);  // screen position of the interior's top-left cell
void border(Window w, int role, Line line);
void title(Window w, int role, std::string_view text);  // centred on the top border
void show(Window w);                     // shows it on top of the others
void hide(Window w);
void clear(Window w);                    // blanks in the window's role, cursor 0,0
// Later output without an explicit window goes there (ui::current()).
void select(Window w);
Window current();
void word_wrap(Window w, bool on);       // text running past the right edge goes on below
// Destroys the window, restoring what it covered; then selects `select_next`
// (no_window: the selection is dropped when it was this window).
void close(Window w, Window select_next = no_window);
bool exists(Window w);
bool visible(Window w);
int rows(Window w);
int cols(Window w);
int role(Window w);

// --- output; -1 for row/col means the cursor, -1 for role the window's role ---
// Writes text (code page 437 bytes; in a word-wrapped window "\n" goes to the start
// of the next row, elsewhere it is drawn as the character it is) and
// leaves the cursor after it.
void write(Window w, int row, int col, int role, std::string_view text);
void writef(Window w, int row, int col, int role, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void put_char(Window w, int row, int col, int role, std::uint8_t ch);
// A cell with an explicit attribute, not a role (window files carry attributes).
void put_cell(Window w, int row, int col, Cell cell);
// Fills `count` cells of a row from `col` with `ch` in `role`.
void fill(Window w, int row, int col, int count, int role, std::uint8_t ch = ' ');
// The character and attribute now held by a window cell (blank 0x07 outside it).
Cell cell_at(Window w, int row, int col);

// Column at which `text` is centred in a window `width` wide:
// max(0, width / 2 - length / 2), each half rounded toward zero.
int centred_column(int width, std::string_view text);
void write_centred(Window w, int row, int role, std::string_view text);

// --- cursor ---
void set_cursor(Window w, int row, int col);
int cursor_row(Window w);
int cursor_col(Window w);
void cursor_on(Window w, bool on);  // shown when the window is on top of the screen

// --- screen and keyboard ---
void redraw_all();                   // recompose everything (after a palette change)
// Hands the composed screen to the backend now (reading a key does it anyway).
void flush();
const ScreenCells& screen_cells();   // the composed screen
int wait_key();                      // waits; a DOS key code (ui/keys.h)
// A check the key wait makes before and after each read and a few times a second
// while it waits (the program ends itself from there when asked to by a signal).
void set_key_wait_check(std::function<void()> check);
int poll_key();                      // 0 when no key is waiting
void beep();                         // the terminal bell
// Leaves the full screen (for a shell) and comes back, repainting everything.
void suspend_screen();
void resume_screen();

}  // namespace ui
