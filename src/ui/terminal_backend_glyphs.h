// The screen's code page 437 characters on a terminal whose locale is not UTF-8:
// lines, corners, tees, shades, blocks and arrows through the terminal's alternate
// character set (ncurses falls back to plain ASCII where the terminal has none),
// other characters in the locale's own character set, '?' where it has none.
// Valid only while curses runs (the ACS table is the terminal's).
#pragma once

#include <cstdint>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncurses.h>

namespace ui {

chtype narrow_glyph(std::uint8_t cp437);

}  // namespace ui
