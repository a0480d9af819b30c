// The main window: 25 x 80 cells in colour role 17 at the top-left corner, under
// the menu bar for the whole run. Its body shows the configuration summary and the
// right of row 24 the current file name.
#pragma once

#include "ui/window.h"

struct Program;

constexpr int main_window_role = 17;

// Creates and shows the program's main window (once) and selects it.
ui::Window open_main_window(Program& program);
ui::Window main_window(const Program& program);  // no_window before open and after close
void close_main_window(Program& program);

// Row 24: 49 blanks, the current file name right-aligned in 30 columns, in role 1.
void write_file_name_row(const Program& program);

// Clears the main window and paints the configuration summary (and the file name row).
void refresh_main_screen(Program& program);
