// The 80 x 25 text screen: cells of a code page 437 character and a PC attribute
// byte (high nibble background, low nibble foreground, as on a colour text display),
// and the backend that shows them and reads the keyboard. The window layer
// (ui/window.h) composes the cells; a backend only presents them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace ui {

constexpr int screen_rows = 25;
constexpr int screen_cols = 80;

struct Cell {
    std::uint8_t ch = ' ';     // code page 437
    std::uint8_t attr = 0x07;  // PC text attribute
    bool operator==(const Cell&) const = default;
};

static_assert(sizeof(Cell) == 2, "rows of cells are compared as bytes");

using ScreenCells = std::array<Cell, screen_rows * screen_cols>;  // row-major

// The Unicode form of a code page 437 byte (0 as a blank, 1-31 as their glyphs,
// 127 as U+2302, 128-255 as the upper half), and its UTF-8 text.
char32_t cp437_to_unicode(std::uint8_t ch);
std::string cp437_to_utf8(std::uint8_t ch);
// The code page 437 byte for a Unicode character, or -1 when there is none.
int unicode_to_cp437(char32_t u);
// UTF-8 text in code page 437, one byte per character: '?' for a character the
// code page lacks, for a control character and for each byte that is not UTF-8.
std::string utf8_to_cp437(const std::string& text);

class Backend {
public:
    virtual ~Backend() = default;
    // Show the composed screen and place the cursor (visible or not).
    virtual void present(const ScreenCells& cells, int cursor_row, int cursor_col,
                         bool cursor_visible) = 0;
    // The next key as a DOS code (ui/keys.h). timeout_ms < 0 waits for ever;
    // 0 is a poll. Returns 0 when no key arrived in time.
    virtual int read_key(int timeout_ms) = 0;
    virtual void beep() = 0;
    // Monochrome palette in force: attributes are shown as normal, bold and reverse.
    virtual void set_monochrome(bool on) = 0;
    // Leave the full-screen mode (to run a shell) and come back to it; resume
    // repaints everything on the next present.
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // False when the terminal shows no colours (or NO_COLOR asks for none): the
    // colour palette is then replaced by the monochrome one.
    virtual bool colour_capable() const { return true; }
};

// The terminal backend on ncursesw: UTF-8 output (or the terminal's line-drawing
// set in other locales), PC attributes as the 16 terminal colours (bright foreground
// as bold or the bright colours), a plain message when the terminal is smaller than
// 80 x 25. Returns null when the terminal cannot carry the screen (no TERM, an
// unknown type, a dumb or hardcopy one), with the reason, a line naming TERM, in
// `refusal`. ncurses ends when the backend is destroyed.
std::unique_ptr<Backend> make_terminal_backend(std::string* refusal = nullptr);

}  // namespace ui
