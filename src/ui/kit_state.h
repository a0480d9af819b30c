// Inside the screen kit: the one set of windows on the one screen. Not for use
// outside src/ui.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/palette.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace ui::detail {

struct WinCell {
    std::uint8_t ch = ' ';
    std::uint8_t role = 0;  // 0: `attr` is a raw attribute
    std::uint8_t attr = 0x07;
};

struct Win {
    int rows = 0;
    int cols = 0;
    int role = 0;
    int row = 0;
    int col = 0;
    bool shown = false;
    bool has_border = false;
    Line line = Line::single;
    int border_role = 0;
    std::string title;
    int title_role = 0;
    bool wrap = false;
    int cursor_row = 0;
    int cursor_col = 0;
    bool cursor = false;
    std::vector<WinCell> cells;
};

struct Kit {
    Backend* backend = nullptr;
    std::map<int, Win> windows;
    std::vector<int> stack;  // shown windows, bottom first
    int next_id = 1;
    int selected = 0;
    ScreenCells screen{};
    Palette palette{};
    bool monochrome = false;
    bool dirty = true;
    std::function<void()> key_wait_check;
};

Kit& kit();
Win* find(Window w);
void mark_dirty();

}  // namespace ui::detail
