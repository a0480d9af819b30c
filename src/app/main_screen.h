// The main window: 25 x 80 cells in colour role 17 at the top-left corner, under
// the menu bar for the whole run. Its body shows the configuration summary and the
// right of row 24 the current file name.
#pragma once

#include "ui/window.h"

constexpr int main_window_role = 17;

// Creates and shows the main window (once) and selects it.
ui::Window open_main_window();
ui::Window main_window();  // no_window before open and after close
void close_main_window();

// Row 24: 49 blanks, the current file name right-aligned in 30 columns, in role 1.
void write_file_name_row();

// Clears the main window and paints the configuration summary (and the file name row).
void refresh_main_screen();
