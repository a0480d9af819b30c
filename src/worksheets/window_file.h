// Information screens stored as window files (worksheets/window_file_format.h):
// mhz.win for the band field, SYSINFO.win, Sysinfo.win and CGinfo.win for the
// system worksheets. A file that is missing, short or damaged shows nothing.
#pragma once

#include <string>

#include "ui/window.h"
#include "worksheets/window_file_format.h"

// Reads and checks the window file at `path`. A file larger than any window file
// can be is refused as well.
winfile::ReadError read_window_file_at(const std::string& path, winfile::WindowImage& image);

// Creates the window the image describes, placed, bordered, titled, filled with
// its cells, and shown when the image says so. The selection is not changed.
ui::Window create_window_from_image(const winfile::WindowImage& image);

// Finds `name` (find_data_file), reads it and creates its window; ui::no_window
// when the file is missing or refused.
ui::Window load_window_file(const std::string& start_directory, const std::string& name);

// Loads `name`, shows it, waits for any key and closes it again, selecting the
// window that was selected before. Returns false (having shown nothing and read
// no key) when the file is missing or refused.
bool show_window_file(const std::string& start_directory, const std::string& name);
