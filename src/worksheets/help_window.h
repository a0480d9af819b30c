// The help window of the configuration worksheet: 7 rows by 50 columns in colour
// role 1 with a single-line border in role 9, created hidden when the worksheet
// opens. F1 shows the HELP.TXT text of the field's topic, word-wrapped, followed
// by "Press Any Key...", and waits for a key.
#pragma once

#include <string>
#include <vector>

#include "model/radio_type.h"
#include "ui/window.h"

constexpr int help_window_rows = 7;
constexpr int help_window_cols = 50;

// The rows a window `rows` x `cols` shows after `text` has been written into it
// from its top-left corner with word wrap: a word that does not fit on the row
// goes to the next row (a word longer than a row is broken), "\n" starts a new
// row, and writing below the bottom row scrolls the window up by one row.
std::vector<std::string> wrapped_window_rows(const std::string& text, int rows, int cols);

// The text written into the help window for a topic's help text.
std::string help_window_text(const std::string& help);

ui::Window create_help_window();

// Shows the help of `topic` (nothing when HELP.TXT or the topic is missing), waits
// for a key, hides the window and selects `return_to`. "General" sits at row 3 on
// Types B, C and P, every other topic at row 15.
void show_help(const std::string& start_directory, ui::Window help_window, const std::string& topic, RadioType type, ui::Window return_to);
